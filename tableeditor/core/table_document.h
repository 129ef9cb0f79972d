#pragma once
// One table of one data file as the editor holds it: open with the table
// choice, the cells between open and save, save into a complete new file
// that replaces the old one, rename and delete of the table, the edit lock
// and the list of files open for writing. No windows: the choices and
// questions go through the interfaces below.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/status.h"
#include "tableeditor/core/edit_lock.h"
#include "tableeditor/core/file_stamp.h"
#include "tableeditor/core/options.h"
#include "tableeditor/core/table_data.h"

class CData;

namespace tabulo {

class PendingBackup;
class TableDocument;

// "Uložit změny do %s?": the question before a modified table closes.
constexpr int kMsgSaveChanges = 61453;
// A save that a question stopped: the file was left as it was, and why
// (another program changed it; it already holds a sheet of that name).
constexpr int kMsgKeptChangedFile = 1157;
constexpr int kMsgKeptExistingSheet = 1158;
// How the table is named on the command line, after the chooser's list in
// a run without anyone to choose.
constexpr int kMsgNameTheTable = 1176;

// The table choice dialog: returns the chosen index, or -1 on cancel.
class TableChooser {
public:
    virtual ~TableChooser() = default;
    virtual int Choose(const std::vector<std::string>& tables, const std::string& prompt) = 0;
};

// The file steps of a save that can fail after the new file is complete;
// tests inject failures.
class FileSteps {
public:
    virtual ~FileSteps() = default;
    virtual bool Rename(const std::string& from, const std::string& to);
    virtual bool Remove(const std::string& path);
    // A byte-identical copy (kept as the backup).
    virtual bool Copy(const std::string& from, const std::string& to);
};

// The documents of this program, for the rules of a file open twice.
class DocumentList {
public:
    void Add(TableDocument* doc);
    void Remove(TableDocument* doc);
    // The first document other than `self` of that file (by its canonical path).
    TableDocument* FindOther(const std::string& path, const TableDocument* self) const;
    std::vector<TableDocument*> OthersOn(const std::string& path, const TableDocument* self) const;

private:
    std::vector<TableDocument*> docs_;
};

struct DocumentServices {
    const COptions* options = nullptr;
    // Questions (strings 1141, 1151); may be null: "No". It must outlive
    // the document: a save asks long after the open.
    orvia::MessageHost* messages = nullptr;
    TableChooser* chooser = nullptr;         // may be null: cancel
    WritingFiles* writingFiles = nullptr;    // may be null: no list
    DocumentList* documents = nullptr;       // may be null: no other documents
    FileSteps* files = nullptr;              // may be null: the real file system
    // Asks for a table name that must not be empty (no cancel).
    std::function<std::string()> askTableName;
    // Whether documents lock their files and list them (tools do not).
    bool editLock = true;
    // Progress of loading and saving: position, range, text; a range of -1
    // keeps the range, position -1 ends it.
    std::function<void(int, int, const std::string&)> progress;
    // Work without a known end (a file decoded, a sheet unpacked): `text`
    // shows as running activity while `work` runs. The window may run the
    // work on another thread to keep the activity moving; null runs it here.
    std::function<void(const std::string& text, const std::function<void()>& work)> busy;
};

// Outcome of an open that did not fail with a message.
enum class OpenOutcome { Opened, ShownElsewhere };

class TableDocument {
public:
    explicit TableDocument(DocumentServices services);
    ~TableDocument();
    TableDocument(const TableDocument&) = delete;
    TableDocument& operator=(const TableDocument&) = delete;

    // The connect type of new documents and of everything saved.
    static constexpr const char* kWorkbookType = "Excel 8.0";

    // Opens `path` and reads the chosen table into the cells; the document's
    // path is the file's canonical one (file_path.h). The table is
    // `commandLineTable` when set (it is consumed), "%n%" picks entry n of
    // the list, else the chooser decides. ShownElsewhere: the table is
    // shown by another document (`Elsewhere()`), nothing was opened.
    orvia::Status Open(const std::string& path, std::string& commandLineTable, OpenOutcome* outcome = nullptr);
    // The tables a file offers (the info table left out), as Open lists them.
    orvia::Status ListTables(const std::string& path, std::vector<std::string>& tables);
    // Permission to open a file that another document shows (Open another
    // table), with the read-only state to take.
    void AllowSameFile(bool readOnly);

    // Saves to `target` (the own path for Save). The lock is lifted for the
    // save and set again afterwards.
    orvia::Status Save(const std::string& target);
    // Renames the table (the file changes at the next save).
    void RenameTable(const std::string& newName);
    // Deletes the table from its file; the document is then closed.
    orvia::Status DeleteTable();
    // Lifts the lock and drops the list entry (closing the window).
    void Close();

    // Imports: a text table, a dBASE file or a table of an Access
    // database, into this new document (not backed by a file).
    orvia::Status ImportText(const std::string& path, const std::string& separator);
    orvia::Status ImportDbase(const std::string& path);
    orvia::Status ImportAccess(const std::string& path);
    // By extension: txt/csv (with `separator`), dbf, mdb.
    orvia::Status Import(const std::string& path, const std::string& separator);
    // A text table (txt or csv, any case) needs a separator before its import.
    static bool ImportNeedsSeparator(const std::string& path);

    // Sets or lifts the edit lock of a file-backed, editable document.
    void SetFileReadOnly(bool on);

    TableData& Table() { return table_; }
    // The table's companion sheet as read with it (empty when it has none).
    const TableData& Companion() const { return companion_; }
    const TableData& Table() const { return table_; }
    const std::string& Path() const { return path_; }
    const std::string& TableName() const { return tableName_; }
    const std::string& StoredTableName() const { return storedTableName_; }
    const std::vector<std::string>& TableList() const { return tableList_; }
    int TableCount() const { return static_cast<int>(tableList_.size()); }
    int SheetCount() const { return sheetCount_; }
    bool ReadOnly() const { return readOnly_; }
    bool BackedByFile() const { return backed_; }
    bool Modified() const { return modified_; }
    // Whether closing asks to save first: modified and editable.
    bool OffersSave() const { return modified_ && !readOnly_; }
    void SetModified(bool on) { modified_ = on; }
    bool Closed() const { return closed_; }
    // The document that shows the chosen table, after ShownElsewhere.
    TableDocument* Elsewhere() const { return elsewhere_; }
    // "title - table" without the "$", plus string 1156 when read-only.
    std::string Title(const std::string& fileTitle) const;

    static std::string AddSheetSuffix(const std::string& name);
    static std::string StripSheetSuffix(const std::string& name);

private:
    static constexpr int kMsgLoadingFile = 1134;  // "Loading " followed by the path

    orvia::Status OpenReadable(const std::string& path, std::string& commandLineTable, int otherCount,
                               OpenOutcome* outcome);
    orvia::Status OpenTableOf(CData& data, const std::string& path, int otherCount, OpenOutcome* outcome);
    void ReadTableList(CData& data);
    std::string NameInFile() const;
    bool Choose(CData& data);
    // Opens `table` of `data` and reads its rows into the cells, with the
    // progress of string 1225; `notOpened` is the failure when it does not open.
    orvia::Status LoadTable(CData& data, const std::string& table, const std::string& path, orvia::Status notOpened);
    // Every row of the open table; `progressed` steps the progress per row.
    orvia::Status ReadCells(CData& data, TableData& into, bool progressed = false);
    orvia::Status WriteFile(const std::string& target);
    orvia::Status WriteOpenFile(CData& data, const std::string& target);
    orvia::Status WriteNewFile(const std::string& target);
    // The document's table into the open workbook `data` at `target`: a new
    // sheet, or the sheet of its name replaced in its place.
    orvia::Status WriteTable(CData& data, const std::string& target);
    orvia::Status WriteRows(CData& data, const std::string& target, bool replace);
    orvia::Status CellNotWritten(const std::string& text, int column, int row) const;
    bool CanWriteInPlace(const std::string& target) const;
    orvia::Status WriteInPlace(CData& data);
    // Whether a save over the own file may go on: asks when another program
    // changed it since it was read (Yes: `overwrite`, the table as the
    // window holds it).
    orvia::Status CheckUnchanged(const std::string& target, bool& overwrite);
    // Makes the ".bak" copy of the target (option "backup") before its
    // write; `backup` replaces the old one once the write is done.
    orvia::Status Backup(const std::string& target, PendingBackup& backup);
    // The single write of `data`; on failure the file is as it was.
    orvia::Status Commit(CData& data, const std::string& target);
    std::string InUseSuffix() const;
    FileSteps& Files();
    void Progress(int position, int range, const std::string& text) const;
    void Busy(const std::string& text, const std::function<void()>& work) const;

    DocumentServices services_;
    TableData table_;
    TableData companion_;
    std::vector<std::string> fileHeaders_;  // the columns as the file has them
    FileStamp stamp_;                       // of the file when it was read or last saved
    std::string path_;
    std::string connect_ = kWorkbookType;
    std::string tableName_;
    std::string storedTableName_;
    std::vector<std::string> tableList_;
    int sheetCount_ = 0;
    bool readOnly_ = false;
    bool backed_ = false;
    bool renamed_ = false;
    bool modified_ = false;
    bool closed_ = false;
    bool inWritingList_ = false;
    bool sameFileAllowed_ = false;
    bool sameFileReadOnly_ = false;
    TableDocument* elsewhere_ = nullptr;
};

// The text a cell shows: numbers with their column's decimals (the
// option's when the column has none), everything else as read or typed.
std::string DisplayText(const TableCell& cell, const CColumnInfo& column, const COptions& options);

// Whether the open workbook `data` holds the companion info table (string
// 1414); such a workbook opens read-only. No table is left open.
bool HasInfoTable(CData& data);

}  // namespace tabulo
