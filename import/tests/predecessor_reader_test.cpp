// The predecessor's project file: every line to its place in the model,
// the axis rule, the isoline lines, the bounds and the header check.
#include "import/predecessor_reader.h"

#include <gtest/gtest.h>

#include "import/tests/import_fixtures.h"

namespace orvia::import::test {
namespace {

using model::CVector;

// Expects the read to succeed. The check is EXPECT because ASSERT cannot be used in a function
// that returns a value; after a failure the caller goes on with whatever the project holds.
PredecessorProject Read(const std::vector<std::string>& lines, const std::string& eol = "\r\n") {
    PredecessorProject project;
    const std::string bytes = JoinLines(lines, eol);
    const Status status = ReadPredecessorProject(bytes, "/data/p.inw", project);
    EXPECT_TRUE(status.ok()) << status.Message();
    return project;
}

// Returns the status unchecked, so it also serves the files at the end of the refusal test that
// must pass.
Status Refusal(const std::vector<std::string>& lines) {
    PredecessorProject project;
    return ReadPredecessorProject(JoinLines(lines), "/data/p.inw", project);
}

void ExpectVector(const CVector& v, double x, double y, double z) {
    EXPECT_NEAR(v.x, x, 1e-12);
    EXPECT_NEAR(v.y, y, 1e-12);
    EXPECT_NEAR(v.z, z, 1e-12);
}

TEST(PredecessorReader, ReadsTheRoomAndItsSettings) {
    // Both line ends must give the same room; a CR left on a line would show in the name.
    for (const char* eol : {"\r\n", "\n"}) {
        SCOPED_TRACE(eol[0] == '\r' ? "CR LF" : "LF");
        const model::CRoom room = Read(PredecessorLines(), eol).room;
        EXPECT_EQ(room.Name, "Kancelář 101");
        EXPECT_DOUBLE_EQ(room.Length, 10);
        EXPECT_DOUBLE_EQ(room.Width, 6);
        EXPECT_DOUBLE_EQ(room.Height, 3);
        EXPECT_DOUBLE_EQ(room.DelPom, 10);
        // The file has 500: this field is divided by 1000 like the lengths, while DelPom keeps its
        // 10.
        EXPECT_DOUBLE_EQ(room.Maxdel, 0.5);
        EXPECT_EQ(room.Numiter, 3);
        EXPECT_EQ(room.IndirectCalculation, 1);  // 5 is stored as 1
        EXPECT_EQ(room.CalcE, 1);
        EXPECT_EQ(room.CalcO, 1);
        EXPECT_EQ(room.CalcJ, 0);
        EXPECT_EQ(room.MaintenanceMethod, 2);
        // The line gives the ceiling first, the floor second and wall 4 last, unlike the version-4
        // room, where the floor follows the walls.
        EXPECT_DOUBLE_EQ(room.CeilingReflectance, 0.7);
        EXPECT_DOUBLE_EQ(room.FloorReflectance, 0.2);
        EXPECT_DOUBLE_EQ(room.WallReflectance4, 0.35);
        EXPECT_EQ(room.EnvironmentClass, 3);
        EXPECT_EQ(room.GlareLimitClass, 2);
        EXPECT_EQ(room.RoadSurfaceClass, 2);
        EXPECT_DOUBLE_EQ(room.UpwardFluxRatio, 45);
        EXPECT_DOUBLE_EQ(room.DirectMaintenanceFactor, 0.8);
        EXPECT_DOUBLE_EQ(room.LampSurvivalFactor, 0.9);
        EXPECT_DOUBLE_EQ(room.ReflectanceReduction, 0.85);
        EXPECT_EQ(room.LampReplacementInterval, 12000);
        EXPECT_EQ(room.CleaningInterval, 6);
        EXPECT_EQ(room.SurfaceRenewalInterval, 24);
        EXPECT_EQ(room.ResultsValid, 0);
        EXPECT_EQ(room.Modes.size(), 1u);  // the lighting modes stay as constructed
        // The isoline line "0 5 10  7.5": zero and the empty field are dropped.
        EXPECT_EQ(room.ViewSettings.IzoE, (std::vector<std::string>{"5", "10", "7.5"}));
        EXPECT_EQ(room.ViewSettings.IzoJ, (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(room.ViewSettings.IzoO, (std::vector<std::string>{"16", "19", "22"}));
    }
}

// Levels stay text, so "7.50" keeps its final zero. The negative number and the word are dropped,
// and so is 0.000001, which is above zero but too small to count.
TEST(PredecessorReader, IsolineLevelsKeepTheirText) {
    EXPECT_EQ(ReadIsolineLevels("7.50 0.000001 -3 abc 100"), (std::vector<std::string>{"7.50", "100"}));
    EXPECT_TRUE(ReadIsolineLevels("").empty());
}

// A field missing at the end of the line keeps what the constructor gave it, so the expected
// values come from a fresh CRoom instead of literal numbers.
TEST(PredecessorReader, SwitchAndTheLastAbsentValues) {
    auto lines = PredecessorLines();
    lines[2] = "1 2 3 10 500 3 0 0 0 0 0";  // field 11 = 0, the rest absent
    const model::CRoom room = Read(lines).room;
    EXPECT_EQ(room.IndirectCalculation, 0);
    EXPECT_EQ(room.CalcE, model::CRoom().CalcE);
    EXPECT_EQ(room.MaintenanceMethod, model::CRoom().MaintenanceMethod);
}

// The first axis in the order x, y, z with a nonzero count gives Count1 and Edge1, and the axis
// right after it gives Count2 and Edge2. "0 10 5" thus yields 10 along y, 5 along z and 10 * 5 =
// 50 points. In "8 0 4" the axis after x is y with 0, so Count2 is 0, the 4 along z is not used,
// Edge2 keeps its default and there are no points.
TEST(PredecessorReader, TaskAreaByTheAxisRule) {
    struct Case {
        const char* counts;
        const char* sizes;
        int count1, count2;
        CVector edge1, edge2;
        std::size_t points;
    };
    // An edge no axis sets keeps its default, scaled like the others.
    const Case cases[] = {
        {"20 12 0", "500 500 0", 20, 12, {0.5, 0, 0}, {0, 0.5, 0}, 240},
        {"0 10 5", "0 300 200", 10, 5, {0, 0.3, 0}, {0, 0, 0.2}, 50},
        {"8 0 4", "250 0 100", 8, 0, {0.25, 0, 0}, {0, 0.001, 0}, 0},
        {"0 0 3", "0 0 400", 3, 0, {0, 0, 0.4}, {0, 0.001, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counts);
        auto lines = PredecessorLines();
        lines[15] = c.counts;
        lines[16] = c.sizes;
        const model::CRoom room = Read(lines).room;
        ASSERT_EQ(room.WorkSystems.size(), 1u);
        const model::CWorkSystem& area = room.WorkSystems[0];
        EXPECT_EQ(area.Name, "Pracovní rovina");
        ExpectVector(area.Origin, 0, 0, 0.85);
        EXPECT_EQ(area.Count1, c.count1);
        EXPECT_EQ(area.Count2, c.count2);
        ExpectVector(area.Edge1, c.edge1.x, c.edge1.y, c.edge1.z);
        ExpectVector(area.Edge2, c.edge2.x, c.edge2.y, c.edge2.z);
        EXPECT_EQ(area.Points.size(), c.points);
        ExpectVector(area.Normal, 0, 0, 1);
        ExpectVector(area.ViewDirection, 0, 1, 0);
        EXPECT_EQ(area.NormalFromEdges, 1);
    }
}

// Luminaire k stands at the first position plus (k / 3) times Spacing1 plus (k % 3) times
// Spacing2, so the second count runs fastest. For k = 4 that is one step of each: (1 + 2, 1 + 1.5,
// 2.8) = (3, 2.5, 2.8). The order matters because the luminaires are compared by index.
TEST(PredecessorReader, LuminaireArrayInRowOrder) {
    const PredecessorProject project = Read(PredecessorLines());
    ASSERT_EQ(project.room.LampSystems.size(), 1u);
    const model::CLampSystem& s = project.room.LampSystems[0];
    EXPECT_EQ(s.Name, "Řada A");
    EXPECT_EQ(s.Count1, 2);
    EXPECT_EQ(s.Count2, 3);
    EXPECT_DOUBLE_EQ(s.Rotation, 90);
    EXPECT_EQ(s.GeneralOrientation, 1);
    EXPECT_EQ(s.LuminaireCount, 6);
    EXPECT_EQ(s.Excluded, 0);
    EXPECT_DOUBLE_EQ(s.Tilt, 15);
    EXPECT_EQ(s.GeneralSpacing, 0);
    EXPECT_EQ(s.Irregular, 0);
    ExpectVector(s.Spacing1, 2, 0, 0);
    ExpectVector(s.Spacing2, 0, 1.5, 0);
    const double expected[6][3] = {{1, 1, 2.8}, {1, 2.5, 2.8}, {1, 4, 2.8}, {3, 1, 2.8}, {3, 2.5, 2.8}, {3, 4, 2.8}};
    ASSERT_EQ(s.Luminaires.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        ExpectVector(s.Luminaires[k].Position, expected[k][0], expected[k][1], expected[k][2]);
        ExpectVector(s.Luminaires[k].OpticalAxis, 0, 0, -1);
        ExpectVector(s.Luminaires[k].C0Axis, 1, 0, 0);
        EXPECT_EQ(s.Luminaires[k].ModeFactors, std::vector<double>{1.0});
    }
    // Entry k of codes belongs to lamp system k. The reader just hands these numbers over;
    // ResolveLuminaires looks them up in the workbooks later.
    ASSERT_EQ(project.codes.size(), 1u);
    EXPECT_EQ(project.codes[0].luminaire, 12340057);
    EXPECT_EQ(project.codes[0].source, 120);
    EXPECT_EQ(project.codes[0].power, 58);
    EXPECT_EQ(s.LuminaireIndex, -1);
}

// Values are assigned from the left, so "45 0 2 1" still sets Excluded from its fourth value and
// leaves Tilt at 0. An empty name is a line like any other: it is used up, and the lines after it
// keep their roles, as the reflectance shows.
TEST(PredecessorReader, ShortLinesKeepDefaults) {
    auto lines = PredecessorLines();
    lines[kPredecessorLampBlock + 2] = "45 0 2 1";  // four values: no tilt
    lines[kPredecessorObstacleBlock + 7] = "0.6";   // no exclusion flag
    lines[kPredecessorObstacleBlock] = "";          // an empty name
    const PredecessorProject project = Read(lines);
    EXPECT_DOUBLE_EQ(project.room.LampSystems[0].Tilt, 0);
    EXPECT_EQ(project.room.LampSystems[0].Excluded, 1);
    const model::CXSystem& x = project.room.XSystems[0];
    EXPECT_EQ(x.Name, "");
    EXPECT_DOUBLE_EQ(x.Reflectance, 0.6);
    EXPECT_EQ(x.Excluded, 0);
}

TEST(PredecessorReader, ObstacleSystem) {
    // The copy is needed: at() gives a reference into the project returned by Read, which is gone
    // after this statement.
    const model::CXSystem x = Read(PredecessorLines()).room.XSystems.at(0);
    EXPECT_EQ(x.Name, "Skříň");
    ExpectVector(x.Origin, 0.5, 0.2, 0);
    EXPECT_EQ(x.Count1, 2);
    EXPECT_EQ(x.Count2, 1);
    ExpectVector(x.Spacing1, 1, 0, 0);
    ExpectVector(x.Spacing2, 0, 0, 0);
    ExpectVector(x.LengthVector, 0.8, 0, 0);
    ExpectVector(x.WidthVector, 0, 0.4, 0);
    ExpectVector(x.HeightVector, 0, 0, 1.8);
    EXPECT_DOUBLE_EQ(x.Reflectance, 0.4);
    EXPECT_EQ(x.Excluded, 1);
    EXPECT_EQ(x.GeneralSpacing, 1);
    EXPECT_EQ(x.Colour, 0xFFFFFFu);
}

TEST(PredecessorReader, NoSystems) {
    auto lines = PredecessorLines();
    // The two edits belong together: with the counts left at "1 1", cutting off the blocks would
    // make a file that ends too early, which is refused.
    lines[12] = "0 0";
    lines.resize(kPredecessorLampBlock);
    const model::CRoom room = Read(lines).room;
    EXPECT_TRUE(room.LampSystems.empty());
    EXPECT_TRUE(room.XSystems.empty());
    EXPECT_EQ(room.WorkSystems.size(), 1u);
}

// A wrong header gets the message that the file is not of this format; an empty file, one cut
// short or one with impossible counts gets the read error. Too many luminaires have a message of
// their own, naming system and room. Texts are compared whole, so rewording one in the reader
// fails here.
TEST(PredecessorReader, RefusesWithTheTextsOfTheFormat) {
    const std::string notOurs = "Soubor /data/p.inw není souborem Orvia 5.x !";
    const std::string readError = "Chyba při čtení ze souboru /data/p.inw !";
    auto header = [](const char* first, const char* second) {
        auto lines = PredecessorLines();
        lines[0] = first;
        lines[1] = second;
        return lines;
    };
    auto edited = [](std::size_t line, const char* text) {
        auto lines = PredecessorLines();
        lines[line] = text;
        return lines;
    };
    auto cut = [](std::size_t count) {
        auto lines = PredecessorLines();
        lines.resize(count);
        return lines;
    };
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string message;
    };
    // Two limits apply to a grid. A count of 1024 along one axis is refused by itself, while 101
    // and 100 both pass that check and fail on their product, 10100, which is above 10000. The
    // huge and negative counts must be refused too, instead of being used as sizes.
    const Case cases[] = {
        {"lower case", header("@kvx", "@"), notOurs},
        {"leading blank", header(" @KVX", "@"), notOurs},
        {"second line", header("@KVX", "KVX"), notOurs},
        {"empty file", {}, readError},
        {"ends in the task area", cut(16), readError},
        {"ends in the obstacle block", cut(kPredecessorObstacleBlock + 3), readError},
        {"more blocks than lines", edited(12, "1000000 2"), readError},
        {"negative block count", edited(12, "-1 0"), readError},
        {"1024 task-area points along x", edited(15, "1024 12 0"), readError},
        {"1024 rows", edited(kPredecessorLampBlock + 4, "1024 1 0"), readError},
        {"negative columns", edited(kPredecessorLampBlock + 4, "2 -3 0"), readError},
        // 101 x 100 luminaires: more than a system may hold (100 x 100 reads below).
        {"10 100 luminaires in one system", edited(kPredecessorLampBlock + 4, "101 100 0"),
         "Soubor /data/p.inw je poškozen: soustava \"Řada A\" místnosti \"Kancelář 101\" má 10100 svítidel, "
         "program dovoluje nejvýše 10000."},
        {"huge obstacle count", edited(kPredecessorObstacleBlock + 2, "5 2000000000 0"), readError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Refusal(c.lines).Message(), c.message);
    }
    // "@KVX" passes whatever follows it.
    EXPECT_TRUE(Refusal(header("@KVXanything", "@")).ok());
    // Exactly 10000 luminaires, the largest number allowed.
    EXPECT_TRUE(Refusal(edited(kPredecessorLampBlock + 4, "100 100 0")).ok());
}

TEST(PredecessorReader, LongLinesContinueOnTheNextLine) {
    auto lines = PredecessorLines();
    // 520 characters: the first 510 are the name, the rest the size line.
    lines[6] = std::string(510, 'a') + "10000 ";
    // What follows the 510th character takes the place of the size line, so the fixture's own one
    // has to go, or it would be read as the reflectances. The remainder holds the single number
    // 10000: Length becomes 10 and Width keeps its default.
    lines.erase(lines.begin() + 7);
    const model::CRoom room = Read(lines).room;
    EXPECT_EQ(room.Name, std::string(510, 'a'));
    EXPECT_DOUBLE_EQ(room.Length, 10);
    EXPECT_DOUBLE_EQ(room.Width, model::CRoom().Width);
}

}  // namespace
}  // namespace orvia::import::test
