// A table saved while another writer changed its workbook: the save asks
// before it writes, and without a Yes nothing the other writer added is lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "dbaccess/cdata.h"
#include "platform/host_fakes.h"
#include "platform/tests/temp_folder.h"
#include "tableeditor/core/excel_export.h"
#include "tableeditor/core/table_document.h"
#include "tableeditor/core/table_view.h"
#include "tableeditor/core/tests/tabulo_test_support.h"

namespace tabulo {
namespace {

using namespace tabulo::testing;

// What another program does meanwhile: one luminaire appended (as an import
// does), record 13.
void AppendRecord(const std::string& path) {
    CData db;
    ASSERT_EQ(db.Open(path, TableDocument::kWorkbookType, 0, 0), 1);
    ASSERT_EQ(db.OpenTable("Luminaires$"), 1);
    ASSERT_EQ(db.AddRow(), 1);
    ASSERT_EQ(db.SetStringValue("Věta", "13", -1), 1);
    ASSERT_EQ(db.Close(), 1);
}

// A one-column table "Nová" read from a text file, to be saved into a workbook.
void ImportNewTable(TableDocument& doc, const std::string& text) {
    WriteFile(text, "Kód@dbText;0\nA\n");
    ASSERT_TRUE(doc.Import(text, "\t").ok());
    doc.RenameTable("Nová");
}

int Rows(const std::string& path) {
    CData db;
    if (db.Open(path, TableDocument::kWorkbookType, 0, 1) != 1 || db.OpenTable("Luminaires$") != 1) return -1;
    return db.m_nRowCount;
}

struct Answer {
    orvia::MsgAnswer answer;
    bool saved;
    int rows;  // afterwards, besides the header
};

TEST(TableDocumentOthers, ASaveAfterAnotherWritersRowAsksAndKeepsItUnlessTold) {
    UseCzechPack();
    for (const Answer& a : {Answer{orvia::MsgAnswer::No, false, 13}, Answer{orvia::MsgAnswer::Yes, true, 12}}) {
        orvia::testing::TempFolder dir;
        const std::string path = dir / "KVX-0012.xls";
        std::filesystem::copy_file(std::string(ORVIA_SOURCE_DIR) + "/data/KVX-0012.xls", path);
        ASSERT_EQ(Rows(path), 12);
        orvia::RecordingMessageHost messages;
        messages.answers.push_back(a.answer);
        DocumentServices services;
        services.messages = &messages;
        services.editLock = false;  // the other writer is a program that takes no notice of it
        TableDocument doc(services);
        std::string table = "Luminaires$";
        ASSERT_TRUE(doc.Open(path, table).ok());

        AppendRecord(path);
        ASSERT_EQ(Rows(path), 13);
        doc.Table().SetText(0, 5, "Upravené svítidlo");
        doc.SetModified(true);
        const orvia::Status s = doc.Save(path);

        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Soubor byl mezitím změněn jiným programem. Přepsat?");
        EXPECT_EQ(s.ok(), a.saved) << s.Message();
        if (!a.saved) {
            EXPECT_EQ(s.MessageId(), kMsgKeptChangedFile);
        }
        EXPECT_EQ(doc.Modified(), !a.saved);
        EXPECT_EQ(Rows(path), a.rows);
        // Saved once more, the file is as the window wrote it: no question.
        if (a.saved) {
            doc.Table().SetText(0, 5, "Znovu upravené");
            doc.SetModified(true);
            EXPECT_TRUE(doc.Save(path).ok());
            EXPECT_EQ(messages.shown.size(), 1u);
        }
    }
}

// Two tables of one workbook open at once (Open another table), both
// edited: the second save meets the first one's write and asks, long after
// both opened, through the host that outlives them. Without anyone to ask
// (a tool) the answer is No, and the refusal says why nothing was written.
TEST(TableDocumentOthers, TwoTablesOfOneWorkbookAskBeforeOverwritingEachOther) {
    UseCzechPack();
    orvia::testing::TempFolder dir;
    const std::string book = dir / "book.xls";
    const std::string target = dir / "target.xls";
    MakeWorkbook(book, {{"Lamps", {"Name"}, {10}, {-2}, {{"A"}, {"B"}}}, {"Other", {"Code"}, {10}, {-2}, {{"K1"}}}});
    MakeWorkbook(target, {{"Lamps", {"Name"}, {10}, {-2}, {{"theirs"}}}});
    const std::string changed = "Soubor byl mezitím změněn jiným programem. Přepsat?";
    struct Case {
        bool host;
        orvia::MsgAnswer answer;
    } cases[] = {{true, orvia::MsgAnswer::No}, {true, orvia::MsgAnswer::Yes}, {false, orvia::MsgAnswer::No}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.host) + (c.answer == orvia::MsgAnswer::Yes ? " yes" : " no"));
        const std::string copy = dir / "copy.xls";
        std::filesystem::copy_file(book, copy, std::filesystem::copy_options::overwrite_existing);
        orvia::RecordingMessageHost messages;
        messages.answers = {c.answer, c.answer};
        DocumentList documents;
        DocumentServices services;
        services.messages = c.host ? &messages : nullptr;
        services.documents = &documents;
        auto lamps = std::make_unique<TableDocument>(services);
        auto other = std::make_unique<TableDocument>(services);
        std::string table = "Lamps$";
        ASSERT_TRUE(lamps->Open(copy, table).ok());
        other->AllowSameFile(lamps->ReadOnly());
        table = "Other$";
        ASSERT_TRUE(other->Open(copy, table).ok());
        other->Table().SetText(0, 0, "K2");
        other->SetModified(true);
        ASSERT_TRUE(other->Save(copy).ok());
        EXPECT_TRUE(messages.shown.empty());
        const std::string afterOther = FileBytes(copy);

        lamps->Table().SetText(0, 0, "Zářivka");
        lamps->SetModified(true);
        const orvia::Status saved = lamps->Save(copy);
        if (c.host) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, changed);
        }
        if (c.answer == orvia::MsgAnswer::Yes) {
            ASSERT_TRUE(saved.ok()) << saved.Message();
            EXPECT_EQ(ReadSheet(copy, "Lamps$")[1][0], "Zářivka");
            EXPECT_EQ(ReadSheet(copy, "Other$")[1][0], "K2");
        } else {
            EXPECT_EQ(saved.MessageId(), kMsgKeptChangedFile);
            EXPECT_EQ(saved.Message(), "Tabulka nebyla uložena: soubor " + copy +
                                           " mezitím změnil jiný program a nebyl přepsán. Soubor zůstal beze změny.");
            EXPECT_EQ(FileBytes(copy), afterOther);
            EXPECT_TRUE(lamps->Modified());
        }
        // The other table's window closes; the first one is saved as another workbook's sheet.
        other.reset();
        const std::string theirs = FileBytes(target);
        const orvia::Status replaced = lamps->Save(target);
        if (c.answer == orvia::MsgAnswer::Yes) {
            ASSERT_TRUE(replaced.ok()) << replaced.Message();
            EXPECT_EQ(ReadSheet(target, "Lamps$")[1][0], "Zářivka");
        } else {
            EXPECT_EQ(replaced.MessageId(), kMsgKeptExistingSheet);
            EXPECT_EQ(replaced.Message(), "Tabulka nebyla uložena: soubor " + target +
                                              " už obsahuje tabulku Lamps$, která nebyla nahrazena. Soubor zůstal beze změny.");
            EXPECT_EQ(FileBytes(target), theirs);
        }
        if (c.host) {
            ASSERT_EQ(messages.shown.size(), 2u);
            EXPECT_EQ(messages.shown[1].text, "Soubor už obsahuje tabulku Lamps$.\nNahradit ji?");
        }
        lamps->Close();
        if (c.answer == orvia::MsgAnswer::Yes) {
            std::filesystem::remove(target);
            MakeWorkbook(target, {{"Lamps", {"Name"}, {10}, {-2}, {{"theirs"}}}});
        }
    }
}

// A table saved or exported into a symbolic link writes the file the link
// points at; the link stays a link.
TEST(TableDocumentOthers, SavesAndExportsThroughALinkKeepTheLink) {
    UseCzechPack();
    orvia::testing::TempFolder dir;
    const std::string real = dir / "real.xls", link = dir / "link.xls";
    std::filesystem::copy_file(std::string(ORVIA_SOURCE_DIR) + "/data/KVX-0012.xls", real);
    std::filesystem::create_symlink(real, link);
    DocumentServices services;
    services.editLock = false;
    TableDocument doc(services);
    ASSERT_NO_FATAL_FAILURE(ImportNewTable(doc, dir / "t.txt"));
    ASSERT_TRUE(doc.Save(link).ok());
    TableView view;
    view.Fill(doc.Table());
    ExcelExportServices excel;
    ASSERT_TRUE(ExportToExcel(*MakeWorkbookFileExcel(), view.Grid(), link, "Jiná$", excel).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    CData db;
    ASSERT_EQ(db.Open(real, TableDocument::kWorkbookType, 0, 1), 1);
    EXPECT_EQ(db.IsTable("Nová$"), 1);
    EXPECT_EQ(db.IsTable("Jiná$"), 1);
}

// xlrd's view (an independent reader): the sheet names in order and every
// cell (type, value, format), width, merged range and note of "Luminaires".
std::string XlrdLuminaires(const std::string& path) {
    std::string out;
    const std::string command =
        "/usr/bin/python3 -c \"import xlrd\n"
        "b = xlrd.open_workbook('" + path + "', formatting_info=True)\n"
        "print(b.sheet_names())\n"
        "s = b.sheet_by_name('Luminaires')\n"
        "for r in range(s.nrows):\n"
        "    print([(c.ctype, c.value, c.xf_index) for c in s.row(r)])\n"
        "print(sorted((k, v.width, v.hidden) for k, v in s.colinfo_map.items()))\n"
        "print(s.merged_cells, sorted((k, n.text) for k, n in s.cell_note_map.items()))\n\" 2>&1";
    if (std::FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        ::pclose(p);
    }
    return out;
}

// Tabulo's three writes into a workbook of a spreadsheet program (formulas,
// shared formulas, a number format, a note, widths on "Luminaires"): an
// Excel export replacing another sheet, a table saved into it as a new
// sheet, another table deleted. xlrd finds "Luminaires" as it was and the
// sheets in their order.
TEST(TableDocumentOthers, TabulosWritesKeepTheUntouchedSheet) {
    if (std::system("/usr/bin/python3 -c 'import xlrd' 2>/dev/null") != 0) {
        if (std::getenv("CI")) FAIL() << "python3-xlrd is missing";
        return;
    }
    UseCzechPack();
    orvia::testing::TempFolder dir;
    const std::string path = dir / "rich.xls";
    std::filesystem::copy_file(std::string(ORVIA_SOURCE_DIR) + "/dbaccess/xls/tests/data/rich.xls", path);
    const std::string before = XlrdLuminaires(path);
    ASSERT_EQ(before.rfind("['Luminaires', 'Lamps', 'Oddíly', 'Tab1_150_25', 'Tab1_150_50', 'Tab4_150_50']\n", 0), 0u)
        << before;
    auto sheets = [](const std::string& dump) { return dump.substr(0, dump.find('\n')); };
    auto rest = [](const std::string& dump) { return dump.substr(dump.find('\n')); };

    TableData lamps = LampTable("1250,5");
    TableView view;
    view.Fill(lamps);
    orvia::RecordingMessageHost yes;
    yes.answers = {orvia::MsgAnswer::Yes};
    ExcelExportServices excel;
    excel.messages = &yes;
    ASSERT_TRUE(ExportToExcel(*MakeWorkbookFileExcel(), view.Grid(), path, "Oddíly$", excel).ok());
    std::string now = XlrdLuminaires(path);
    EXPECT_EQ(sheets(now), sheets(before));
    EXPECT_EQ(rest(now), rest(before));

    DocumentServices services;
    services.editLock = false;
    TableDocument doc(services);
    ASSERT_NO_FATAL_FAILURE(ImportNewTable(doc, dir / "t.txt"));
    ASSERT_TRUE(doc.Save(path).ok());
    now = XlrdLuminaires(path);
    EXPECT_EQ(sheets(now), "['Luminaires', 'Lamps', 'Oddíly', 'Tab1_150_25', 'Tab1_150_50', 'Tab4_150_50', 'Nová']");
    EXPECT_EQ(rest(now), rest(before));

    TableDocument other(services);
    std::string table = "Tab1_150_25$";
    ASSERT_TRUE(other.Open(path, table).ok());
    ASSERT_TRUE(other.DeleteTable().ok());
    now = XlrdLuminaires(path);
    EXPECT_EQ(sheets(now), "['Luminaires', 'Lamps', 'Oddíly', 'Tab1_150_50', 'Tab4_150_50', 'Nová']");
    EXPECT_EQ(rest(now), rest(before));
}

}  // namespace
}  // namespace tabulo
