/*
 * Takes tables through their whole life against real files in a temporary folder: imported or
 * opened, edited in memory, saved, renamed, deleted, then read back as sheets or raw bytes. The
 * documents of a test share the fixture's services: the options, the list of open documents and
 * the list of files open for writing. A test changes a service before it builds the document that
 * is to use it. An open, writable document keeps its file locked through the owner's write
 * permission, so a test closes it before another document takes over the same file.
 */
#include "tableeditor/core/table_document.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <future>

#include "dbaccess/readers/tests/dbf_fixture.h"
#include "dbaccess/xls/workbook_source.h"
#include "platform/host_fakes.h"
#include "tableeditor/core/table_export.h"
#include "tableeditor/core/tests/tabulo_test_support.h"
#include "tableeditor/core/text_table.h"

namespace tabulo {
namespace {

using namespace tabulo::testing;

// Stands in for the user picking a table: the answer is a position in the offered list counted
// from 0, and -1 cancels. What was offered stays readable after the call, so a test can also tell
// whether the choice was shown at all.
class ScriptedChooser : public TableChooser {
public:
    explicit ScriptedChooser(int answer) : answer_(answer) {}
    int Choose(const std::vector<std::string>& tables, const std::string& prompt) override {
        offered = tables;
        // The parameter hides the member of the same name, hence this.
        this->prompt = prompt;
        return answer_;
    }
    std::vector<std::string> offered;
    std::string prompt;

private:
    int answer_;
};

// The backup copy made before a save fails.
class FailingCopy : public FileSteps {
public:
    bool Copy(const std::string&, const std::string&) override { return false; }
};

// The services point at the fixture's own members, which outlive the documents a test body
// creates. A chooser or message host local to a test has to be declared before the documents that
// use it, so that it is destroyed after them.
class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseCzechPack();
        // These values belong to CData as a whole and not to one object; without the reset in
        // TearDown they would carry over into later tests.
        CData::SetLocaleValues('.', 2, 2);
        // MemoPaddingFollowsDataGuessRows changes this value through the same options object.
        options_.dataGuessRows = 8;
        services_.options = &options_;
        services_.writingFiles = &writing_;
        services_.documents = &documents_;
    }
    void TearDown() override { CData::ResetLocaleValues(); }

    // The lists of a sheet are its headers, column types, decimals and rows; type 10 is text and 7
    // a double. Row 0 in a document is the first data row, while ReadSheet puts the headers in row
    // 0, so b1 is Text(0, 0) in one and [1][0] in the other.
    std::string ThreeSheets() {
        const std::string path = dir_ / "three.xls";
        MakeWorkbook(path, {{"A", {"Name", "Value"}, {10, 7}, {-2, 2}, {{"a1", "1.5"}, {"a2", "2.5"}}},
                            {"B", {"Name", "Value"}, {10, 7}, {-2, 2}, {{"b1", "10"}}},
                            {"C", {"Code"}, {4}, {-2}, {{"7"}, {"8"}}}});
        return path;
    }

    orvia::testing::TempFolder dir_;
    COptions options_;
    DocumentList documents_;
    // The initializer uses dir_, so dir_ must stay declared above it: members are built in the
    // order of their declaration.
    WritingFiles writing_{dir_ / "writing.ini"};
    DocumentServices services_;
};

// A header field reads name@type;decimals. The parts after the @ fill the column description; a
// field whose type is not known keeps its whole text as the name and becomes a memo, type 12.
TEST_F(DocumentTest, TextFormatHeadersAndExtraFields) {
    std::string name;
    CColumnInfo info;
    ParseTextHeader("Name@dbText;0", name, info);
    EXPECT_EQ(name, "Name");
    EXPECT_EQ(info.type, 10);
    EXPECT_EQ(info.size, 256);
    EXPECT_EQ(info.decimals, 0);
    ParseTextHeader("Price@cheap", name, info);  // no type name: memo named by the whole field
    EXPECT_EQ(name, "Price@cheap");
    EXPECT_EQ(info.type, 12);

    // The first data row has three fields under two headers. The surplus one adds a column with an
    // empty header and text of size 255, and rows that are too short read as empty there.
    const TableData t = ReadTextTable("Name@dbText;0\tPower@dbDouble;2\nLamp\t36,5\textra\n\nX\n", "\t");
    ASSERT_EQ(t.ColumnCount(), 3);
    EXPECT_EQ(t.headers[2], "");
    EXPECT_EQ(t.columns[2].type, 10);
    EXPECT_EQ(t.columns[2].size, 255);
    EXPECT_EQ(t.columns[2].decimals, -2);
    EXPECT_EQ(t.columns[1].type, 7);
    EXPECT_EQ(t.columns[1].decimals, 2);
    // The three rows are Lamp, the empty line and X; the line break at the end of the text adds
    // none.
    ASSERT_EQ(t.RowCount(), 3);  // an empty line is an empty row
    EXPECT_EQ(t.Text(0, 2), "extra");
    EXPECT_EQ(t.Text(1, 0), "");
    EXPECT_EQ(t.Text(2, 0), "X");
    EXPECT_EQ(t.Text(2, 1), "");

    // Windows-1250 text becomes UTF-8.
    const TableData cp = ReadTextTable("N\xe1zev\n\x9akoda\n", "\t");
    EXPECT_EQ(cp.headers[0], "Název");
    EXPECT_EQ(cp.Text(0, 0), "škoda");
}

// Follows a table from a text file through a workbook and back. Note has no type in its header, so
// it is a memo and can hold 300 characters.
TEST_F(DocumentTest, TextImportSavesAsWorkbookAndReopensEqual) {
    const std::string txt = dir_ / "lamps.txt";
    std::string long300(300, 'm');
    WriteFile(txt, "Name@dbText;0\tPower@dbDouble;2\tNote\nLamp A\t36.5\tshort\nLamp B\t58\t" + long300 + "\n");
    TableDocument doc(services_);
    ASSERT_TRUE(doc.Import(txt, "\t").ok());
    // The name comes from the file name without its extension, with the $ of a sheet name added.
    EXPECT_EQ(doc.TableName(), "lamps$");
    EXPECT_FALSE(doc.BackedByFile());
    // An import has no workbook behind it yet, so it counts as unsaved from the start.
    EXPECT_TRUE(doc.Modified());

    const std::string xls = dir_ / "lamps.xls";
    const orvia::Status saved = doc.Save(xls);  // a Text column of size 256 saves
    ASSERT_TRUE(saved.ok()) << saved.Message();
    EXPECT_EQ(doc.Path(), xls);
    EXPECT_TRUE(doc.BackedByFile());
    EXPECT_FALSE(doc.Modified());

    TableDocument reopened(services_);
    std::string table = "lamps$";
    // Still open, this document would hold the lock on the workbook and count as already showing
    // the sheet.
    doc.Close();
    ASSERT_TRUE(reopened.Open(xls, table).ok());
    ASSERT_EQ(reopened.Table().ColumnCount(), 3);
    EXPECT_EQ(reopened.Table().headers, (std::vector<std::string>{"Name", "Power", "Note"}));
    EXPECT_EQ(reopened.Table().columns[1].type, 7);
    EXPECT_EQ(reopened.Table().columns[1].decimals, 2);
    EXPECT_EQ(reopened.Table().Text(0, 0), "Lamp A");
    // A double comes back from the workbook as text with six decimals: 36.5 was written, 36.500000
    // is read.
    EXPECT_EQ(reopened.Table().Text(0, 1), "36.500000");
    EXPECT_EQ(reopened.Table().Text(1, 1), "58.000000");
    EXPECT_EQ(reopened.Table().Text(1, 2), long300);
    EXPECT_EQ(reopened.Table().Text(0, 2), "short");  // the memo padding is gone again
}

// Only a text table asks for a separator, and the separator dialog's text
// (its "<Tabulátor>" a TAB) splits the fields: what the dialog holds when it
// closes, whichever button closed it.
TEST_F(DocumentTest, TextImportsSplitAtTheSeparatorDialogsText) {
    for (const char* path : {"a.txt", "B.CSV", "c.Txt"}) EXPECT_TRUE(TableDocument::ImportNeedsSeparator(path)) << path;
    // The last extension decides, in any case of letters: c.txt.xls is a workbook, and a bare txt
    // has no extension at all.
    for (const char* path : {"a.dbf", "b.mdb", "c.txt.xls", "txt"}) EXPECT_FALSE(TableDocument::ImportNeedsSeparator(path)) << path;
    struct Case {
        const char* dialogText;
        const char* line;
        std::vector<std::string> headers;
    };
    // The second case shows that the other candidates lose their meaning: with a comma chosen, the
    // TAB stays inside the first header.
    const std::vector<Case> cases{
        {"<Tabulátor>", "Name\tPower,W", {"Name", "Power,W"}},
        {",", "Name\tPower,W", {"Name\tPower", "W"}},
        {"|", "Name|Power|Note", {"Name", "Power", "Note"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialogText);
        const std::string txt = dir_ / "sep.txt";
        WriteFile(txt, std::string(c.line) + "\n");
        TableDocument doc(services_);
        ASSERT_TRUE(doc.Import(txt, SeparatorFromDialog(c.dialogText)).ok());
        EXPECT_EQ(doc.Table().headers, c.headers);
    }
}

// A save killed while it writes its temporary workbook leaves it beside the
// target; the next save in that folder removes it.
TEST_F(DocumentTest, TemporaryOfAKilledSaveGoesWithTheNextSave) {
    std::string text = "Name@dbText;0\tPower@dbDouble;2\n";
    // 4000 rows make a workbook far larger than the 16 KiB the child is allowed to write, so the
    // limit strikes in the middle of the file.
    for (int i = 0; i < 4000; ++i) text += "Svítidlo " + std::to_string(i) + "\t36.5\n";
    WriteFile(dir_ / "lamps.txt", text);
    TableDocument doc(services_);
    ASSERT_TRUE(doc.Import(dir_ / "lamps.txt", "\t").ok());
    const std::string xls = dir_ / "lamps.xls";
    // The child saves its own copy of the document. The parent's stays unsaved and does the second
    // save below.
    const pid_t child = ::fork();
    if (child == 0) {
        // Going over the file size limit raises SIGXFSZ, whose default action ends the process at
        // once, with no chance to clean up.
        const rlimit small{16 * 1024, 16 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &small);
        (void)doc.Save(xls);
        ::_exit(0);  // not reached: SIGXFSZ ends the write
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A normal exit would mean that the save fitted under the limit and the test proved nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    auto temporaries = [&] {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_.Path()))
            if (e.path().filename().string().find(".tmp-") != std::string::npos) names.push_back(e.path().filename());
        return names;
    };
    ASSERT_EQ(temporaries().size(), 1u);
    // The save writes the workbook's one temporary beside it, named for its process.
    EXPECT_EQ(temporaries()[0].rfind("lamps.xls.tmp-" + std::to_string(child) + "-", 0), 0u) << temporaries()[0];
    // The child has been waited for, so the temporary has no running owner left when the parent
    // saves.
    ASSERT_TRUE(doc.Save(xls).ok());
    EXPECT_TRUE(temporaries().empty());
}

// Follows the lock and the list of files open for writing through open, save and close, and
// compares the saved workbook with its backup.
TEST_F(DocumentTest, SaveKeepsOtherSheetsAndAByteIdenticalBackup) {
    const std::string path = ThreeSheets();
    const std::string before = FileBytes(path);
    TableDocument doc(services_);
    std::string table = "B$";
    ASSERT_TRUE(doc.Open(path, table).ok());
    EXPECT_EQ(table, "");  // consumed
    EXPECT_EQ(doc.SheetCount(), 3);
    EXPECT_FALSE(OwnerWritable(path));  // locked while edited
    EXPECT_EQ(writing_.List(), std::vector<std::string>{path});
    // The modified flag is not set here, yet the save writes: Save does not depend on it.
    doc.Table().SetText(0, 0, "changed");
    const orvia::Status s = doc.Save(path);
    ASSERT_TRUE(s.ok()) << s.Message();

    EXPECT_EQ(FileBytes(path + ".bak"), before);
    // The backup is the workbook as it was, so equal sheets in both files mean the save left A and
    // C alone.
    EXPECT_EQ(ReadSheet(path, "A$"), ReadSheet(path + ".bak", "A$"));
    EXPECT_EQ(ReadSheet(path, "C$"), ReadSheet(path + ".bak", "C$"));
    EXPECT_EQ(ReadSheet(path, "B$")[1][0], "changed");
    // The cell was not edited, but its double reads back with six decimals.
    EXPECT_EQ(ReadSheet(path, "B$")[1][1], "10.000000");
    EXPECT_FALSE(OwnerWritable(path));  // locked again after the save
    doc.Close();
    EXPECT_TRUE(OwnerWritable(path));
    EXPECT_TRUE(writing_.List().empty());
}

// A workbook table saved into its own file keeps the file's records: the
// other sheets stay byte for byte, a deleted row leaves with its cells and
// the rows below move up. A sheet that keeps formulas cannot lose a row
// cell by cell; it is written whole, with the same values.
TEST_F(DocumentTest, SavingIntoItsOwnFileKeepsTheFilesRecords) {
    const std::string path = dir_ / "rich.xls";
    std::filesystem::copy_file(std::string(ORVIA_SOURCE_DIR) + "/dbaccess/xls/tests/data/rich.xls", path);
    // Cuts the workbook's stream into the bytes of each sheet, from begin up to but not including
    // end, keyed by sheet name. Comparing these shows changes in records that a comparison of cell
    // texts would miss.
    const auto sheetsOf = [](const std::string& file) {
        const std::string bytes = FileBytes(file);
        korvel::xls::WorkbookSource source;
        std::string error;
        EXPECT_TRUE(korvel::xls::ReadWorkbookSource({bytes.begin(), bytes.end()}, source, error)) << error;
        std::map<std::string, std::string> sheets;
        for (const auto& s : source.sheets) {
            sheets[s.name].assign(source.stream.begin() + s.begin, source.stream.begin() + s.end);
        }
        return sheets;
    };
    const auto before = sheetsOf(path);
    // Read before the document opens the file; the same edits are then made to this copy by hand
    // and must give the saved sheet.
    auto expected = ReadSheet(path, "Lamps$");
    {
        TableDocument doc(services_);
        std::string table = "Lamps$";
        ASSERT_TRUE(doc.Open(path, table).ok());
        doc.Table().rows.erase(doc.Table().rows.begin() + 2);
        doc.Table().SetText(0, 5, "Nový název");
        const orvia::Status s = doc.Save(path);
        ASSERT_TRUE(s.ok()) << s.Message();
        doc.Close();
    }
    // One more than the row erased in the document, because row 0 here holds the headers: data row
    // 2 is row 3. In the same way Text(0, 5) is expected[1][5].
    expected.erase(expected.begin() + 3);
    expected[1][5] = "Nový název";
    EXPECT_EQ(ReadSheet(path, "Lamps$"), expected);
    const auto after = sheetsOf(path);
    // With equal counts, and each old name looked up below, no sheet was lost or added.
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, bytes] : before) {
        if (name != "Lamps") {
            EXPECT_TRUE(after.at(name) == bytes) << name;
        }
    }

    // Read after the first save, as the second one starts from the file that save left.
    auto luminaires = ReadSheet(path, "Luminaires$");
    TableDocument doc(services_);
    std::string table = "Luminaires$";
    ASSERT_TRUE(doc.Open(path, table).ok());
    doc.Table().rows.erase(doc.Table().rows.begin());
    ASSERT_TRUE(doc.Save(path).ok());
    doc.Close();
    luminaires.erase(luminaires.begin() + 1);
    const auto saved = ReadSheet(path, "Luminaires$");
    ASSERT_EQ(saved.size(), luminaires.size());
    for (std::size_t r = 0; r < saved.size(); ++r) {
        // Cells are compared as far as both rows reach, so a difference in row length alone does
        // not count.
        for (std::size_t c = 0; c < saved[r].size() && c < luminaires[r].size(); ++c) {
            EXPECT_EQ(saved[r][c], luminaires[r][c]) << r << ", " << c;
        }
    }
}

// The backup comes before the workbook is replaced, so when the copy fails the save stops with the
// old file in place, and the document stays modified for another try.
TEST_F(DocumentTest, AFailedBackupLeavesTheOldFileAndIsReported) {
    const std::string path = ThreeSheets();
    const std::string before = FileBytes(path);
    FailingCopy failing;
    // Set before the document is built, which is to save through these steps.
    services_.files = &failing;
    TableDocument doc(services_);
    std::string table = "A$";
    ASSERT_TRUE(doc.Open(path, table).ok());
    doc.Table().SetText(0, 0, "lost?");
    doc.SetModified(true);
    const orvia::Status s = doc.Save(path);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.MessageId(), 1150);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_TRUE(doc.Modified());
    // No temporary file is left beside it.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_.Path())) {
        files += e.path().extension() == ".xls" ? 1 : 0;
    }
    EXPECT_EQ(files, 1);
}

// A disk that fills during a save: whether the backup copy or the new
// workbook is the write that fails, the workbook and its previous backup
// stay byte for byte, the save says the file was not written and nothing
// is left beside them. The next save that can write replaces the backup.
TEST_F(DocumentTest, AFullDiskKeepsTheWorkbookAndItsPreviousBackup) {
    const std::string path = ThreeSheets();
    const std::string bak = path + ".bak";
    const std::string before = FileBytes(path);
    const std::string earlier = "the backup of an earlier save";
    WriteFile(bak, earlier);
    TableDocument doc(services_);
    std::string table = "A$";
    ASSERT_TRUE(doc.Open(path, table).ok());
    // The new workbook is larger than the old one.
    for (int r = 2; r < 600; ++r) doc.Table().SetText(r, 0, "Svítidlo číslo " + std::to_string(r));
    doc.SetModified(true);

    struct Case {
        const char* what;
        rlim_t limit;  // the largest file the disk takes
    };
    // The backup is exactly as large as the old workbook. Half that size stops the copy; 64 bytes
    // more than that size lets the copy through and stops the new workbook, which has grown by 598
    // rows.
    const Case cases[] = {
        {"the backup copy fails", static_cast<rlim_t>(before.size() / 2)},
        {"the new workbook fails", static_cast<rlim_t>(before.size() + 64)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rlimit old{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        // With the signal ignored, a write over the limit fails with an error that the save can
        // report, instead of ending the test process.
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // Lowering the soft limit alone leaves the hard one as it was, so the old value can be set
        // again afterwards.
        small.rlim_cur = c.limit;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const orvia::Status s = doc.Save(path);
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, handler);

        EXPECT_FALSE(s.ok());
        EXPECT_EQ(s.MessageId(), 1150);
        EXPECT_NE(s.Message().find("se nepodařilo zapsat"), std::string::npos) << s.Message();
        EXPECT_EQ(FileBytes(path), before);
        // In the second case the copy itself succeeded, so this shows that a finished copy does
        // not replace the earlier backup until the new workbook is written as well.
        EXPECT_EQ(FileBytes(bak), earlier);
        EXPECT_TRUE(doc.Modified());
        for (const auto& e : std::filesystem::directory_iterator(dir_.Path())) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name.find("tmp-") == std::string::npos) << name;
        }
    }
    // The same document saves once the limit is gone, so the failed tries did not spoil its state.
    // The backup is now the workbook that both of them left untouched.
    ASSERT_TRUE(doc.Save(path).ok());
    EXPECT_EQ(FileBytes(bak), before);
}

// A cell nobody edited is saved with its stored value and not with its displayed text. With six
// decimals 0.123456789 would shrink to 0.123457.
TEST_F(DocumentTest, FullPrecisionSurvivesUnlessEdited) {
    const std::string path = dir_ / "precise.xls";
    MakeWorkbook(path, {{"P", {"Value", "Other"}, {7, 7}, {-2, -2}, {{"0.123456789", "1.5"}}}});
    TableDocument doc(services_);
    std::string table = "P$";
    ASSERT_TRUE(doc.Open(path, table).ok());
    doc.Table().SetText(0, 1, "2.25");
    ASSERT_TRUE(doc.Save(path).ok());
    CData db;
    ASSERT_TRUE(db.Open(path, "Excel 8.0", 0, 0) && db.OpenTable("P$", "", 0));
    // Read as values, since the text form would round away the digits this test is about.
    korvel::DbValue v;
    ASSERT_TRUE(db.GetValue(0, v, 0));
    EXPECT_DOUBLE_EQ(v.AsDouble(), 0.123456789);
    ASSERT_TRUE(db.GetValue(1, v, 0));
    EXPECT_DOUBLE_EQ(v.AsDouble(), 2.25);
}

TEST_F(DocumentTest, MemoPaddingFollowsDataGuessRows) {
    // Builds a table of ten rows in memory with a long value in row longRow of Note and in row 2
    // of Early, saves it and returns the sheet. The file name carries guessRows, so the two calls
    // do not meet in one file.
    auto saveWith = [&](int guessRows, int longRow) {
        options_.dataGuessRows = guessRows;
        TableDocument doc(services_);
        doc.Table().AddColumn("Note", CColumnInfo(kTypeMemo, 256, -2));
        doc.Table().AddColumn("Early", CColumnInfo(kTypeMemo, 256, -2));
        for (int r = 0; r < 10; ++r) {
            doc.Table().SetText(r, 0, r == longRow ? std::string(300, 'x') : "v" + std::to_string(r));
            doc.Table().SetText(r, 1, r == 2 ? std::string(300, 'y') : "w");
        }
        // A document that was neither opened nor imported gets its table name here; the saved
        // sheet is T$.
        doc.RenameTable("T");
        const std::string out = dir_ / ("memo" + std::to_string(guessRows) + ".xls");
        EXPECT_TRUE(doc.Save(out).ok());
        doc.Close();
        return ReadSheet(out, "T$");
    };
    // The long value in row 9 lies beyond the eight rows looked at, so the first value is filled
    // with blanks to 2 + 254 = 256 characters, one more than a text column of size 255 holds.
    const auto padded = saveWith(8, 9);
    EXPECT_EQ(padded[1][0], "v0" + std::string(254, ' '));
    EXPECT_EQ(padded[1][1], "w");  // its long value is among the first eight rows
    // With 0 rows to look at there is no padding, wherever the long value stands.
    const auto plain = saveWith(0, 9);
    EXPECT_EQ(plain[1][0], "v0");
}

TEST_F(DocumentTest, TableChoiceAndTheInUseSuffix) {
    const std::string path = ThreeSheets();
    ScriptedChooser chooser(1);
    services_.chooser = &chooser;
    TableDocument first(services_);
    // An empty name makes Open ask the chooser when the workbook has several tables; its answer 1
    // picks B$.
    std::string none;
    ASSERT_TRUE(first.Open(path, none).ok());
    EXPECT_EQ(first.TableName(), "B$");
    EXPECT_EQ(chooser.prompt, "Soubor obsahuje 3 tabulky. Vyberte tabulku:");

    // A second window on the same file marks the shown sheet; choosing it
    // brings the first window forward instead.
    TableDocument second(services_);
    second.AllowSameFile(first.ReadOnly());
    OpenOutcome outcome{};
    ASSERT_TRUE(second.Open(path, none, &outcome).ok());
    EXPECT_EQ(chooser.offered[1], "B$ (otevřena)");
    // Open still succeeds, so a caller has to look at the outcome: this document shows no table,
    // and Elsewhere names the one that does.
    EXPECT_EQ(outcome, OpenOutcome::ShownElsewhere);
    EXPECT_EQ(second.Elsewhere(), &first);

    TableDocument third(services_);
    // A number between percent signs is a position in the table list counted from 0: A$ is 0, B$
    // is 1, and 2 gives C$.
    std::string percent = "%2%";
    third.AllowSameFile(false);
    ASSERT_TRUE(third.Open(path, percent, &outcome).ok());
    EXPECT_EQ(outcome, OpenOutcome::Opened);
    EXPECT_EQ(third.TableName(), "C$");
    EXPECT_EQ(third.Title("three.xls"), "three.xls - C");

    std::string missing = "%9%";  // no such entry: the name stays and the choice is shown
    ScriptedChooser cancel(-1);
    services_.chooser = &cancel;
    TableDocument cancelled(services_);
    cancelled.AllowSameFile(false);
    // The chooser's -1 makes Open fail.
    EXPECT_FALSE(cancelled.Open(path, missing).ok());
    EXPECT_FALSE(cancel.offered.empty());
}

// A relative name, a name through a link and the full name of one file are
// one file: the sheet another document shows is marked and brings that
// document forward, the file stands once in the list of files open for
// writing, and a save under another of its names is a save of the file.
TEST_F(DocumentTest, EveryNameOfAFileIsThatFile) {
    namespace fs = std::filesystem;
    const std::string path = ThreeSheets();
    const std::string canonical = fs::canonical(path).string();
    fs::create_directory(dir_ / "sub");
    // The link's target is relative to the folder the link lies in, so it holds whatever the
    // working folder is.
    fs::create_symlink("three.xls", dir_ / "link.xls");
    // The working folder belongs to the whole process. The destructor puts it back even when an
    // ASSERT leaves the test early.
    struct BackTo {
        fs::path folder;
        ~BackTo() { fs::current_path(folder); }
    } back{fs::current_path()};
    // The relative names in the cases below start from sub, so ../three.xls is the workbook.
    fs::current_path(dir_ / "sub");
    struct Case {
        std::string first, second;
    };
    const Case cases[] = {
        {"../three.xls", path},
        {path, "../link.xls"},
        {"./../sub/../three.xls", dir_ / "sub/../link.xls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + " then " + c.second);
        TableDocument first(services_);
        std::string table = "B$";
        ASSERT_TRUE(first.Open(c.first, table).ok());
        EXPECT_EQ(first.Path(), canonical);

        ScriptedChooser chooser(1);
        services_.chooser = &chooser;
        TableDocument second(services_);
        std::string none;
        OpenOutcome outcome{};
        ASSERT_TRUE(second.Open(c.second, none, &outcome).ok());
        EXPECT_EQ(chooser.offered, (std::vector<std::string>{"A$", "B$ (otevřena)", "C$"}));
        EXPECT_EQ(outcome, OpenOutcome::ShownElsewhere);
        EXPECT_EQ(second.Elsewhere(), &first);
        // The chooser ends with this round of the loop while the services live on, so the pointer
        // must not stay behind.
        services_.chooser = nullptr;
        EXPECT_EQ(writing_.List(), std::vector<std::string>{canonical});

        // The text differs in each round, so reading it back proves that this round's save reached
        // the file.
        first.Table().SetText(0, 0, "b1 " + c.second);
        // No message host is set, so there is nobody to agree to replacing a sheet. Taken for
        // another workbook that already holds B$, the file would be refused.
        const orvia::Status saved = first.Save(c.second);
        EXPECT_TRUE(saved.ok()) << saved.Message();
        EXPECT_EQ(ReadSheet(path, "B$")[1][0], "b1 " + c.second);
        EXPECT_EQ(writing_.List(), std::vector<std::string>{canonical});
        // Gives up the lock and the entry in the list, so that the next round starts from a free
        // file.
        first.Close();
    }
}

// A file that is missing and one that is no workbook give the same message number.
TEST_F(DocumentTest, OpenFailuresAreReported) {
    TableDocument doc(services_);
    std::string none;
    EXPECT_EQ(doc.Open(dir_ / "missing.xls", none).MessageId(), 1137);
    WriteFile(dir_ / "junk.xls", "not a workbook");
    EXPECT_EQ(doc.Open(dir_ / "junk.xls", none).MessageId(), 1137);
    EXPECT_TRUE(writing_.List().empty());  // nothing that failed is listed
}

// Loading reports what it does: decoding the file and unpacking the sheet
// as activity without an end (run here on another thread, as the window
// does), then each row read; the progress ends however the loading ends.
TEST_F(DocumentTest, LoadingShowsItsProgress) {
    const std::string path = ThreeSheets();
    std::vector<std::string> seen;
    services_.progress = [&](int position, int range, const std::string& text) {
        seen.push_back(std::to_string(position) + " " + std::to_string(range) + " " + text);
    };
    // The work has to be finished when this returns, because loading goes on with its result;
    // get() waits for it and passes on an exception.
    services_.busy = [&](const std::string& text, const std::function<void()>& work) {
        seen.push_back("busy " + text);
        std::async(std::launch::async, work).get();
    };
    const std::string table = "Načítám tabulku A ze souboru " + path;
    TableDocument doc(services_);
    std::string a = "A$";
    ASSERT_TRUE(doc.Open(path, a).ok());
    // The step 0 2 sets the text and the range, the two rows of A. The later steps pass -1 as the
    // range and no text, and -1 as the position ends the progress.
    EXPECT_EQ(seen, (std::vector<std::string>{"busy Načítám " + path, "busy " + table, "0 2 " + table, "1 -1 ",
                                              "2 -1 ", "-1 -1 "}));
    EXPECT_EQ(doc.Table().Text(1, 0), "a2");

    // A cancelled choice shows no table and still ends the progress.
    seen.clear();
    ScriptedChooser cancel(-1);
    services_.chooser = &cancel;
    TableDocument cancelled(services_);
    std::string none;
    EXPECT_FALSE(cancelled.Open(path, none).ok());
    // The file was decoded to list its tables, but no sheet was unpacked, so the second busy step
    // and the row steps are absent.
    EXPECT_EQ(seen, (std::vector<std::string>{"busy Načítám " + path, "-1 -1 "}));

    // A text import reads its file as activity too.
    seen.clear();
    const std::string text = dir_ / "lampy.txt";
    WriteFile(text, "Název@dbText;0\nKruh\n");
    TableDocument imported(services_);
    ASSERT_TRUE(imported.Import(text, "\t").ok());
    EXPECT_EQ(seen, (std::vector<std::string>{"busy Načítám " + text, "-1 -1 "}));
}

// Two ways to a read-only document: a workbook with a table named Info, and a file whose read-only
// attribute is set. Either can be shown; the second part also has a save onto the file itself
// refused.
TEST_F(DocumentTest, ReadOnlyFilesAndInfoTables) {
    const std::string path = dir_ / "info.xls";
    MakeWorkbook(path, {{"Lamps", {"Name"}, {10}, {}, {{"x"}}}, {"Info", {"Name"}, {10}, {}, {{"y"}}}});
    TableDocument doc(services_);
    std::string none;
    ASSERT_TRUE(doc.Open(path, none).ok());  // the info table is not offered: one table, no choice
    EXPECT_EQ(doc.TableName(), "Lamps$");
    EXPECT_TRUE(doc.ReadOnly());
    EXPECT_EQ(doc.TableList(), std::vector<std::string>{"Lamps$"});
    EXPECT_EQ(doc.Title("info.xls"), "info.xls - Lamps [jen pro čtení]");
    EXPECT_TRUE(OwnerWritable(path));  // a read-only document sets no lock
    // Saving under another name is allowed, since it does not touch the file that was opened.
    EXPECT_EQ(doc.Save(dir_ / "other.xls").ok(), true);

    const std::string locked = ThreeSheets();
    SetReadOnlyAttribute(locked, true);
    TableDocument ro(services_);
    std::string a = "A$";
    ASSERT_TRUE(ro.Open(locked, a).ok());
    EXPECT_TRUE(ro.ReadOnly());
    EXPECT_EQ(ro.Save(locked).MessageId(), 1138);
}

// Saves a table A$ into another workbook that already has one, first with the answer No and then
// with Yes.
TEST_F(DocumentTest, SaveAsOntoAnExistingSheetAsksFirst) {
    const std::string target = ThreeSheets();
    const std::string before = FileBytes(target);
    const std::string own = dir_ / "own.xls";
    MakeWorkbook(own, {{"A", {"Name"}, {10}, {}, {{"mine"}}}});
    orvia::RecordingMessageHost no;
    no.answers = {orvia::MsgAnswer::No};
    services_.messages = &no;
    TableDocument doc(services_);
    std::string a = "A$";
    ASSERT_TRUE(doc.Open(own, a).ok());
    EXPECT_EQ(doc.Save(target).MessageId(), kMsgKeptExistingSheet);
    EXPECT_EQ(FileBytes(target), before);
    EXPECT_EQ(doc.Path(), own);  // the path changes only after a successful save
    // The refused save also left the list of files open for writing alone.
    EXPECT_EQ(writing_.List(), std::vector<std::string>{own});

    EXPECT_EQ(no.shown.at(0).text, "Soubor už obsahuje tabulku A$.\nNahradit ji?");
    orvia::RecordingMessageHost yes;
    yes.answers = {orvia::MsgAnswer::Yes};
    services_.messages = &yes;
    TableDocument again(services_);
    // Frees own.xls for the next document, which opens the same table.
    doc.Close();
    // Open emptied the name the first time, so it is set again here.
    ASSERT_TRUE(again.Open(own, a = "A$").ok());
    ASSERT_TRUE(again.Save(target).ok());
    EXPECT_EQ(again.Path(), target);
    EXPECT_EQ(writing_.List(), std::vector<std::string>{target});  // the entry moved
    // After the save the document belongs to the target, and the lock on the workbook it came from
    // is gone.
    EXPECT_TRUE(OwnerWritable(own));
    EXPECT_EQ(ReadSheet(target, "A$")[1][0], "mine");
    EXPECT_EQ(ReadSheet(target, "B$")[1][0], "b1");
}

// A new name reaches the file with the next save, which replaces the old sheet instead of adding a
// second one. Deleting works on the file at once and closes the document.
TEST_F(DocumentTest, RenameAndDeleteSheets) {
    const std::string path = ThreeSheets();
    TableDocument doc(services_);
    std::string b = "B$";
    ASSERT_TRUE(doc.Open(path, b).ok());
    doc.RenameTable("Bee");
    EXPECT_EQ(doc.Title("three.xls"), "three.xls - Bee");
    ASSERT_TRUE(doc.Save(path).ok());
    CData db;
    ASSERT_TRUE(db.Open(path, "Excel 8.0", 0, 0));
    EXPECT_FALSE(db.IsTable("B$"));
    EXPECT_TRUE(db.IsTable("Bee$"));
    db.Close();

    ASSERT_TRUE(doc.DeleteTable().ok());
    EXPECT_TRUE(doc.Closed());
    ASSERT_TRUE(db.Open(path, "Excel 8.0", 0, 0));
    EXPECT_FALSE(db.IsTable("Bee$"));
    EXPECT_TRUE(db.IsTable("A$"));
    EXPECT_TRUE(db.IsTable("C$"));
    db.Close();
    // The deletion also released the lock.
    EXPECT_TRUE(OwnerWritable(path));

    // A workbook cannot be without sheets, so deleting its last table removes the file; the backup
    // keeps its bytes.
    const std::string single = dir_ / "single.xls";
    MakeWorkbook(single, {{"Only", {"Name"}, {10}, {}, {{"x"}}}});
    const std::string bytes = FileBytes(single);
    TableDocument one(services_);
    std::string none;
    ASSERT_TRUE(one.Open(single, none).ok());
    ASSERT_TRUE(one.DeleteTable().ok());
    EXPECT_FALSE(std::filesystem::exists(single));
    EXPECT_EQ(FileBytes(single + ".bak"), bytes);
}

TEST_F(DocumentTest, DbaseAndAccessImports) {
    const std::string mdb = dir_ / "db.mdb";
    {
        // The database is built in a scope of its own and closed at its end, before the import
        // opens the file.
        CData db;
        ASSERT_EQ(db.Create(mdb, ""), 1);
        db.AddColBeforeCreateTable("Kód", 4, 0, -2);
        ASSERT_EQ(db.CreateTable("První"), 1);
        ASSERT_EQ(db.AddRow(), 1);
        ASSERT_EQ(db.SetStringValue(0, "42", -1), 1);
        ASSERT_EQ(db.CloseTable(), 1);
        db.AddColBeforeCreateTable("X", 10, 20, -2);
        ASSERT_EQ(db.CreateTable("Druhá"), 1);
        ASSERT_EQ(db.Close(), 1);
    }
    ScriptedChooser first(0);
    services_.chooser = &first;
    TableDocument doc(services_);
    ASSERT_TRUE(doc.Import(mdb, "").ok());
    // Both tables are offered, the empty one too; position 0 is the one that holds 42.
    EXPECT_EQ(first.offered.size(), 2u);
    EXPECT_EQ(doc.Table().Text(0, 0), "42");
    EXPECT_FALSE(doc.BackedByFile());

    ScriptedChooser cancel(-1);
    services_.chooser = &cancel;
    TableDocument cancelled(services_);
    EXPECT_EQ(cancelled.Import(mdb, "").MessageId(), 1162);
    // A file type that cannot be imported gives the same number as a cancelled choice. The
    // extension is enough for that: no x.doc exists in the folder.
    EXPECT_EQ(cancelled.Import(dir_ / "x.doc", "").MessageId(), 1162);

    // dBASE: the file is copied into a private folder and read from there.
    const std::string dbf = dir_ / "LAMPY.DBF";
    // Each field is a name, a type letter and a width; N is numeric and C is character data. The
    // records follow as texts, so Text(1, 1) is the second record's NAZEV.
    WriteFile(dbf, korvel::testing::BuildDbf({{"KOD", 'N', 5}, {"NAZEV", 'C', 20}}, {{{"5", "Kruh"}}, {{"7", "Cihla"}}}));
    TableDocument dbase(services_);
    const orvia::Status s = dbase.Import(dbf, "");
    ASSERT_TRUE(s.ok()) << s.Message();
    EXPECT_EQ(dbase.Table().headers, (std::vector<std::string>{"KOD", "NAZEV"}));
    EXPECT_EQ(dbase.Table().Text(1, 1), "Cihla");
    EXPECT_TRUE(std::filesystem::exists(dbf));  // the source is left alone
}

}  // namespace
}  // namespace tabulo
