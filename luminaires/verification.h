#pragma once
// Start-up verification of the manufacturer workbooks.
//
// A workbook's serial is the SHA-1 digest of the whole file written as text
// ("A9 99 3E ...") and enciphered with the verification cipher; the
// manufacturers' workbook keeps the serial of every manufacturer in its
// column "SERIAL". A workbook whose serial differs has been changed since
// its serial was made.
//
// Which workbooks are checked: every manufacturer that the index database
// lists with luminaires; a failure there ends the program. Light-source
// manufacturers are not checked, and their workbooks load unchecked.
// When the index database cannot be read, the workbooks present in the
// data folder that the manufacturers' workbook lists with a serial are
// checked as strictly; one it does not list is left out (its luminaires
// cannot be loaded) with a note, and the index's warning is shown. When
// the manufacturers' workbook cannot be read, nothing is verified: the
// warning is shown, the log says once that no luminaire workbook can be
// used, and the program goes on.
//
// This is a tamper check, not a protection: the key ships with the program.
#include <optional>
#include <string>
#include <vector>

#include "luminaires/manufacturer_db.h"
#include "luminaires/workbook_names.h"

namespace orvia::luminaires {

inline constexpr int kIdsUnauthorisedChanges = 108;  // "Neautorizované úpravy databáze !"

// The serial of a digest text under the key (512 letters); empty when the
// key is empty.
std::string SerialOfDigest(const std::string& digestText, const std::string& key);

// The serial of a file; nullopt when it cannot be read.
std::optional<std::string> SerialOfFile(const std::string& path, const std::string& key);

// Where the table editor keeps a workbook's previous version when it saves
// it: the name with ".bak" appended.
std::string BackupOfWorkbook(const std::string& path);

// Why one workbook did not pass.
enum class VerifyFailure {
    None,
    NotInManufacturers,  // no row with its code in the manufacturers' workbook
    SerialMissing,       // the row has no readable or no non-empty "SERIAL"
    WorkbookMissing,     // no file under either name
    WorkbookUnreadable,  // the file cannot be read
    Mismatch,            // the serial differs (an empty computed serial never matches)
};

// English words for logs and the command-line tool.
const char* DescribeFailure(VerifyFailure failure);

struct VerificationResult {
    enum class Status {
        Ok,          // every workbook checked passed
        Failed,      // a workbook did not pass: show 108, then end with a non-zero status
        NotChecked,  // the manufacturers' workbook cannot be read: show the warning and
                     // go on; no workbook is verified, so no luminaire can be loaded
    };
    Status status = Status::Ok;
    long failingManufacturer = 0;
    VerifyFailure failure = VerifyFailure::None;
    std::string failingPath;  // the workbook file, or the padded name when it has none
    int messageId = 0;        // 108, or 61446 / 61447 for NotChecked
    std::string message;      // its formatted text (UTF-8); for 108 followed by lines naming
                              // the failing workbook and its ".bak" when one exists
    // With status Ok: a warning to show before going on (the index could not
    // be read, 61446 / 61447); 0 and empty otherwise.
    int warningId = 0;
    std::string warning;
    // Lines for the log: workbooks present under both names (4520),
    // unlisted workbooks left out (4523), nothing verified (4524).
    std::vector<std::string> notes;
    std::vector<long> leftOut;       // the unlisted workbooks left out
    VerifiedWorkbooks verified;      // the workbooks that passed

    bool Ok() const { return status == Status::Ok; }
};

// Checks the workbooks as described above, stopping at the first failure.
// `key` is the cipher key (orvia::VerifyKeyFrom(settings)).
VerificationResult VerifyManufacturerWorkbooks(const DataLocation& where, const std::string& key);

// Checks the given manufacturers (in this order) against the
// manufacturers' workbook: a failure fails the whole result. With
// `leaveOutUnlisted`, a manufacturer without a row or a serial there is
// left out with a note instead of failing.
VerificationResult VerifyWorkbooks(const DataLocation& where, const std::string& key,
                                   const std::vector<long>& required, bool leaveOutUnlisted = false);

}  // namespace orvia::luminaires
