// The daylight program's version-3 input: the room, the counted blocks,
// the obstacle systems and the task area with y before x.
#include "import/belvan3_reader.h"

#include <gtest/gtest.h>

#include "import/tests/import_fixtures.h"

namespace orvia::import::test {
namespace {

using model::CVector;

// The tolerance absorbs rounding from the conversion of millimetres to metres.
void ExpectVector(const CVector& v, double x, double y, double z) {
    EXPECT_NEAR(v.x, x, 1e-12);
    EXPECT_NEAR(v.y, y, 1e-12);
    EXPECT_NEAR(v.z, z, 1e-12);
}

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
// After a failed read the test goes on with whatever the room holds, so callers assert sizes
// before they index.
model::CRoom Read(const std::vector<std::string>& lines) {
    model::CRoom room;
    const Status status = ReadBelvanV3Room(JoinLines(lines, "\n"), "/data/b.inw", room);
    EXPECT_TRUE(status.ok()) << status.Message();
    return room;
}

TEST(BelvanV3Reader, SkipsTheCountedBlocksAndReadsTheRoom) {
    const model::CRoom room = Read(BelvanV3Lines());
    EXPECT_EQ(room.Name, "Učebna 12");
    EXPECT_DOUBLE_EQ(room.Length, 8);
    EXPECT_DOUBLE_EQ(room.Width, 6);
    EXPECT_DOUBLE_EQ(room.Height, 3.2);
    EXPECT_DOUBLE_EQ(room.FloorReflectance, 0.2);
    EXPECT_DOUBLE_EQ(room.WallReflectance1, 0.5);
    // A block takes nine lines, so the first two counts give (2 + 1) * 9 = 27. The first and last
    // names show that the skip neither stops short nor runs into the obstacles.
    EXPECT_DOUBLE_EQ(room.WallReflectance4, 0.35);
    // "2 1 3 0 0": 27 lines skipped, then exactly the three obstacle blocks.
    ASSERT_EQ(room.XSystems.size(), 3u);
    EXPECT_EQ(room.XSystems[0].Name, "Sloup 1");
    EXPECT_EQ(room.XSystems[2].Name, "Sloup 3");
    // The default luminaire system of a new room stays; no luminaire data.
    ASSERT_EQ(room.LampSystems.size(), 1u);
    EXPECT_EQ(room.LampSystems[0], model::CLampSystem());
    EXPECT_EQ(room.ResultsValid, 0);
}

TEST(BelvanV3Reader, ObstacleSpacingsByTheAxisRule) {
    // Spacings 0 400 600 with counts 5 7 2 (the fixture's blocks).
    const model::CRoom room = Read(BelvanV3Lines());  // kept: x refers into it
    const model::CXSystem& x = room.XSystems[0];
    // The x spacing is 0, so x drops out together with its count 5. The y spacing 400 becomes
    // Spacing1 with count 7, and the z spacing 600 becomes Spacing2 with count 2.
    ExpectVector(x.Origin, 1, 2, 0);
    ExpectVector(x.Spacing1, 0, 0.4, 0);
    EXPECT_EQ(x.Count1, 7);
    ExpectVector(x.Spacing2, 0, 0, 0.6);
    EXPECT_EQ(x.Count2, 2);
    ExpectVector(x.HeightVector, 0, 0, 3.2);
    EXPECT_EQ(x.Excluded, 1);
    EXPECT_DOUBLE_EQ(x.Reflectance, 0.3);
    EXPECT_EQ(x.GeneralSpacing, 1);

    // Spacings 1000 0 500: only the x vector, with the x count.
    auto lines = BelvanV3Lines();
    // With y at 0, the z spacing of 500 leaves no trace: Spacing2 stays zero and Count2 keeps the
    // value of a new system.
    lines[kBelvanV3FirstObstacle + 2] = "1000 0 500";
    const model::CRoom onlyRoom = Read(lines);  // kept: only refers into it
    const model::CXSystem& only = onlyRoom.XSystems[0];
    ExpectVector(only.Spacing1, 1, 0, 0);
    EXPECT_EQ(only.Count1, 5);
    ExpectVector(only.Spacing2, 0, 0, 0);
    EXPECT_EQ(only.Count2, model::CXSystem().Count2);
}

TEST(BelvanV3Reader, TaskAreaTakesYBeforeX) {
    const model::CRoom room = Read(BelvanV3Lines());
    ASSERT_EQ(room.WorkSystems.size(), 1u);
    const model::CWorkSystem& area = room.WorkSystems[0];
    EXPECT_EQ(area.Name, "Lavice");
    ExpectVector(area.Origin, 0.1, 0.2, 0.75);
    // The first edge runs along y with count 4 and the second along x with count 6. Swapped axes
    // would still give 4 * 6 = 24 points, so the edges and counts are what prove the order.
    ExpectVector(area.Edge1, 0, 0.5, 0);
    ExpectVector(area.Edge2, 0.25, 0, 0);
    EXPECT_EQ(area.Count1, 4);
    EXPECT_EQ(area.Count2, 6);
    EXPECT_EQ(area.Points.size(), 24u);
    ExpectVector(area.Normal, 0, 0, 1);

    auto lines = BelvanV3Lines();
    // The seventh line from the end holds the area's name. A blank one is no error and gives the
    // default name.
    lines[lines.size() - 7] = "";
    EXPECT_EQ(Read(lines).WorkSystems[0].Name, "Místa zrakového úkolu");
}

TEST(BelvanV3Reader, BlocksOfTheFourthKindAreSkippedToo) {
    auto lines = BelvanV3Lines();
    lines[7] = "0 0 0 1 0";
    // The blocks start at index 10. Of their 54 lines, 27 belong to the first two kinds and 27 to
    // the obstacles, so erasing 45 leaves one block of nine. If the fourth count were ignored, the
    // reader would take that block for the task area.
    lines.erase(lines.begin() + 10, lines.begin() + 10 + 27 + 18);  // nine lines stay: the C block
    const model::CRoom room = Read(lines);
    EXPECT_TRUE(room.XSystems.empty());
    EXPECT_EQ(room.WorkSystems.at(0).Name, "Lavice");
}

// A wrong first or second line gives the "not ours" text; the failures after that give the read
// error.
TEST(BelvanV3Reader, Refusals) {
    const std::string notOurs = "Soubor nevypadá jako Belvan 3.x vstupní !";
    const std::string readError = "Chyba při čtení ze souboru /data/b.inw !";
    auto edited = [](std::size_t line, const char* text) {
        auto lines = BelvanV3Lines();
        lines[line] = text;
        return lines;
    };
    auto cut = [](std::size_t count) {
        auto lines = BelvanV3Lines();
        lines.resize(count);
        return lines;
    };
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string message;
    };
    // An empty input is a read error, since there is no line to compare. The cut at 20 falls
    // inside the skipped lines, which run from index 10 to 36. The area of 4 x 1024 has only 4096
    // points, so it is the count per direction that is refused, not the size of the grid.
    const Case cases[] = {
        {"lower case", edited(0, "@blv"), notOurs},
        {"other program", edited(0, "@KVX"), notOurs},
        {"second line", edited(1, "BLV"), notOurs},
        {"empty", {}, readError},
        {"ends before the normal", cut(BelvanV3Lines().size() - 1), readError},
        {"ends in the skipped blocks", cut(20), readError},
        {"counts beyond the file", edited(7, "2 1 30000000 0 0"), readError},
        {"negative count", edited(7, "2 -1 3 0 0"), readError},
        {"task area of 4 x 1024", edited(BelvanV3Lines().size() - 4, "4 1024"), readError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new room for each case keeps one refusal from affecting the next.
        model::CRoom room;
        EXPECT_EQ(ReadBelvanV3Room(JoinLines(c.lines), "/data/b.inw", room).Message(), c.message);
    }
}

}  // namespace
}  // namespace orvia::import::test
