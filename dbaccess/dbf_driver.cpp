/*
 * Serves a folder of .dbf files, or a single such file, as a database that can only be read.
 * FindTables turns the path into a map from table name to file; opening runs it once to check the
 * path, and each listing runs it again. ReadTable then looks a name up in that map and hands the
 * file to the dBASE reader, so the tables it can find are those of the latest scan.
 */
#include "dbaccess/dbf_driver.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>

#include "dbaccess/memory_driver.h"
#include "dbaccess/read_only_database.h"
#include "dbaccess/readers/dbf_reader.h"
#include "platform/text.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

bool IsDbfFile(const fs::path& path) {
    // A local error code keeps a failed check of one file out of the folder scan's own code, so
    // such a file is skipped and the scan goes on.
    std::error_code ec;
    return fs::is_regular_file(path, ec) && orvia::AsciiLower(path.extension().string()) == ".dbf";
}

// Table name -> file. A folder's files are listed by name, so the order
// does not depend on the file system; of two files whose names differ only
// in the case of the extension the first one counts.
bool FindTables(const std::string& path, std::map<std::string, std::string>& files,
                std::vector<std::string>& order, DbError& error) {
    files.clear();
    order.clear();
    std::error_code ec;
    if (IsDbfFile(path)) {
        order.push_back(DbfTableName(path));
        files[order.back()] = path;
        return true;
    }
    if (!fs::is_directory(path, ec)) {
        error.Set(kErrFileNotFound, "Could not find file '" + path + "'.");
        return false;
    }
    std::vector<std::string> paths;
    // The overloads taking ec report errors without throwing. An error ends the loop early, so ec
    // must be tested after it, or a partly read folder would pass as complete.
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        if (IsDbfFile(it->path())) paths.push_back(it->path().string());
    }
    if (ec) {
        error.Set(kErrFileNotFound, "Could not read folder '" + path + "'.");
        return false;
    }
    std::sort(paths.begin(), paths.end());
    for (const auto& file : paths) {
        const std::string name = DbfTableName(file);
        // emplace leaves an existing entry alone, so order gets each name once. Bytewise sorting
        // puts "A.DBF" before "A.dbf", and the former is kept.
        if (files.emplace(name, file).second) order.push_back(name);
    }
    return true;
}

class DbfDatabase : public ReadOnlyDatabase {
public:
    DbfDatabase(std::string path, std::map<std::string, std::string> files)
        : path_(std::move(path)), files_(std::move(files)) {}

    // The folder is read again each time, as tables may come and go.
    bool ListTables(std::vector<std::string>& names, DbError& error) override {
        std::vector<std::string> order;
        // Refills files_ as well, so the names returned here are the ones ReadTable can find.
        if (!FindTables(path_, files_, order, error)) return false;
        names.insert(names.end(), order.begin(), order.end());
        return true;
    }

protected:
    bool ReadTable(const std::string& table, DbTable& out, DbError& error) override {
        const auto it = files_.find(table);
        if (it == files_.end()) {
            error.Set(kErrTableNotFound, "Could not find table or query '" + table + "'.");
            return false;
        }
        const orvia::Status s = ReadDbfTable(it->second, out);
        if (s) return true;
        error.Set(kErrUnknownFormat, s.Text());
        return false;
    }

private:
    std::string path_;
    std::map<std::string, std::string> files_;
};

}  // namespace

// Without a ";" find gives npos and substr keeps the whole string. "dBASE IV;x=1" is cut at
// position 8 and becomes "dbase iv", which matches.
bool DbfDriver::IsDbaseConnect(const std::string& connect) {
    // The format is the part before the first ";"; the engine compares it
    // without regard to case.
    const std::string format =
        orvia::AsciiLower(orvia::Trim(std::string_view(connect).substr(0, connect.find(';'))));
    // Entries must be in lower case, as they are compared with the lowered text.
    static const std::array<std::string, 3> kFormats = {"dbase iii", "dbase iv", "dbase 5.0"};
    return std::find(kFormats.begin(), kFormats.end(), format) != kFormats.end();
}

bool DbfDriver::Accepts(const std::string& path, const std::string& connect, std::string_view) const {
    return !MemoryDriver::IsMemoryPath(path) && IsDbaseConnect(connect);
}

std::unique_ptr<DbDatabase> DbfDriver::Open(const OpenRequest& request, DbError& error) {
    std::map<std::string, std::string> files;
    std::vector<std::string> order;
    // A missing path fails here, while a folder without .dbf files opens as a database with no
    // tables.
    if (!FindTables(request.path, files, order, error)) return nullptr;
    return std::make_unique<DbfDatabase>(request.path, std::move(files));
}

std::unique_ptr<DbDatabase> DbfDriver::Create(const std::string&, const std::string&, DbError& error) {
    ReadOnlyDatabase::Refuse(error);
    return nullptr;
}

}  // namespace korvel
