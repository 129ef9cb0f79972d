/*
 * Recognises Access files by the signature near their start and gives read-only access to their
 * tables. The driver checks the header and tries a listing before it makes a database object. That
 * object keeps just the path and passes it to the reader functions at each call, turning their
 * status into an engine error.
 */
#include "dbaccess/mdb_driver.h"

#include "dbaccess/memory_driver.h"
#include "dbaccess/read_only_database.h"
#include "dbaccess/readers/mdb_reader.h"

namespace korvel {
namespace {

constexpr std::string_view kJetSignature = "Standard Jet DB";
// Must be as long as kJetSignature (15 characters), because Accepts cuts one piece of that length
// and compares it with both.
constexpr std::string_view kAceSignature = "Standard ACE DB";
constexpr std::size_t kSignatureOffset = 4;

class MdbDatabase : public ReadOnlyDatabase {
public:
    explicit MdbDatabase(std::string path) : path_(std::move(path)) {}

    // Every table definition in the engine's order, its own MSys* tables
    // included, as the engine lists them.
    bool ListTables(std::vector<std::string>& names, DbError& error) override {
        // Collected apart, so a failed listing leaves the caller's names untouched.
        std::vector<std::string> found;
        if (const orvia::Status s = ListMdbTables(path_, found, MdbTableKinds::kUserAndSystem); !s) {
            error.Set(kErrUnknownFormat, s.Text());
            return false;
        }
        names.insert(names.end(), found.begin(), found.end());
        return true;
    }

protected:
    bool ReadTable(const std::string& table, DbTable& out, DbError& error) override {
        const orvia::Status s = ReadMdbTable(path_, table, out);
        if (s) return true;
        // The code is the same for every failure of the reader; the text tells the cause.
        error.Set(kErrTableNotFound, s.Text());
        return false;
    }

private:
    std::string path_;
};

}  // namespace

bool MdbDriver::Accepts(const std::string& path, const std::string& connect, std::string_view header) const {
    if (!connect.empty() || MemoryDriver::IsMemoryPath(path)) return false;
    // At least 4 + 15 = 19 bytes are needed. This also turns away an unreadable file, whose header
    // is empty, and keeps substr within range.
    if (header.size() < kSignatureOffset + kJetSignature.size()) return false;
    const std::string_view signature = header.substr(kSignatureOffset, kJetSignature.size());
    return signature == kJetSignature || signature == kAceSignature;
}

std::unique_ptr<DbDatabase> MdbDriver::Open(const OpenRequest& request, DbError& error) {
    // Listing the tables once here turns a damaged file into an error of the
    // opening rather than of the first table.
    std::vector<std::string> names;
    if (const orvia::Status s = ListMdbTables(request.path, names); !s) {
        error.Set(kErrUnknownFormat, s.Text());
        return nullptr;
    }
    return std::make_unique<MdbDatabase>(request.path);
}

std::unique_ptr<DbDatabase> MdbDriver::Create(const std::string&, const std::string&, DbError& error) {
    ReadOnlyDatabase::Refuse(error);
    return nullptr;
}

}  // namespace korvel
