// The daylight program's version-4 archives: the version-gated read orders,
// the header's settings, and the conversion of rooms, obstacles and planes.
#include "import/belvan4_reader.h"

#include <gtest/gtest.h>

#include "import/belvan_archive.h"
#include "import/tests/import_fixtures.h"
#include "platform/format.h"

namespace orvia::import::test {
namespace {

using model::CVector;

// Passes default view settings, so a test that needs others calls the reader itself. A failed read
// is reported but the project is still returned, which is why callers assert sizes or index with
// at().
BelvanProject Read(const std::vector<std::uint8_t>& bytes) {
    BelvanProject project;
    const Status status = ReadBelvanV4Project(bytes, "/data/p.blv", model::CViewSettings(), project);
    EXPECT_TRUE(status.ok()) << status.Message();
    return project;
}

// Wraps the room as one building with one room; the rest of the project keeps the description's
// defaults.
BelvanProjectDesc OneRoom(BelvanRoomDesc room) {
    BelvanProjectDesc desc;
    desc.buildings = {{std::move(room)}};
    return desc;
}

// Assembled by hand from the format's tables, not by our writer: a
// version-3999 project of one building with one room "R1" (number 7,
// 10 x 6 x 3 m) holding one plane "P" of 1 x 1 point.
const char* const kHandMadeProject = R"(
9F 0F 00 00                          # version 3999 (no item 2)
00*32                                # item 3
01 00 00 00  00 00 00 00  01 00 00 00  00 00 00 00   # Headpage Headprogram Roomdim Roomro
01 00 00 00                          # Work
FF FF FF FF                          # ignored
00 00 00 00                          # X
00*4                                 # ignored
01 00 00 00  00 00 00 00             # Point Graph
64 00 00 00  14 00 00 00  14 00 00 00  0A 00 00 00  0A 00 00 00   # OutScale, margins 20 20 10 10
05 4E 6F 76 E1 6B                    # "Novák" (Windows-1250)
FF FE FF 06 53 00 76 00 1B 01 74 00 6C 00 6F 00   # "Světlo" (UTF-16)
19 00 00 00                          # DxfScale 25
00*68                                # item 15
00 00 00 00 00 00 00 40              # DelPom 2.0
04 00 00 00                          # Numiter 4
00*16                                # item 18
01 00 00 00                          # Unitmm 1
00*64                                # item 20
01 00 00 00                          # one building
01 42  01 00 00 00  01 00 00 00  00*16  00*20   # "B", 2 integers, 2 doubles, 5 integers
01 00 00 00                          # one room
02 52 31  07 00 00 00                # "R1", number 7
00 00 00 00 00 00 24 40  00 00 00 00 00 00 18 40  00 00 00 00 00 00 08 40   # length 10, width 6, height 3
00*36  01 00 00 00  00*8  00*16      # parameters, switch, double, integers 4 5 6 8
66 66 66 66 66 66 E6 3F              # ceiling 0.7
00 00 00 00 00 00 E0 3F  00 00 00 00 00 00 E0 3F  00 00 00 00 00 00 E0 3F  00 00 00 00 00 00 E0 3F
00 00 00 00 00 00 D0 3F  00*8        # floor 0.25, seventh
00*4  00*4  03 00 00 00              # integer 3, integer 1, environment class 3
00 00 00 00                          # second plane list
01 00 00 00                          # one calculation plane
01 50  01 00 00 00  01 00 00 00      # "P", 1 x 1
00 00 00 00 00 00 E0 3F  70 00 00 00  00 00 00 00  01 00 00 00   # reflectance 0.5, code 112, excluded, normal from edges
06 00 00 00  FF FF FF FF             # plane integers 6, -1
00 00 00 00 00 00 F0 3F  00 00 00 00 00 00 00 40  00 00 00 00 00 00 08 40   # results 1 2 3
01 00 00 00                          # one point
00 00 00 00  00 00 00 00 00 00 D0 3F  00 00 00 00 00 00 E0 3F  00 00 00 00 00 00 F0 3F   # 0, 0.25, 0.5, 1
00*16 33 33 33 33 33 33 EB 3F        # origin (0, 0, 0.85)
00 00 00 00 00 00 F0 3F 00*16        # first edge (1, 0, 0)
00*8 00 00 00 00 00 00 F0 3F 00*8    # second edge (0, 1, 0)
00 00 00 00 00 00 F0 3F 00*16        # viewing direction
00*16 00 00 00 00 00 00 F0 3F        # normal (0, 0, 1)
00*4  00*4  00*4                     # window lists, obstacles
01 00 01 35  00 00  00 00            # level lists: {"5"}, {}, {}
00*24                                # origin
00*144                               # the building's six vectors
00 00 00 00                          # no trailing planes
)";

// The other tests write with the fixtures' writer, where an error shared by writer and reader
// would cancel out. The bytes fixed by hand here would expose it.
TEST(BelvanV4Reader, ReadsAHandMadeArchive) {
    const BelvanProject project = Read(HexBytes(kHandMadeProject));
    const BelvanHeaderSettings& h = project.Header;
    // The bytes 9F 0F 00 00 are little-endian: 0x0F9F = 15 * 256 + 159 = 3999.
    EXPECT_EQ(project.Version, 3999);
    // The alternating 1 and 0 reveal a shift by one field. Between Work and X the archive holds an
    // ignored FF FF FF FF, which would appear as PrintX = -1 if it were not skipped.
    EXPECT_EQ((std::vector<int>{h.PrintHeadpage, h.PrintHeadprogram, h.PrintRoomdim, h.PrintRoomro, h.PrintWork,
                                h.PrintX, h.PrintPoint, h.PrintGraph}),
              (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));
    // In the bytes 0x64 is 100, 0x14 is 20 and 0x0A is 10. Left and top share one value and right
    // and bottom another, so a swap within a pair would not be noticed here.
    EXPECT_EQ((std::vector<int>{h.OutScale, h.LeftMargin, h.TopMargin, h.RightMargin, h.BottomMargin}),
              (std::vector<int>{100, 20, 20, 10, 10}));
    // The two strings cover both encodings. The first has a length byte 05 and one byte per
    // character, with E1 for "á". The second begins FF FE FF 06 and has six two-byte characters,
    // with 1B 01 for "ě". Both must come out as UTF-8.
    EXPECT_EQ(h.Projektant, "Novák");
    EXPECT_EQ(h.Company, "Světlo");
    EXPECT_EQ(h.DxfScale, 25);
    // Version 3999 has no item 2, and its absence must show as an empty optional rather than as
    // empty texts.
    EXPECT_FALSE(h.Texts.has_value());
    EXPECT_EQ(h.Unitmm, 1);

    ASSERT_EQ(project.Rooms.size(), 1u);
    const model::CRoom& room = project.Rooms[0];
    EXPECT_EQ(room.Name, "R1");
    // The archive stores the number as an integer, while the room keeps it as text.
    EXPECT_EQ(room.RoomNumber, "7");
    EXPECT_DOUBLE_EQ(room.Length, 10);
    EXPECT_DOUBLE_EQ(room.Width, 6);
    EXPECT_DOUBLE_EQ(room.Height, 3);
    EXPECT_DOUBLE_EQ(room.CeilingReflectance, 0.7);
    EXPECT_DOUBLE_EQ(room.WallReflectance3, 0.5);
    EXPECT_DOUBLE_EQ(room.FloorReflectance, 0.25);
    EXPECT_EQ(room.EnvironmentClass, 3);
    // DelPom and Numiter stand once in the project's header and are copied into the room.
    EXPECT_DOUBLE_EQ(room.DelPom, 2);
    EXPECT_EQ(room.Numiter, 4);
    EXPECT_EQ(room.ViewSettings.HasDaylight, 1);
    EXPECT_EQ(room.ResultsValid, 1);
    ASSERT_EQ(room.WorkSystems.size(), 1u);
    const model::CWorkSystem& area = room.WorkSystems[0];
    EXPECT_EQ(area.Name, "P");
    EXPECT_EQ(area.Count1, 1);
    EXPECT_DOUBLE_EQ(area.Origin.z, 0.85);
    EXPECT_EQ(area.Normal, (CVector{0, 0, 1}));
    EXPECT_EQ(area.SurfaceKind, 6);
    // The plane's second integer is stored as -1, yet the area must come out with 1, so the stored
    // value is not taken as it stands.
    EXPECT_EQ(area.ObstacleIndex, 1);
    // The plane's three results 1, 2 and 3 are minimum, mean and maximum in that order, and they
    // go to index 14 of the three arrays.
    EXPECT_DOUBLE_EQ(area.MinValues[14], 1);
    EXPECT_DOUBLE_EQ(area.MeanValues[14], 2);
    EXPECT_DOUBLE_EQ(area.MaxValues[14], 3);
    ASSERT_EQ(area.Points.size(), 1u);
    // The factor is the sum of the point's first two doubles, 0.25 + 0.5 = 0.75. The third double,
    // 1, must stay out, or the result would be 1.75.
    EXPECT_DOUBLE_EQ(area.Points[0].DaylightFactor, 0.75);
}

// Each version reads exactly what it wrote: the gates decide which fields
// are present, so any gate in the wrong place misreads the rest.
TEST(BelvanV4Reader, VersionGatesOfTheRoomAndObstacle) {
    // One plane and one obstacle are enough to pass through the gates inside the nested objects as
    // well as those of the room.
    BelvanRoomDesc desc;
    desc.planes = {BelvanPlaneDesc{}};
    desc.obstacles = {BelvanObstacleDesc{}};
    for (const std::int32_t version : {3999, 4000, 4001, 4002}) {
        SCOPED_TRACE(version);
        const auto bytes = WriteBelvanRoom(desc, version);
        ArchiveReader reader(bytes);
        // The archive wrapper carries the version, so the same number must be used for writing and
        // reading.
        BelvanArchive ar(reader, version);
        CBelvanRoom room;
        room.Read(ar);
        // The two checks catch opposite errors: a field read too early runs past the end and fails
        // Ok, while a field left unread leaves bytes behind and fails AtEnd.
        ASSERT_TRUE(reader.Ok());
        EXPECT_TRUE(reader.AtEnd());
        // The vector arrives with 4000, the late integers with 4001 and the colours with 4002.
        // Below its gate a member must keep its default: the zero vector, 0 or white.
        EXPECT_EQ(room.Vector1, version >= 4000 ? CVector(1, 1, 1) : CVector());
        EXPECT_EQ(room.Colours[0], version >= 4002 ? kWrittenColour : kWhite);
        EXPECT_EQ(room.LateInt, version >= 4001 ? 5 : 0);
        // The plane's 99 differs from the room's 5, so the two late integers cannot be mistaken
        // for each other.
        EXPECT_EQ(room.Planes.at(0).LateInt, version >= 4001 ? 99 : 0);
        EXPECT_EQ(room.Obstacles.at(0).Colour, version >= 4002 ? kWrittenColour : kWhite);
        // The level lists have no gate, and since they must read the same in the four versions
        // they also show that the fields before them were consumed correctly.
        EXPECT_EQ(room.Levels1, (std::vector<std::string>{"0.5", "1.0", "2.0"}));
        EXPECT_EQ(room.Levels3, (std::vector<std::string>{"1.5"}));
    }
}

TEST(BelvanV4Reader, HeaderSettingsByVersion) {
    BelvanProjectDesc desc;
    // In Windows-1250 "ý" is one byte, so the length is 300 = 0x012C, too large for a single
    // length byte. In UTF-8 the same text has 301 bytes, so a length taken before the conversion
    // would be wrong.
    desc.designer = std::string(299, 'x') + "ý";  // 300 characters: the prefix FF 2C 01
    const BelvanProject newest = Read(WriteBelvanProject(desc));
    // Reading through an empty optional is undefined, so the test must stop here if the texts are
    // missing.
    ASSERT_TRUE(newest.Header.Texts.has_value());
    EXPECT_EQ(newest.Header.Texts->BuildingName, "Škola");
    EXPECT_EQ(newest.Header.Texts->ProjectDate, "1. 2. 2003");
    EXPECT_EQ(newest.Header.Texts->ProjectName, "Přístavba");
    EXPECT_EQ(newest.Header.Texts->SaveBeforeCalc, 0);
    EXPECT_EQ(newest.Header.Projektant, std::string(299, 'x') + "ý");
    EXPECT_EQ(newest.Header.DxfScale, 75);
    EXPECT_EQ(newest.Header.BottomMargin, 14);
    EXPECT_DOUBLE_EQ(newest.Header.DelPom, 7.5);
    // The description still holds the texts, but version 4000 has no place for them. The optional
    // must then be empty, which makes ApplyHeader leave the document's own texts alone.
    desc.version = 4000;
    EXPECT_FALSE(Read(WriteBelvanProject(desc)).Header.Texts.has_value());
}

TEST(BelvanV4Reader, RoomsOfAllBuildingsInOrder) {
    BelvanProjectDesc desc;
    for (const int count : {3, 2}) {
        std::vector<BelvanRoomDesc> rooms(count);
        for (int k = 0; k < count; ++k) {
            // The building is appended only after this loop, so size() + 1 is the number of the
            // one being filled: 1 in the first pass, 2 in the second.
            rooms[k].name = "Budova " + std::to_string(desc.buildings.size() + 1) + " místnost " + std::to_string(k + 1);
            // Numbers start again at 100 in each building, so they repeat across the project and
            // cannot identify a room.
            rooms[k].number = 100 + k;
            // The window has no counterpart in the rooms compared below, but its bytes must be
            // consumed exactly or the obstacle and the next room would be misread.
            rooms[k].windows = 1;
            rooms[k].obstacles = {BelvanObstacleDesc{}};
        }
        desc.buildings.push_back(rooms);
    }
    const BelvanProject project = Read(WriteBelvanProject(desc));
    const std::vector<std::string> names = {"Budova 1 místnost 1", "Budova 1 místnost 2", "Budova 1 místnost 3",
                                            "Budova 2 místnost 1", "Budova 2 místnost 2"};
    ASSERT_EQ(project.Rooms.size(), names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
        SCOPED_TRACE(k);
        const model::CRoom& room = project.Rooms[k];
        EXPECT_EQ(room.Name, names[k]);
        // The header's single value must reach the rooms of both buildings, not just the first.
        EXPECT_DOUBLE_EQ(room.DelPom, 7.5);
        EXPECT_EQ(room.Numiter, 5);
        // No planes: no task areas; the new room's luminaire system stays.
        EXPECT_TRUE(room.WorkSystems.empty());
        EXPECT_EQ(room.LampSystems.size(), 1u);
        ASSERT_EQ(room.XSystems.size(), 1u);
        const model::CXSystem& x = room.XSystems[0];
        EXPECT_EQ(x.Name, "Sloup");
        EXPECT_EQ(x.Count1, 2);
        EXPECT_DOUBLE_EQ(x.Transmittance, 0.1);
        EXPECT_EQ(x.Origin, (CVector{1, 2, 0}));
        EXPECT_EQ(x.Spacing1, (CVector{2, 0, 0}));
        EXPECT_EQ(x.Colour, 0xFFFFFFu);  // the file's colour is not taken
    }
    // Index 4 is the second room of the second building, so k = 1 and the number is 100 + 1.
    EXPECT_EQ(project.Rooms[4].RoomNumber, "101");
}

TEST(BelvanV4Reader, PlaneWithDaylightFactors) {
    BelvanPlaneDesc plane;
    plane.count1 = 10;
    plane.count2 = 12;
    // The first component differs from point to point, so a grid filled in another order fails.
    // The last point, k = 119, gives 1.19 + 0.5 = 1.69.
    for (int k = 0; k < 120; ++k) plane.points.emplace_back(0.01 * k, 0.5);
    BelvanRoomDesc room;
    room.planes = {plane};
    model::CViewSettings reference;
    // A marked value shows that the area starts from the settings passed in, not from newly built
    // defaults. This is why the test bypasses Read.
    reference.LimitE = 321;
    BelvanProject project;
    ASSERT_TRUE(ReadBelvanV4Project(WriteBelvanProject(OneRoom(room)), "/p.blv", reference, project).ok());
    const model::CWorkSystem& area = project.Rooms.at(0).WorkSystems.at(0);
    // The grid of 10 x 12 has exactly as many points as there are stored values, which is the
    // condition for placing them.
    ASSERT_EQ(area.Points.size(), 120u);
    for (int k = 0; k < 120; ++k) EXPECT_DOUBLE_EQ(area.Points[k].DaylightFactor, 0.01 * k + 0.5);
    EXPECT_EQ(area.ObstacleIndex, 1);
    const model::CViewSettings& v = area.ViewSettings;
    EXPECT_DOUBLE_EQ(v.LimitE, 321);  // from the reference
    EXPECT_EQ((std::vector<int>{v.Draw3D, v.ShowPoints, v.FillAreas, v.ShowIsolines, v.DrawOgl, v.HasDaylight}),
              (std::vector<int>{0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(area.ViewDirection, model::CWorkSystem().ViewDirection);
    EXPECT_EQ(area.Edge1, (CVector{0.5, 0, 0}));
}

// The plane stores no points, so the 3 * 4 = 12 expected ones can come only from its counts. This
// is a normal state, not an error.
TEST(BelvanV4Reader, PlaneNeverCalculatedGetsItsGrid) {
    BelvanPlaneDesc plane;
    plane.count1 = 3;
    plane.count2 = 4;
    BelvanRoomDesc room;
    room.planes = {plane};
    EXPECT_EQ(Read(WriteBelvanProject(OneRoom(room))).Rooms.at(0).WorkSystems.at(0).Points.size(), 12u);
}

// Stored values that do not fit the grid cannot be placed: the grid keeps
// its counts with default points, and a note says what was left out.
TEST(BelvanV4Reader, ValuesOffTheGridAreLeftOutWithANote) {
    // The cases are values for a grid of no points, one value too few for 2 x 2, and one too many.
    const struct {
        std::int32_t count1, count2;
        std::size_t stored;
    } cases[] = {{0, 0, 2}, {2, 2, 3}, {2, 2, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        BelvanPlaneDesc plane;
        plane.count1 = c.count1;
        plane.count2 = c.count2;
        // A value that was placed would show as 0.25 + 0.5 = 0.75, so the zeros expected below
        // prove that not even the fitting part of the values is used.
        plane.points.assign(c.stored, {0.25, 0.5});
        BelvanRoomDesc room;
        room.name = "Učebna";
        room.planes = {plane};
        const BelvanProject project = Read(WriteBelvanProject(OneRoom(room)));
        const model::CWorkSystem& area = project.Rooms.at(0).WorkSystems.at(0);
        // For 0 x 0 the grid stays empty, and the loop over its points then has nothing to check.
        EXPECT_EQ(area.Points.size(), static_cast<std::size_t>(c.count1 * c.count2));
        for (const auto& point : area.Points) EXPECT_EQ(point.DaylightFactor, 0);
        // Comparing the whole list also proves that the plane gives one note and not one for each
        // value.
        EXPECT_EQ(project.Notes, std::vector<std::string>{Format(
                                     "Rovina \"Rovina\" místnosti \"Učebna\": %zu uložených hodnot neodpovídá síti "
                                     "%d x %d bodů, hodnoty vynechány.",
                                     c.stored, c.count1, c.count2)});
    }
}

// A project without buildings is valid: Read expects success, and the result is merely empty.
TEST(BelvanV4Reader, ZeroBuildingsGiveNoRooms) {
    BelvanProjectDesc desc;
    desc.trailingPlanes = 0;
    EXPECT_TRUE(Read(WriteBelvanProject(desc)).Rooms.empty());
}

TEST(BelvanV4Reader, Refusals) {
    const std::string readError = "Chyba při čtení ze souboru /data/p.blv !";
    // Overwrites only the leading version of an otherwise valid archive, so a refusal can have no
    // other cause than the version.
    auto version = [](std::int32_t v) {
        BelvanProjectDesc d;
        auto bytes = WriteBelvanProject(d);
        ArchiveWriter w;
        w.WriteInt(v);
        std::copy(w.Data().begin(), w.Data().end(), bytes.begin());
        return bytes;
    };
    BelvanObstacleDesc wide;
    // The archive itself is well formed; the obstacle's count alone must cause the refusal, before
    // anything is built from it.
    wide.count1 = 5000;
    BelvanRoomDesc badObstacle;
    badObstacle.obstacles = {wide};
    // Read as a little-endian integer, "@BLV" is 0x564C4240, far above the newest version. A text
    // file that reaches this reader therefore fails at the version.
    const std::string text = "@BLV\r\nThis is a text file, not an archive.\r\n";
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Unlike the version-3 reader, this one has no separate text for foreign files, so the cases
    // share one message. The empty input ends before a version can be read.
    const Case cases[] = {
        {"newer version", version(4003)},
        {"version 0", version(0)},
        {"negative version", version(-4000)},
        {"empty", {}},
        {"text", std::vector<std::uint8_t>(text.begin(), text.end())},
        {"5000 obstacles in a row", WriteBelvanProject(OneRoom(badObstacle))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BelvanProject project;
        EXPECT_EQ(ReadBelvanV4Project(c.bytes, "/data/p.blv", {}, project).Message(), readError);
    }
}

}  // namespace
}  // namespace orvia::import::test
