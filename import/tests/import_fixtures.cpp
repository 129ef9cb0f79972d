/*
 * Builds the input bytes for the import tests in three ways. Text formats are lists of UTF-8
 * lines, which a test may edit by index before JoinLines turns them into Windows-1250 bytes.
 * Version-4 archives are written from plain descriptions by nested helpers, a project calling
 * Room, which calls Plane, Window and Obstacle, with the version passed down where a record's
 * fields depend on it. The order of the write calls is the byte layout itself, so moving one
 * changes the format under test. HexBytes serves bytes spelled out by hand.
 */
#include "import/tests/import_fixtures.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/archive.h"
#include "platform/cp1250.h"

namespace orvia::import::test {

std::vector<std::string> PredecessorLines() {
    return {
        "@KVX 5.0 projekt",                            // 0 header
        "@ 2004",                                      // 1
        "1 2 3 10 500 3 0 0 0 0 5 1 1 0 0 0 0 0 2 0",  // 2 settings
        "0 5 10  7.5",                                 // 3 IzoE
        "1 2",                                         // 4 IzoJ
        "16 19 22",                                    // 5 IzoO
        "Kancelář 101",                                // 6 room name
        "10000 6000 3000",                             // 7 size
        "0.7 0.2 0.5 0.45 0.4 0.35",                   // 8 reflectances
        "3 2 2",                                       // 9 classes
        "45 0.8 0.9 0.85",                             // 10 maintenance
        "12000 6 24",                                  // 11 intervals
        "1 1",                                         // 12 systems
        "Pracovní rovina",                             // 13 task area
        "0 0 850",                                     // 14
        "20 12 0",                                     // 15
        "500 500 0",                                   // 16
        "0 0 1",                                       // 17
        "0 1 0",                                       // 18
        "Řada A",                                      // 19 luminaire block
        "12340057 120 58 0",                           // 20
        "90 1 6 0 0 15",                               // 21
        "1000 1000 2800",                              // 22
        "2 3 0",                                       // 23
        "2000 1500 0",                                 // 24
        "0 0 -1",                                      // 25
        "1 0 0",                                       // 26
        "Skříň",                                       // 27 obstacle block
        "500 200 0",                                   // 28
        "2 1 0",                                       // 29
        "1000 0 0",                                    // 30
        "800 0 0",                                     // 31
        "0 400 0",                                     // 32
        "0 0 1800",                                    // 33
        "0.4 1",                                       // 34
    };
}

std::vector<std::string> BelvanV3Lines() {
    std::vector<std::string> lines = {
        "@BLV 3.10",                  // 1
        "@ vstup",                    // 2
        "Projekt",                    // 3
        "Popis",                      // 4
        "Učebna 12",                  // 5 room name
        "8000 6000 3200",             // 6 size
        "okna",                       // 7
        "2 1 3 0 0",                  // 8 counts A, B, N, C
        "0.7 0.2 0.5 0.45 0.4 0.35",  // 9 reflectances
        "---",                        // 10
    };
    // Blocks A and B: lines that would be obstacles if they were read.
    for (int i = 0; i < 27; ++i) lines.push_back("999 999 999");
    // k % 2 makes the eighth line of the blocks 1, 0, 1, so a flag taken from the neighbouring
    // block shows.
    for (int k = 1; k <= 3; ++k) {
        const std::vector<std::string> block = {
            "Sloup " + std::to_string(k), "1000 2000 0", "0 400 600", "5 7 2", "300 0 0", "0 300 0", "0 0 3200",
            std::to_string(k % 2), "0.3",
        };
        lines.insert(lines.end(), block.begin(), block.end());
    }
    const std::vector<std::string> area = {"Lavice", "100 200 750", "500 250", "4 6", "x", "y", "0 0 1"};
    lines.insert(lines.end(), area.begin(), area.end());
    return lines;
}

// Each line is converted on its own and `eol` is added unconverted. An empty list gives no bytes
// at all, which is how the tests get an empty file.
std::string JoinLines(const std::vector<std::string>& lines, const std::string& eol) {
    std::string out;
    for (const std::string& line : lines) out += Utf8ToCp1250(line) + eol;
    return out;
}

// ---------------------------------------------------------------- writer

namespace {

void Vector(ArchiveWriter& w, const model::CVector& v) {
    w.WriteDouble(v.x);
    w.WriteDouble(v.y);
    w.WriteDouble(v.z);
}

// The integer that 4001 adds stands right before the point count, so a reader that assumed version
// 4000 would take 99 as the number of points.
void Plane(ArchiveWriter& w, const BelvanPlaneDesc& p, std::int32_t version) {
    w.WriteText(p.name);
    w.WriteInt(p.count1);
    w.WriteInt(p.count2);
    w.WriteDouble(p.reflectance);
    w.WriteInt(p.planeCode);
    w.WriteInt(p.excluded);
    w.WriteInt(p.normalFromEdges);
    w.WriteInt(p.int1);
    w.WriteInt(p.int2);
    w.WriteDouble(p.result1);
    w.WriteDouble(p.result2);
    w.WriteDouble(p.result3);
    if (version >= 4001) w.WriteInt(99);  // late integer
    w.WriteInt(static_cast<std::int32_t>(p.points.size()));
    for (const auto& [v1, v2] : p.points) {
        w.WriteInt(1);
        w.WriteDouble(v1);
        w.WriteDouble(v2);
        w.WriteDouble(1000);  // third value: never used
    }
    for (const auto& v : {p.origin, p.edge1, p.edge2, p.view, p.normal}) Vector(w, v);
}

// The extra integer starts at 4002 here, not at 4001 as in Plane, so a 4001 obstacle has the same
// layout as a 4000 one.
void Obstacle(ArchiveWriter& w, const BelvanObstacleDesc& x, std::int32_t version) {
    w.WriteText(x.name);
    w.WriteInt(x.count1);
    w.WriteInt(x.count2);
    w.WriteDouble(x.reflectance);
    w.WriteDouble(x.transmittance);
    w.WriteInt(x.generalSpacing);
    w.WriteInt(x.rectangular);
    w.WriteInt(x.excluded);
    w.WriteInt(1);
    w.WriteInt(1);
    if (version >= 4002) w.WriteInt(kWrittenColour);  // colour: never used
    for (const auto& v : {x.position, x.length, x.width, x.height, x.spacing1, x.spacing2}) Vector(w, v);
}

// Takes no version because the record is the same for all of them. A test chooses just how many
// windows there are; their values are fixed.
void Window(ArchiveWriter& w) {
    w.WriteText("Okno");
    for (int i = 0; i < 2; ++i) w.WriteInt(1);
    w.WriteDouble(0.2);
    for (int i = 0; i < 4; ++i) w.WriteInt(i);
    for (int i = 0; i < 4; ++i) w.WriteDouble(0.9);
    for (int i = 0; i < 6; ++i) Vector(w, {1, 2, 3});
}

// Each list writes its count even when it is empty. planes2 goes out before planes, the reverse of
// their order in BelvanRoomDesc.
void Room(ArchiveWriter& w, const BelvanRoomDesc& r, std::int32_t version) {
    w.WriteText(r.name);
    w.WriteInt(r.number);
    w.WriteDouble(r.length);
    w.WriteDouble(r.width);
    w.WriteDouble(r.height);
    for (int i = 0; i < 9; ++i) w.WriteInt(i);  // room parameters
    w.WriteInt(1);                              // switch
    w.WriteDouble(2.0);
    for (int i = 0; i < 4; ++i) w.WriteInt(4 + i);  // integers 4, 5, 6, 8
    for (double rho : r.reflectances) w.WriteDouble(rho);
    w.WriteInt(3);  // integer 3
    w.WriteInt(1);  // integer 1
    w.WriteInt(r.environment);
    // The three version blocks follow the order of the record, not of the versions: the two
    // vectors that 4000 already has come after the fields added by 4001 and 4002. Sorting the
    // conditions by version would put them in the wrong place.
    if (version >= 4001) {
        w.WriteZeros(8);
        w.WriteInt(5);
        w.WriteDouble(0.5);
    }
    if (version >= 4002) {
        w.WriteInt(1);
        for (int i = 0; i < 3; ++i) w.WriteInt(kWrittenColour);
    }
    if (version >= 4000) {
        Vector(w, {1, 1, 1});
        Vector(w, {2, 2, 2});
    }
    w.WriteInt(static_cast<std::int32_t>(r.planes2.size()));
    for (const auto& p : r.planes2) Plane(w, p, version);
    w.WriteInt(static_cast<std::int32_t>(r.planes.size()));
    for (const auto& p : r.planes) Plane(w, p, version);
    // There are two window lists, each with its own count: windows = 2 writes the count 2 twice
    // and four window records.
    for (int list = 0; list < 2; ++list) {
        w.WriteInt(r.windows);
        for (int i = 0; i < r.windows; ++i) Window(w);
    }
    w.WriteInt(static_cast<std::int32_t>(r.obstacles.size()));
    for (const auto& x : r.obstacles) Obstacle(w, x, version);
    // The text lists use WriteCount where the record lists above use WriteInt. Their lengths are
    // 3, 0 and 1, so an empty list between filled ones is covered.
    w.WriteCount(3);
    for (const char* level : {"0.5", "1.0", "2.0"}) w.WriteText(level);
    w.WriteCount(0);
    w.WriteCount(1);
    w.WriteText("1.5");
    Vector(w, r.origin);
}

}  // namespace

// The version goes first because it decides which later fields exist. The runs of zeros fill
// places for which the description has no member; their lengths must stay exact, or everything
// after them shifts.
std::vector<std::uint8_t> WriteBelvanProject(const BelvanProjectDesc& d) {
    ArchiveWriter w;
    w.WriteInt(d.version);
    if (d.version >= 4000) w.WriteInt(-7);
    w.WriteZeros(4 * 4 + 12 + 4);
    // The eight switches are not contiguous: entries 0 to 4, a -1, entry 5, a -1, then entries 6
    // and 7.
    for (int i = 0; i < 5; ++i) w.WriteInt(d.printSwitches[i]);  // Headpage..Roomro, Work
    w.WriteInt(-1);
    w.WriteInt(d.printSwitches[5]);  // X
    w.WriteInt(-1);
    w.WriteInt(d.printSwitches[6]);  // Point
    w.WriteInt(d.printSwitches[7]);  // Graph
    if (d.version >= 4001) w.WriteZeros(8);
    for (std::int32_t v : d.layout) w.WriteInt(v);
    w.WriteText(d.designer);
    w.WriteText(d.company);
    w.WriteInt(d.dxfScale);
    if (d.version >= 4002) {
        w.WriteText(d.building);
        w.WriteText(d.date);
        w.WriteText(d.projectName);
        w.WriteInt(d.saveBeforeCalc);
        w.WriteInt(-1);
        w.WriteZeros(4);
    }
    w.WriteZeros(40 + 4 + 24);
    w.WriteDouble(d.delPom);
    w.WriteInt(d.numiter);
    w.WriteZeros(8 + 8);
    w.WriteInt(d.unitmm);
    w.WriteZeros(24 + 40);
    if (d.version >= 4001) w.WriteZeros(8);
    w.WriteInt(static_cast<std::int32_t>(d.buildings.size()));
    for (const auto& rooms : d.buildings) {
        w.WriteText("Budova");
        w.WriteInt(1);
        w.WriteInt(1);
        w.WriteDouble(0.5);
        w.WriteDouble(0.1);
        for (int i = 0; i < 5; ++i) w.WriteInt(i);
        if (d.version >= 4002) w.WriteInt(0xFFFFFF);
        w.WriteInt(static_cast<std::int32_t>(rooms.size()));
        for (const auto& r : rooms) Room(w, r, d.version);
        for (int i = 0; i < 6; ++i) Vector(w, {0, 0, 0});
    }
    w.WriteInt(d.trailingPlanes);
    for (int i = 0; i < d.trailingPlanes; ++i) Plane(w, BelvanPlaneDesc{}, d.version);
    return w.Take();
}

// The bytes do not hold the version, so whoever reads them must be told the same one.
std::vector<std::uint8_t> WriteBelvanRoom(const BelvanRoomDesc& room, std::int32_t version) {
    ArchiveWriter w;
    Room(w, room, version);
    return w.Take();
}

std::vector<std::uint8_t> WriteBelvanObstacle(const BelvanObstacleDesc& obstacle, std::int32_t version) {
    ArchiveWriter w;
    Obstacle(w, obstacle, version);
    return w.Take();
}

// Cuts each line at '#' and reads the rest as blank-separated tokens. Each byte needs its own
// token: "0102" is parsed as one number, of which the cast keeps just 02. The count after '*' is
// decimal, so "0A*12" gives twelve bytes. A token such as "zz" makes std::stoul throw.
std::vector<std::uint8_t> HexBytes(const std::string& hex) {
    std::vector<std::uint8_t> out;
    std::istringstream lines(hex);
    std::string line;
    while (std::getline(lines, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream tokens(line);
        std::string token;
        while (tokens >> token) {
            const auto star = token.find('*');
            const auto byte = static_cast<std::uint8_t>(std::stoul(token.substr(0, star), nullptr, 16));
            const std::size_t times = star == std::string::npos ? 1 : std::stoul(token.substr(star + 1));
            out.insert(out.end(), times, byte);
        }
    }
    return out;
}

}  // namespace orvia::import::test
