#pragma once
// Fixtures of the import tests: the text files written line by line from
// the formats' tables, a small writer of version-4 archives, hex bytes
// assembled by hand, and a temporary folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "platform/tests/temp_folder.h"

namespace orvia::import::test {

// A complete predecessor file: one luminaire system (2 x 3 luminaires),
// one obstacle system; lines numbered from 0 (the comments in the .cpp
// give each line's role).
std::vector<std::string> PredecessorLines();
// Index of the first line of the luminaire block and of the obstacle block.
inline constexpr std::size_t kPredecessorLampBlock = 19;
inline constexpr std::size_t kPredecessorObstacleBlock = 27;

// A complete version-3 file whose line 8 is "2 1 3 0 0": 27 skipped lines,
// three obstacle blocks, then the task area.
std::vector<std::string> BelvanV3Lines();
inline constexpr std::size_t kBelvanV3FirstObstacle = 10 + 27;

// UTF-8 lines to Windows-1250 bytes joined by `eol` (also after the last).
std::string JoinLines(const std::vector<std::string>& lines, const std::string& eol = "\r\n");

// ---- Version-4 archives.
struct BelvanPlaneDesc {
    std::string name = "Rovina";
    std::int32_t count1 = 0, count2 = 0;
    double reflectance = 0.2;
    std::int32_t planeCode = 112, excluded = 0, normalFromEdges = 1, int1 = 6, int2 = -1;
    double result1 = 1, result2 = 2, result3 = 3;
    std::vector<std::pair<double, double>> points;  // first and second value of each point
    model::CVector origin{0, 0, 0.85}, edge1{0.5, 0, 0}, edge2{0, 0.5, 0}, view{1, 0, 0}, normal{0, 0, 1};
};
struct BelvanObstacleDesc {
    std::string name = "Sloup";
    std::int32_t count1 = 2, count2 = 1;
    double reflectance = 0.4, transmittance = 0.1;
    std::int32_t generalSpacing = 1, rectangular = 1, excluded = 0;
    model::CVector position{1, 2, 0}, length{0.3, 0, 0}, width{0, 0.3, 0}, height{0, 0, 3}, spacing1{2, 0, 0},
        spacing2{0, 0, 0};
};
struct BelvanRoomDesc {
    std::string name = "Místnost";
    std::int32_t number = 0;
    double length = 10, width = 6, height = 3;
    double reflectances[7] = {0.7, 0.5, 0.5, 0.5, 0.5, 0.3, 0.7};  // ceiling, walls 1-4, floor, seventh
    std::int32_t environment = 1;
    std::vector<BelvanPlaneDesc> planes;
    std::vector<BelvanPlaneDesc> planes2;
    std::vector<BelvanObstacleDesc> obstacles;
    std::int32_t windows = 0;  // default window systems in each window list
    model::CVector origin;
};
struct BelvanProjectDesc {
    std::int32_t version = 4002;
    std::int32_t printSwitches[8] = {0, 0, 1, 0, 1, 0, 1, 0};  // Headpage ... Graph
    std::int32_t layout[5] = {200, 11, 12, 13, 14};            // OutScale, margins
    std::string designer = "Ing. Jan Novák", company = "Světlo s.r.o.";
    std::int32_t dxfScale = 75;
    std::string building = "Škola", date = "1. 2. 2003", projectName = "Přístavba";
    std::int32_t saveBeforeCalc = 0;
    double delPom = 7.5;
    std::int32_t numiter = 5, unitmm = 0;
    std::vector<std::vector<BelvanRoomDesc>> buildings;  // the rooms of each building
    std::int32_t trailingPlanes = 1;
};
std::vector<std::uint8_t> WriteBelvanProject(const BelvanProjectDesc& desc);
// One room record or obstacle record alone, as the version writes it.
std::vector<std::uint8_t> WriteBelvanRoom(const BelvanRoomDesc& room, std::int32_t version);
std::vector<std::uint8_t> WriteBelvanObstacle(const BelvanObstacleDesc& obstacle, std::int32_t version);
// The colours and room vectors the writer puts where a version has them.
inline constexpr std::uint32_t kWrittenColour = 0x123456;

// Bytes from hex text: pairs of hex digits, blanks ignored, "# ..." to the
// line end a comment, "00*32" thirty-two zero bytes.
std::vector<std::uint8_t> HexBytes(const std::string& hex);

using orvia::testing::TempFolder;

}  // namespace orvia::import::test
