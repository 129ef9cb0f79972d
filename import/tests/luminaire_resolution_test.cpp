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
        WriteLuminaires(folder.Path(), "KVX-0012.xls", {{4, 56, ""}, {5, 57, "12-7"}, {6, 58, ""}});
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
    // Only the workbook that is absent is noted, by its name; everything else was found.
    EXPECT_EQ(log.lines, std::vector<std::string>{"V datové složce chybí sešity světelných zdrojů KVX-1191.xls: "
                                                  "svítidla dostanou svůj vlastní světelný zdroj."});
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
                             "V datové složce chybí sešity světelných zdrojů KVX-1191.xls: "
                             "svítidla dostanou svůj vlastní světelný zdroj.",
                         }));
    for (const model::CLampSystem& s : project.room.LampSystems) {
        EXPECT_EQ(s.LuminaireRecord, 0);
        EXPECT_EQ(s.LampDatabase, 0);  // no pair and no luminaire found: 0 and 0, not logged
        EXPECT_EQ(s.LampRecord, 0);
    }
    EXPECT_EQ(project.room.LampSystems[0].LuminaireDatabase, 12);
    EXPECT_EQ(project.room.LampSystems[1].LuminaireDatabase, 27);
}

// The pair is in none of the light-source workbooks, or there are none at
// all: the luminaire's own light source stands in when its row names one.
TEST_F(LuminaireResolutionTest, ALightSourceNotFoundIsTheLuminairesOwn) {
    struct Case {
        const char* name;
        bool lampWorkbooks;
        PredecessorCodes codes;
        int lampDb, lampRecord;
        const char* missing;  // the workbooks searched and not there, in one line
    };
    const Case cases[] = {
        {"pair found nowhere", true, {12340057, 999, 1}, 12, 7, "KVX-1184.xls, KVX-1191.xls, KVX-1082.xls"},
        {"pair found wins", true, {12340057, 120, 58}, 1241, 3, "KVX-1184.xls"},
        {"luminaire without a source", true, {12340056, 999, 1}, 0, 0, "KVX-1184.xls, KVX-1191.xls, KVX-1082.xls"},
        {"no light-source workbooks", false, {12340057, 120, 58}, 12, 7,
         "KVX-1184.xls, KVX-1241.xls, KVX-1191.xls, KVX-1082.xls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        WriteManufacturers(data.Path(), {{12, 1234}});
        WriteLuminaires(data.Path(), "KVX-0012.xls", {{4, 56, ""}, {5, 57, "12-7"}});
        if (c.lampWorkbooks) WriteLamps(data.Path(), "KVX-1241.xls", {{3, 120, 58}});
        PredecessorProject project = Project({c.codes});
        RecordingLogHost lines;
        ASSERT_TRUE(ResolveLuminaires(project, {data.Path(), "KVX-"}, &lines).ok());
        EXPECT_EQ(project.room.LampSystems[0].LampDatabase, c.lampDb);
        EXPECT_EQ(project.room.LampSystems[0].LampRecord, c.lampRecord);
        EXPECT_EQ(lines.lines, std::vector<std::string>{"V datové složce chybí sešity světelných zdrojů " +
                                                        std::string(c.missing) +
                                                        ": svítidla dostanou svůj vlastní světelný zdroj."});
    }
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
