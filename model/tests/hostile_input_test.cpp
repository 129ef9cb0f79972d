// Damaged and hostile files are refused with a message, without a crash, a
// hang or a large allocation, and leave the open project as it was.
#include <gtest/gtest.h>

#include "model/project_file.h"
#include "model/project_repair.h"
#include "model/tests/test_project.h"

namespace orvia::model {
namespace {

using test::RichProject;

std::vector<std::uint8_t> Bytes(const ProjectFile& p) { return p.Store(p.OpenTime); }

void PutInt(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Loads into a copy of the rich project and checks that a failure leaves it
// as it was; returns the message.
std::string Refusal(const std::vector<std::uint8_t>& bytes) {
    const ProjectFile before = RichProject();
    ProjectFile project = before;
    Status status;
    EXPECT_FALSE((status = project.LoadBytes(bytes, "zlý.orv")));
    EXPECT_EQ(project, before);
    EXPECT_NE(status.Message().find("zlý.orv"), std::string::npos) << status.Message();
    return status.Message();
}

TEST(HostileInput, EveryTruncationIsRefused) {
    ProjectFile small;
    small.Rooms.emplace_back();
    small.Rooms[0].WorkSystems[0] = test::GridWithPoints(1, 2, 1);
    const auto bytes = Bytes(small);
    ASSERT_GT(bytes.size(), 3000u);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        ProjectFile project;
        Status status;
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + n);
        ASSERT_FALSE((status = project.LoadBytes(cut, "x"))) << n;
        ASSERT_FALSE(status.Message().empty());
    }
}

TEST(HostileInput, VersionsOutsideOurs) {
    auto bytes = Bytes(RichProject());
    PutInt(bytes, 0, kCurrentFileVersion + 1);
    EXPECT_NE(Refusal(bytes).find("novější verzí"), std::string::npos);
    PutInt(bytes, 0, kNewestPlausibleFileVersion);
    EXPECT_NE(Refusal(bytes).find("novější verzí"), std::string::npos);
    // Numbers no Orvia ever wrote, "text" read as a version among them.
    for (std::uint32_t v : {999u, kNewestPlausibleFileVersion + 1u, 0x7FFFFFFFu, 0xFFFFFFFFu, 0x74786574u}) {
        PutInt(bytes, 0, v);
        EXPECT_NE(Refusal(bytes).find("není projekt"), std::string::npos) << v;
    }
}

TEST(HostileInput, TextFileIsNotAProject) {
    const std::string text = "text file, not a project\n";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    const std::string message = Refusal(bytes);
    EXPECT_NE(message.find("není projekt"), std::string::npos) << message;
    EXPECT_EQ(message.find("novější"), std::string::npos) << message;
}

TEST(HostileInput, HugeTextLengthsAndCounts) {
    ProjectFile empty;
    empty.Rooms.clear();
    const auto base = Bytes(empty);
    // ProjectName follows the version: 0xFF, 0xFFFF, then a 32-bit length.
    std::vector<std::uint8_t> text = {base.begin(), base.begin() + 4};
    for (std::uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) text.push_back(b);
    text.insert(text.end(), base.begin() + 5, base.end());
    EXPECT_NE(Refusal(text).find("přesahuje"), std::string::npos);

    // The room count is the last int of a project without rooms.
    auto rooms = base;
    PutInt(rooms, rooms.size() - 4, 0x7FFFFFFF);
    Refusal(rooms);

    // A point count of 2^31-1 inside the first task area of a room.
    ProjectFile one;
    one.Rooms.emplace_back();
    one.Rooms[0].LampSystems.clear();
    const CWorkSystem& area = one.Rooms[0].WorkSystems[0];
    auto bytes = Bytes(one);
    const auto areaBytes = test::RecordBytes(area);
    const auto at = std::search(bytes.begin(), bytes.end(), areaBytes.begin(), areaBytes.end());
    ASSERT_NE(at, bytes.end());
    // Points come right before the five vectors and the camera point.
    const std::size_t pointCount = (at - bytes.begin()) + areaBytes.size() - 6 * 24 - 4;
    PutInt(bytes, pointCount, 0x7FFFFFFF);
    Refusal(bytes);
}

TEST(HostileInput, GridWhosePointsDoNotMatchItsCounts) {
    ProjectFile project = RichProject();
    project.Rooms[1].WorkSystems[0].Count2 = 5;  // 6 x 5 != 36 points
    const std::string error = Refusal(Bytes(project));
    EXPECT_NE(error.find("Síť 6x6"), std::string::npos) << error;

    project = RichProject();
    project.Rooms[0].Modes[1].Surfaces[0].Count1 = -3;
    project.Rooms[0].Modes[1].Surfaces[0].Count2 = -1;
    Refusal(Bytes(project));
}

TEST(HostileInput, ModeCountsAreRepaired) {
    ProjectFile project = RichProject();
    CRoom& room = project.Rooms[0];  // two modes
    room.LampSystems[0].Luminaires[0].ModeFactors = {0.5};
    room.LampSystems[0].Luminaires[1].ModeFactors = {0.5, 0.25, 0.125};
    room.WorkSystems[1].Mode = 2;
    room.LampSystems[1].LinkSource = 9;
    project.Rooms[1].Modes.clear();
    project.Rooms[1].WorkSystems[0].Mode = -1;

    ProjectFile loaded;
    Status status;
    ASSERT_TRUE((status = loaded.LoadBytes(Bytes(project), "x"))) << status.Message();
    const CRoom& fixed = loaded.Rooms[0];
    EXPECT_EQ(fixed.LampSystems[0].Luminaires[0].ModeFactors, (std::vector<double>{0.5, 1.0}));
    EXPECT_EQ(fixed.LampSystems[0].Luminaires[1].ModeFactors, (std::vector<double>{0.5, 0.25}));
    EXPECT_EQ(fixed.WorkSystems[1].Mode, 0);
    EXPECT_EQ(fixed.LampSystems[1].LinkSource, -1);
    EXPECT_EQ(fixed.LampSystems[1].LinkKind, -1);
    EXPECT_EQ(fixed.ResultsValid, 0);
    EXPECT_EQ(fixed.SurfaceResultsValid, 0);
    ASSERT_EQ(loaded.Rooms[1].Modes.size(), 1u);
    EXPECT_EQ(loaded.Rooms[1].Modes[0].Name, "Režim 1");
    EXPECT_EQ(loaded.Rooms[1].WorkSystems[0].Mode, 0);
    // A consistent room is left alone.
    EXPECT_EQ(loaded.Rooms[2], project.Rooms[2]);
}

// The repair gives every luminaire one factor per mode: a file of many
// modes and many luminaires that store none would ask for gigabytes. What
// the editors cannot make, and a repair beyond the file's size, is refused
// before anything is allocated, naming the room.
TEST(HostileInput, FilesAskingMoreThanTheEditorsAllowAreRefused) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    ProjectFile wideGrid;
    wideGrid.Rooms.emplace_back();
    wideGrid.Rooms[0].Name = "Hala";
    wideGrid.Rooms[0].WorkSystems[0] = test::GridWithPoints(kMaxPointsPerEdge + 1, 1, 1);
    // Lengths no editor gives: a room of 1e305 m, an obstacle 200 km away.
    ProjectFile farRoom = wideGrid;
    farRoom.Rooms[0].WorkSystems[0] = test::GridWithPoints(2, 1, 1);
    ProjectFile farObstacle = farRoom;
    farRoom.Rooms[0].Length = 1e305;
    farObstacle.Rooms[0].XSystems.emplace_back();
    farObstacle.Rooms[0].XSystems[0].Name = "Sloup";
    farObstacle.Rooms[0].XSystems[0].Origin = {2e5, 0, 0};
    const Case cases[] = {
        {test::RepairBomb(26000, 1700), "má 26000 režimů osvětlení, program dovoluje nejvýše 100"},
        {test::RepairBomb(128000, 8200), "má 128000 režimů"},
        {test::RepairBomb(1, kMaxLuminairesPerSystem + 1), "má 10001 svítidel, program dovoluje nejvýše 10000"},
        // Within the limits, but 8 x 100 x 5000 bytes of factors from 0.4 MB.
        {test::RepairBomb(kMaxModesPerRoom, 5000), "potřebovala 4 MB paměti"},
        {Bytes(wideGrid), "má 1024 x 1 bodů, program dovoluje nejvýše 1023"},
        {Bytes(farRoom), "je poškozen: délka místnosti \"Hala\" je 1e+305 m, program dovoluje víc než 0 a nejvýše 100000 m."},
        {Bytes(farObstacle), "poloha soustavy překážek \"Sloup\" místnosti \"Hala\" je 200000 m, program dovoluje souřadnice "
                             "od -100000 do 100000 m."},
    };
    EXPECT_NEAR(static_cast<double>(cases[0].bytes.size()), 260e3, 10e3);
    EXPECT_NEAR(static_cast<double>(cases[1].bytes.size()), 1.28e6, 0.02e6);
    for (const Case& c : cases) {
        const std::string error = Refusal(c.bytes);
        EXPECT_NE(error.find("\"Hala\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(HostileInput, AProjectAtTheEditorsLimitsLoads) {
    ProjectFile project;
    project.Rooms.emplace_back();
    CRoom& room = project.Rooms[0];
    room.Modes.resize(kMaxModesPerRoom);
    auto& luminaires = room.LampSystems[0].Luminaires;
    luminaires.resize(kMaxLuminairesPerSystem);
    for (std::size_t i = 0; i < luminaires.size(); ++i)
        luminaires[i].ModeFactors.assign(kMaxModesPerRoom, 0.5 + static_cast<double>(i % 7) / 10);
    room.WorkSystems[0] = test::GridWithPoints(kMaxPointsPerEdge, 2, 3);

    ProjectFile loaded;
    Status status;
    ASSERT_TRUE((status = loaded.LoadBytes(Bytes(project), "plný.orv"))) << status.Message();
    EXPECT_EQ(loaded.Rooms, project.Rooms);

    // An older file's luminaires store no factors: one mode, repaired.
    Status old;
    ASSERT_TRUE((old = loaded.LoadBytes(test::RepairBomb(1, kMaxLuminairesPerSystem), "starý.orv")))
        << old.Message();
    EXPECT_EQ(loaded.Rooms[0].LampSystems[0].Luminaires[9999].ModeFactors, std::vector<double>{1.0});
}

}  // namespace
}  // namespace orvia::model
