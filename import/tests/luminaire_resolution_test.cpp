// The predecessor's numbering resolved through workbooks made in the test.
#include "import/luminaire_resolution.h"

#include <gtest/gtest.h>

#include "import/tests/import_fixtures.h"
#include "import/tests/workbook_fixture.h"
#include "platform/host_fakes.h"

namespace orvia::import::test {
namespace {

class LuminaireResolutionTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteManufacturers(folder.Path(), {{12, 1234}, {27, 5}});
        WriteLuminaires(folder.Path(), "KVX-0012.xls", {{4, 56}, {5, 57}, {6, 58}});
        // The pair (120, 58) is in 1241 and in 1082: 1241 comes first.
        WriteLamps(folder.Path(), "KVX-1184.xls", {{1, 36, 18}});
        WriteLamps(folder.Path(), "KVX-1241.xls", {{3, 120, 58}});
        WriteLamps(folder.Path(), "KVX-1082.xls", {{9, 120, 58}, {2, 70, 35}});
    }

    // A room with one system per code triple.
    static PredecessorProject Project(const std::vector<PredecessorCodes>& codes) {
        PredecessorProject project;
        project.room.LampSystems.clear();
        for (const PredecessorCodes& c : codes) {
            project.room.LampSystems.emplace_back();
            project.codes.push_back(c);
        }
        return project;
    }

    Status Resolve(PredecessorProject& project) {
        return ResolveLuminaires(project, {folder.Path(), "KVX-"}, &log);
    }

    TempFolder folder;
    RecordingLogHost log;
};

TEST_F(LuminaireResolutionTest, CodesAndPairsToWorkbookAndRecordNumbers) {
    PredecessorProject project =
        Project({{12340057, 120, 58}, {12340057, 70, 35}, {12340056, 36, 18}, {12340057, 120, 58}});
    ASSERT_TRUE(Resolve(project).ok());
    struct Expected {
        int luminaireDb, luminaireRecord, lampDb, lampRecord;
    };
    const Expected expected[] = {{12, 5, 1241, 3}, {12, 5, 1082, 2}, {12, 4, 1184, 1}, {12, 5, 1241, 3}};
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const model::CLampSystem& s = project.room.LampSystems[k];
        EXPECT_EQ(s.LuminaireDatabase, expected[k].luminaireDb);
        EXPECT_EQ(s.LuminaireRecord, expected[k].luminaireRecord);
        EXPECT_EQ(s.LampDatabase, expected[k].lampDb);
        EXPECT_EQ(s.LampRecord, expected[k].lampRecord);
        EXPECT_EQ(s.LuminaireIndex, -1);
        EXPECT_EQ(s.LampIndex, -1);
    }
    // Only the workbook that is absent is noted; everything else was found.
    EXPECT_EQ(log.lines, std::vector<std::string>{"Nenalezeno Lamps$ v " + folder.Path() + "/KVX-1191.xls"});
}

TEST_F(LuminaireResolutionTest, MissesAreLoggedAndSkipped) {
    // 57 of maker 1234 is there; 99 is not; maker 5 has no workbook; maker
    // 0 (a code below 10000) is not in the manufacturers' workbook.
    // The first code twice: searched once, so logged once.
    PredecessorProject project = Project({{12340099, 1, 1}, {50057, 1, 1}, {57, 1, 1}, {12340099, 1, 1}});
    ASSERT_TRUE(Resolve(project).ok());
    const std::string& f = folder.Path();
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "Nenalezeno [DBF] = 0 v " + f + "/KVX-VYROBCI.xls",
                             "Nenalezeno [ČísloKvx] = 99 v " + f + "/KVX-0012.xls",
                             "Nenalezeno [ČísloKvx] = 57 v " + f + "/KVX-0027.xls",
                             "Nenalezeno [ČísloKvx] = 57 v " + f + "/KVX-0000.xls",
                             "Nenalezeno Lamps$ v " + f + "/KVX-1191.xls",
                         }));
    for (const model::CLampSystem& s : project.room.LampSystems) {
        EXPECT_EQ(s.LuminaireRecord, 0);
        EXPECT_EQ(s.LampDatabase, 0);  // a pair found nowhere: 0 and 0, not logged
        EXPECT_EQ(s.LampRecord, 0);
    }
    EXPECT_EQ(project.room.LampSystems[0].LuminaireDatabase, 12);
    EXPECT_EQ(project.room.LampSystems[1].LuminaireDatabase, 27);
}

TEST_F(LuminaireResolutionTest, TheManufacturersWorkbookIsRequired) {
    TempFolder empty;
    PredecessorProject project = Project({{12340057, 120, 58}});
    const Status status = ResolveLuminaires(project, {empty.Path(), "KVX-"}, &log);
    EXPECT_EQ(status.Message(), "Nelze otevřít soubor " + empty.Path() + "/KVX-VYROBCI.xls ! (existuje ?)");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(LuminaireResolutionTest, ARoomWithoutSystemsNeedsNothingFound) {
    PredecessorProject project = Project({});
    EXPECT_TRUE(Resolve(project).ok());
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace orvia::import::test
