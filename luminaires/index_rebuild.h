#pragma once
// Rebuilding the index database ("Odkazy.mdb" after the data-file prefix)
// from the manufacturer workbooks of the data folder: which manufacturers
// have luminaires and light sources in which subgroups, and the names of
// the sections of every subgroup. The new index is built in a temporary
// file next to it and replaces the old one only at the end; the old one is
// kept as "<index>.bak".
#include <filesystem>
#include <functional>
#include <string>

#include "luminaires/workbook_names.h"
#include "platform/host.h"

namespace orvia::luminaires {

// File operations of the final replacement; tests put failing ones in.
struct IndexFileOps {
    std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)> rename;
    std::function<bool(const std::filesystem::path& path)> remove;  // true when gone afterwards
    static IndexFileOps Real();
};

struct IndexRebuildResult {
    bool ok = false;
    int messageId = 0;    // the message shown on failure
    std::string message;  // its formatted text
    int luminaires = 0;   // rows of all "Luminaires$" sheets indexed
};

// The temporary file and the backup of an index (IndexDatabaseFile).
std::string TemporaryIndexPath(const std::string& indexPath);
std::string BackupIndexPath(const std::string& indexPath);

// Runs the rebuild. Progress goes to host.log, failures to host.messages
// (error icon); the wait cursor is up while it runs. Any service may be
// missing. "O.K." is logged only when the new index is in place.
// Workbooks are taken in increasing manufacturer number, each under the
// one name the resolver picks.
IndexRebuildResult RebuildIndexDatabase(const DataLocation& where, const Host& host,
                                        const IndexFileOps& fileOps = IndexFileOps::Real());

}  // namespace orvia::luminaires
