#pragma once
// Read-only access to Access databases (.mdb, Jet 3 and Jet 4; .accdb where
// the underlying library reads it) through libmdb.
//
// Column types carry the field type codes of db_value.h: Boolean, Byte,
// Integer, Long, Currency (exact, in 1/10000), Single, Double, Date (days since
// 1899-12-30), Text and Memo. Numbers and GUIDs of the newer field types are
// read as their text; binary and OLE fields become Text columns holding Null,
// since their bytes have no text form. Texts are UTF-8.
//
// Damaged files: the signature is checked before libmdb sees the file, and the
// page references libmdb would otherwise follow into a process exit (page
// usage maps) are checked against the file size first. libmdb does not check
// every offset of a damaged page, so a deliberately crafted file may still
// make it misbehave; libmdb also writes its own warnings to stderr.
#include <string>
#include <vector>

#include "dbaccess/db_value.h"
#include "platform/status.h"

namespace korvel {

enum class MdbTableKinds {
    kUserAndSystem,  // every table definition, as the database engine lists them
    kUserOnly,       // without the engine's own MSys* tables
};

// True when the file starts with the signature of a Jet or ACE database.
bool HasMdbSignature(const std::string& path);

// Names of the local tables of the database in catalogue order. Queries and
// linked tables (whose rows live in other files) are not listed.
orvia::Status ListMdbTables(const std::string& path, std::vector<std::string>& names,
                            MdbTableKinds kinds = MdbTableKinds::kUserAndSystem);

// Reads the columns and all rows of one table (name compared exactly).
orvia::Status ReadMdbTable(const std::string& path, const std::string& table, DbTable& out);

}  // namespace korvel
