/*
 * Checks how vertices and end points are read from DXF text, first from strings in memory and then
 * from a file in the private temporary folder. The parsers look for the first fitting entity after
 * the ENTITIES name and hand back a Status, whose message id tells an unreadable file from one
 * that lacks the entity. The output points change only on success. The last test covers the
 * quoting of paths and the blanking of control characters in texts typed at a CAD prompt.
 */
#include "cad/line_dxf.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "cad/command_text.h"

namespace orvia::cad {
namespace {

// Groups as a CAD program writes them: code line, value line, CR LF.
std::string Dxf(std::initializer_list<std::pair<int, const char*>> groups) {
    std::string out;
    for (const auto& [code, value] : groups) out += std::to_string(code) + "\r\n" + value + "\r\n";
    return out;
}

// A hand-written export: a TABLES section whose entries carry coordinates
// too, a four-vertex polyline and a line after it.
const std::string kPolylineFile = Dxf({
    {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "VPORT"}, {0, "VPORT"}, {10, "0.0"}, {20, "0.0"},
    {0, "ENDTAB"}, {0, "ENDSEC"},
    {0, "SECTION"}, {2, "ENTITIES"},
    {0, "LWPOLYLINE"}, {8, "0"}, {90, "4"}, {38, "2.5"},
    {10, "1000.0"}, {20, "2000.0"}, {10, "5000.0"}, {20, "2000.0"},
    {10, "5000.0"}, {20, "6000.0"}, {42, "0.5"}, {10, "1000.0"}, {20, "6000.0"},
    {0, "LINE"}, {8, "0"}, {10, "7.0"}, {20, "8.0"}, {11, "9.0"}, {21, "10.0"},
    {0, "ENDSEC"}, {0, "EOF"},
});

// The VPORT entry and the LINE use codes 10 and 20 as well, so four vertices prove that reading
// starts in ENTITIES and stops at the next code 0. Groups 90, 38 and 42 add no point.
TEST(LineDxf, PolylineGivesExactlyItsVertices) {
    std::vector<Point2> v;
    ASSERT_TRUE(ParseDxfPolyline(kPolylineFile, "Line.dxf", v));
    EXPECT_EQ(v, (std::vector<Point2>{{1000, 2000}, {5000, 2000}, {5000, 6000}, {1000, 6000}}));
}

TEST(LineDxf, LineGivesItsEndPoints) {
    Point2 a, b;
    ASSERT_TRUE(ParseDxfLine(kPolylineFile, "Line.dxf", a, b));
    EXPECT_EQ(a, (Point2{7, 8}));
    EXPECT_EQ(b, (Point2{9, 10}));
}

// Three x values meet two y values: the unpaired 5 is dropped and the file still counts as
// readable.
TEST(LineDxf, VerticesPairUpToTheShorterList) {
    std::vector<Point2> v;
    ASSERT_TRUE(ParseDxfPolyline(
        Dxf({{2, "ENTITIES"}, {0, "LWPOLYLINE"}, {10, "1"}, {20, "2"}, {10, "3"}, {20, "4"}, {10, "5"}}), "L", v));
    EXPECT_EQ(v, (std::vector<Point2>{{1, 2}, {3, 4}}));
}

TEST(LineDxf, HostileFilesAreRefusedWithTheirReason) {
    const std::string longLine(600, 'x');
    const struct {
        const char* what;
        std::string bytes;
        // 63940 stands for an unreadable file, 63942 for no usable polyline and 63941 for no
        // usable line. The two parsers can differ on one file, because each converts only the
        // coordinates of its own entity: 1e999 in the polyline gives 63940 there, but 63941 to the
        // line reader.
        int polylineMessage;
        int lineMessage;
    } cases[] = {
        {"empty", "", 63942, 63941},
        {"binary", std::string("\0\xff\x01\n\x80\x90", 6), 63940, 63940},
        {"code not a number", Dxf({{2, "ENTITIES"}}) + "abc\r\nLINE\r\n", 63940, 63940},
        {"code with trailing text", "0x\r\nSECTION\r\n", 63940, 63940},
        {"overlong line", "0\r\n" + longLine + "\r\n", 63940, 63940},
        {"coordinate not a number",
         Dxf({{2, "ENTITIES"}, {0, "LWPOLYLINE"}, {10, "1e999"}, {20, "2"}, {0, "LINE"}}), 63940, 63941},
        {"line coordinate not a number", Dxf({{2, "ENTITIES"}, {0, "LINE"}, {10, "x"}}), 63942, 63940},
        {"entities only in tables", Dxf({{2, "TABLES"}, {0, "LWPOLYLINE"}, {10, "1"}, {20, "2"}}), 63942, 63941},
        {"line without its end", Dxf({{2, "ENTITIES"}, {0, "LINE"}, {10, "1"}, {20, "2"}, {11, "3"}}), 63942,
         63941},
        {"polyline without vertices", Dxf({{2, "ENTITIES"}, {0, "LWPOLYLINE"}, {90, "0"}}), 63942, 63941},
        {"code line without value", "  0\r\nSECTION\r\n  2", 63942, 63941},
    };
    for (const auto& c : cases) {
        // The 99s are a sentinel: an output that was cleared or partly filled before the refusal
        // would no longer compare equal.
        std::vector<Point2> v{{99, 99}};
        const Status p = ParseDxfPolyline(c.bytes, "Line.dxf", v);
        EXPECT_EQ(p.MessageId(), c.polylineMessage) << c.what;
        if (!p) {
            EXPECT_EQ(v, (std::vector<Point2>{{99, 99}})) << c.what << ": nothing is read from a refused file";
        }
        Point2 a{99, 99}, b{99, 99};
        const Status l = ParseDxfLine(c.bytes, "Line.dxf", a, b);
        EXPECT_EQ(l.MessageId(), c.lineMessage) << c.what;
        if (!l) {
            EXPECT_EQ(a, (Point2{99, 99})) << c.what << ": no stale points are given back";
        }
    }
    Point2 a, b;
    EXPECT_EQ(ParseDxfLine("0x\r\nLINE\r\n", "Line.dxf", a, b).Message(),
              "Soubor Line.dxf není čitelný výkres DXF (řádek 1).");
}

TEST(LineDxf, FilesInThePrivateFolder) {
    const std::string path = LineDxfPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).filename(), "Line.dxf");
    struct stat st {};
    ASSERT_EQ(stat(PrivateTempFolder().c_str(), &st), 0);
    // The mask strips the file type bits from st_mode and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "only the user can enter it";

    // A Line.dxf left by an earlier run would make the open succeed; remove does not mind a file
    // that is absent.
    std::filesystem::remove(path);
    std::vector<Point2> v;
    EXPECT_EQ(ReadDxfPolylineFile(path, v).Message(), "Nelze otevřít soubor " + path + " ! (existuje ?)");
    // The unnamed stream is closed at the end of this statement, so the whole file is written
    // before it is read. Binary mode keeps the CR LF pairs as they are.
    std::ofstream(path, std::ios::binary) << kPolylineFile;
    ASSERT_TRUE(ReadDxfPolylineFile(path, v));
    EXPECT_EQ(v.size(), 4u);
    Point2 a, b;
    ASSERT_TRUE(ReadDxfLineFile(path, a, b));
    EXPECT_EQ(b, (Point2{9, 10}));
    // /dev/zero can be opened but has no end, so a reader that went on until end of file would
    // never return.
    EXPECT_FALSE(ReadDxfLineFile("/dev/zero", a, b)) << "a device is no drawing";
}

}  // namespace
}  // namespace orvia::cad

namespace orvia::cad {
namespace {

// A path typed at a file prompt: blanks in it must not end the answer and
// a line break must not answer the next prompt.
TEST(CadCommandText, PathsAreQuotedAndControlsBlanked) {
    EXPECT_EQ(QuotedCadPath("/tmp/orvia-cad-x/Line.dxf"), "\"/tmp/orvia-cad-x/Line.dxf\"");
    // The inner double quote is dropped, since it would close the quoted path early, while line
    // feed and carriage return each become one blank.
    EXPECT_EQ(QuotedCadPath("/home/a b/x\"y\n_erase\r.dxf"), "\"/home/a b/xy _erase .dxf\"");
    // The length 7 is given because the text holds a NUL, at which a plain literal would end. The
    // literal is split after \x7f because the c would otherwise be taken as another hex digit.
    EXPECT_EQ(BlankControls(std::string("a\tb\x7f" "c\0d", 7)), "a b c d");
}

}  // namespace
}  // namespace orvia::cad
