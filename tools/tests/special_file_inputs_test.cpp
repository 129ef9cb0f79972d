// Inputs read by the core libraries outside the project and database
// readers (road tables, Tabulo's language packs and text imports, the
// report's luminaire pictures): a FIFO given in place of the file is
// refused at once, as the project reader refuses one, instead of waiting
// for a writer that never comes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/core/road_design.h"
#include "platform/tests/temp_folder.h"
#include "report/core/report_pictures.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/text_table.h"
#include "testsupport/fifo.h"

namespace orvia {
namespace {

using testing::ReturnsWithinASecond;
using testing::TempFolder;
using testing::TestFifo;

TEST(SpecialFileInputs, AFifoInPlaceOfTheFileIsRefusedAtOnce) {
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
        EXPECT_TRUE(ReturnsWithinASecond(fifo.Path(), [&] { c.read(fifo.Path()); }));
    }
}

}  // namespace
}  // namespace orvia
