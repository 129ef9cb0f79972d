// A FIFO or device given as a database, a table or a memo file is refused
// at once with the open's message: the readers open every input without
// waiting and take regular files only.
#include <gtest/gtest.h>

#include <fstream>

#include "dbaccess/cdata.h"
#include "dbaccess/readers/tests/dbf_fixture.h"
#include "platform/host_fakes.h"
#include "platform/tests/temp_folder.h"
#include "testsupport/fifo.h"

namespace korvel::testing {
namespace {

using orvia::testing::ReturnsWithoutTheOtherEnd;
using orvia::testing::TempFolder;
using orvia::testing::TestFifo;

// Puts a FIFO where CData expects a file and checks that the call fails without blocking and shows
// one message naming that file. The first test uses the FIFO as the database itself, once for each
// kind of file; the second opens a good dBASE folder and meets the FIFO only when a table needs
// its memo file.
TEST(CDataFifoInputs, AFifoAsTheDatabaseIsRefusedAtOnce) {
    struct Case {
        const char* name;
        const char* connect;
    };
    for (const Case c : {Case{"tabulka.dbf", "dBASE III"}, Case{"sešit.xls", "Excel 8.0;HDR=NO"},
                         Case{"data.mdb", ""}}) {
        TempFolder folder;
        TestFifo fifo(folder / c.name);
        ASSERT_TRUE(fifo.Made());
        orvia::RecordingMessageHost host;
        CData db;
        db.SetMessageHost(&host);
        db.m_bShowErrors = 1;
        // Opening a FIFO for reading normally blocks until a writer appears, so the call runs
        // inside a helper that notices if it does not return by itself.
        EXPECT_TRUE(ReturnsWithoutTheOtherEnd(fifo.Path(), [&] { EXPECT_EQ(db.Open(fifo.Path(), c.connect, 0, 0), 0); }))
            << c.name;
        EXPECT_EQ(db.IsOpen(), 0);
        ASSERT_EQ(host.shown.size(), 1u) << c.name;
        EXPECT_NE(host.shown[0].text.find(c.name), std::string::npos) << host.shown[0].text;
    }
}

TEST(CDataFifoInputs, AFifoAsTheMemoFileRefusesTheTable) {
    TempFolder folder;
    // The 'M' field makes the table depend on a .dbt file of the same name, which is the FIFO
    // created next.
    std::ofstream(folder / "svitidla.dbf", std::ios::binary)
        << BuildDbf({{"KOD", 'N', 5}, {"POZN", 'M', 10}}, {{{"1", "1"}}});
    TestFifo memo(folder / "svitidla.dbt");
    ASSERT_TRUE(memo.Made());
    orvia::RecordingMessageHost host;
    CData db;
    db.SetMessageHost(&host);
    db.m_bShowErrors = 1;
    // For dBASE the folder is the database and its .dbf files are the tables, so the open succeeds
    // and the refusal comes from OpenTable.
    ASSERT_EQ(db.Open(folder.Path(), "dBASE III", 0, 0), 1);
    EXPECT_TRUE(ReturnsWithoutTheOtherEnd(memo.Path(), [&] { EXPECT_EQ(db.OpenTable("svitidla"), 0); }));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_NE(host.shown[0].text.find("svitidla.dbt"), std::string::npos) << host.shown[0].text;
}

}  // namespace
}  // namespace korvel::testing
