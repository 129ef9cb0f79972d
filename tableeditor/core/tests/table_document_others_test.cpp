// A table saved while another writer changed its workbook: the save asks
// before it writes, and without a Yes nothing the other writer added is lost.
#include <gtest/gtest.h>

#include <filesystem>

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
    const std::string text = dir / "t.txt";
    WriteFile(text, "Kód@dbText;0\nA\n");
    ASSERT_TRUE(doc.Import(text, "\t").ok());
    doc.RenameTable("Nová");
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

}  // namespace
}  // namespace tabulo
