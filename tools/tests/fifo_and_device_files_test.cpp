// Files read and written by the core libraries outside the project and
// database readers (road tables, Tabulo's language packs, text imports and
// exports, the report's luminaire pictures and HTML file): a FIFO or a
// device in place of the file is refused at once, as the project reader and
// writer refuse one, instead of waiting for a peer that never comes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "dialogs/core/road_design.h"
#include "platform/tests/temp_folder.h"
#include "report/core/html_export.h"
#include "report/core/report_pictures.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/options.h"
#include "tableeditor/core/table_export.h"
#include "tableeditor/core/text_table.h"
#include "testsupport/fifo.h"

namespace orvia {
namespace {

using testing::ReturnsWithoutTheOtherEnd;
using testing::TempFolder;
using testing::TestFifo;

TEST(FifoAndDeviceInputs, AFifoInPlaceOfTheFileIsRefusedAtOnce) {
    struct Case {
        const char* name;  // the FIFO's name, as the reader looks for it
        // Reads the FIFO and checks the refusal.
        std::function<void(const std::string&)> read;
    };
    const Case cases[] = {
        {"KVX_JV1.dat",  // a road table, whose caption the road dialog shows
         [](const std::string& fifo) { EXPECT_EQ(dialogs::ReadFileCaption(fifo), ""); }},
        {"tabulo-cs.lang",
         [](const std::string& fifo) {
             tabulo::LanguagePack pack;
             const Status s = tabulo::LanguagePack::Load(fifo, pack);
             EXPECT_FALSE(s.ok());
             EXPECT_NE(s.Text().find("Not a regular file"), std::string::npos) << s.Text();
             EXPECT_NE(s.Text().find(fifo), std::string::npos) << s.Text();
         }},
        {"svitidla.txt",  // a text table for Tabulo's import
         [](const std::string& fifo) {
             tabulo::TableData table;
             EXPECT_EQ(tabulo::ReadTextTableFile(fifo, ";", table).MessageId(), 1162);
         }},
        {"foto.bmp",  // luminaire pictures in a report, either kind
         [](const std::string& fifo) { EXPECT_EQ(report::LoadReportPicture(fifo).width, 0); }},
        {"foto.jpg", [](const std::string& fifo) { EXPECT_EQ(report::LoadReportPicture(fifo).width, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        TestFifo fifo(folder / c.name);
        ASSERT_TRUE(fifo.Made());
        EXPECT_TRUE(ReturnsWithoutTheOtherEnd(fifo.Path(), [&] { c.read(fifo.Path()); }));
    }
}

// A save over a FIFO, or over a link to a device, is refused at once and
// leaves both as they were: no writer waits for a reader, and no bytes are
// reported saved that went nowhere.
TEST(FifoAndDeviceOutputs, AnExportOverAFifoOrADeviceIsRefusedAndLeavesIt) {
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> save;  // true when the save reports success
    };
    const Case writers[] = {
        {"Tabulo's text export",
         [](const std::string& path) {
             return tabulo::WriteTextExport(path, tabulo::GridModel(), ";", tabulo::COptions(), "T", nullptr).ok();
         }},
        {"the report's HTML file", [](const std::string& path) { return report::WriteHtmlFile(path, "<p>").ok(); }},
    };
    for (const Case& c : writers) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        TestFifo fifo(folder / "pipe.txt");
        ASSERT_TRUE(fifo.Made());
        const std::string toNull = folder / "null.htm";
        std::filesystem::create_symlink("/dev/null", toNull);
        for (const std::string& target : {fifo.Path(), toNull}) {
            bool saved = true;
            EXPECT_TRUE(ReturnsWithoutTheOtherEnd(fifo.Path(), [&] { saved = c.save(target); })) << target;
            EXPECT_FALSE(saved) << target;
        }
        EXPECT_EQ(std::filesystem::status(fifo.Path()).type(), std::filesystem::file_type::fifo);
        EXPECT_TRUE(std::filesystem::is_symlink(toNull));
        EXPECT_EQ(std::filesystem::read_symlink(toNull), "/dev/null");
        // Nothing left beside them either.
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++entries;
        EXPECT_EQ(entries, 2u);
    }
}

}  // namespace
}  // namespace orvia
