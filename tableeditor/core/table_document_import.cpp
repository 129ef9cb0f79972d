/*
 * Fills a document from a separated text file, a dBASE table or an Access database. Import picks
 * the reader by the lower-cased extension; the reader loads the table and its name, and returns a
 * status. Only after a success does Import drop the ties to any earlier file, so the result counts
 * as a modified workbook table that has not been saved.
 */
#include "tableeditor/core/table_document.h"

#include <unistd.h>

#include <filesystem>

#include "dbaccess/cdata.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/text_table.h"

namespace tabulo {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// --- Imports

namespace {

std::string FileStem(const std::string& path) { return fs::path(path).stem().string(); }

// A private folder (mode 0700) under `parent`, removed with its contents
// when the object goes.
class PrivateFolder {
public:
    explicit PrivateFolder(const std::string& parent) {
        // No slash is added, so the parent must already end in one: "/tmp/" gives
        // "/tmp/tabulo-import-XXXXXX".
        std::string pattern = parent + "tabulo-import-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        // mkdtemp overwrites the X's in place, so it needs a writable, zero-terminated buffer. If
        // it fails, path_ stays empty, which callers must test.
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data())) path_ = buffer.data();
    }
    ~PrivateFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // A copy would be a second owner deleting the same folder.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

orvia::Status TableDocument::ImportText(const std::string& path, const std::string& separator) {
    // Read into a local, so a failed read leaves table_ untouched.
    TableData read;
    orvia::Status status;
    Busy(Text(kMsgLoadingFile) + path, [&] { status = ReadTextTableFile(path, separator, read); });
    Progress(-1, -1, "");
    if (!status) return status;
    table_ = std::move(read);
    tableName_ = FileStem(path);
    // "prices.csv" becomes "prices$"; a stem that already contains a "$" is kept.
    if (tableName_.find('$') == std::string::npos) tableName_ += "$";
    return {};
}

orvia::Status TableDocument::ImportDbase(const std::string& path) {
    const std::string parent = GetTempFolder(services_.options ? *services_.options : COptions());
    PrivateFolder folder(parent);
    if (folder.Path().empty()) return Failure(1162, {path});
    // No converter on this system: the file is used as it is, in a folder of
    // its own so that the dBASE driver sees it as the only table.
    const std::string copy = folder.Path() + "/" + Lower(FileStem(path)) + ".dbf";
    if (!Files().Copy(path, copy)) return Failure(1162, {path});
    // Declared after the folder, so on every return it is destroyed before the folder is removed.
    CData data;
    if (!data.Open(folder.Path(), "dBASE III", 0, 0) || data.m_nTableCount < 1) return Failure(1162, {path});
    tableName_ = data.m_saTables.front();
    orvia::Status status = LoadTable(data, tableName_, path, Failure(1162, {path}));
    Progress(-1, -1, "");
    data.Close();
    // Any load failure is reported as 1162 with the user's path, not the temporary copy's.
    return status ? status : Failure(1162, {path});
}

orvia::Status TableDocument::ImportAccess(const std::string& path) {
    CData data;
    if (!data.Open(path, "Access", 0, 0)) return Failure(1162, {path});
    ReadTableList(data);
    tableName_.clear();
    const bool chosen = TableCount() > 0 && Choose(data);
    // With no tables or no choice made, this textless error becomes 1162 at the return.
    orvia::Status status = chosen ? LoadTable(data, tableName_, path, Failure(1162, {path})) : orvia::Status::Error(0);
    Progress(-1, -1, "");
    data.Close();
    tableList_.clear();
    sheetCount_ = 0;
    return status ? status : Failure(1162, {path});
}

bool TableDocument::ImportNeedsSeparator(const std::string& path) {
    const std::string ext = Lower(fs::path(path).extension().string());
    return ext == ".txt" || ext == ".csv";
}

orvia::Status TableDocument::Import(const std::string& path, const std::string& separator) {
    const std::string ext = Lower(fs::path(path).extension().string());
    // Stands as the answer for an extension that no branch handles.
    orvia::Status status = Failure(1162, {path});
    if (ImportNeedsSeparator(path)) {
        status = ImportText(path, separator);
        // A table over a workbook's limits says which; any other failure is 1162.
        if (!status && status.Message().empty()) status = Failure(1162, {path});
    } else if (ext == ".dbf") {
        status = ImportDbase(path);
    } else if (ext == ".mdb") {
        status = ImportAccess(path);
    }
    if (!status) return status;
    path_.clear();
    backed_ = false;
    // Later saves open or create their target with this type, whatever the source format was.
    connect_ = kWorkbookType;
    tableList_.clear();
    sheetCount_ = 0;
    readOnly_ = false;
    modified_ = true;
    return {};
}

}  // namespace tabulo
