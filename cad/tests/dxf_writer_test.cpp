/*
 * Checks the DXF writer byte for byte by letting it append to a string. A DXF file is a sequence
 * of pairs, a group code on one line and its value on the next, so most tests split the output
 * with Lines and compare the whole list or a value at a known index. A missing or additional line
 * would shift all later pairs, which is why the line counts are checked too.
 */
#include "cad/dxf_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvia::cad {
namespace {

// The file's lines without their CR LF; fails on a line that lacks the CR.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        // Without the break `start` would wrap round to 1 (npos + 2) and the loop would never end.
        if (end == std::string::npos) break;
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// This one compares the raw bytes, so it also fixes the CR LF endings and the padding of the codes
// to three characters.
TEST(DxfWriter, EmptyFileIsTheEntitiesSectionAlone) {
    std::string out;
    DxfWriteSectionStart(out);
    DxfWriteSectionEnd(out);
    DxfWriteEndOfFile(out);
    EXPECT_EQ(out, "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
}

// Without the unit a reader takes the millimetres of a drawing for metres.
TEST(DxfWriter, HeaderNamesTheUnitAndMetricMeasurement) {
    std::string out;
    DxfWriteHeader(out, kDxfMillimetres);
    EXPECT_EQ(Lines(out), (std::vector<std::string>{"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1",
                                                    "AC1009", "  9", "$INSUNITS", " 70", "     4", "  9",
                                                    "$MEASUREMENT", " 70", "     1", "  0", "ENDSEC"}));
}

TEST(DxfWriter, LineIsEighteenLinesWithRightAlignedCodes) {
    std::string out;
    DxfWriteLine(out, 0, 0, 1, 2, 3, "KVX_IZO");
    EXPECT_EQ(Lines(out), (std::vector<std::string>{"  0", "LINE", "  8", "KVX_IZO", " 62", "3", " 10", "0.000000",
                                                    " 20", "0.000000", " 30", "0.000000", " 11", "1.000000", " 21",
                                                    "2.000000", " 31", "0.000000"}));
}

TEST(DxfWriter, LineIn3DCarriesBothHeights) {
    std::string out;
    DxfWriteLine3D(out, 1, 2, 2.5, 3, 4, -0.125, 4, "KVX_LUMINAIRES");
    const auto lines = Lines(out);
    // Nine pairs. The value of pair n, counted from 0, is at index 2n + 1: index 11 belongs to
    // code 30, the start height, and index 17 to code 31, the end height.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[11], "2.500000");
    EXPECT_EQ(lines[17], "-0.125000");
}

TEST(DxfWriter, TextIsAlignedByItsEstimatedWidth) {
    struct Case {
        int justification;
        double rotation;
        std::vector<std::string> expected;
    };
    // Three characters, height 100: width 3 x 0.75 x 100 = 225.
    const Case cases[] = {
        {kDxfCentre, 0,
         {"  0", "TEXT", "  8", "KVX_IZO", " 62", "7", " 10", "-102.500000", " 20", "20.000000", " 30", "0.000000",
          " 40", "100.0", " 50", "0.000000", "  1", "abc", " 72", "     1", " 11", "10.000000", " 21", "20.000000",
          " 31", "0.000000"}},
        // The file's degree factor is a little below pi / 180: cos 90 is not 0.
        {kDxfRight, 90,
         {"  0", "TEXT", "  8", "KVX_IZO", " 62", "7", " 10", "9.999926", " 20", "-205.000000", " 30", "0.000000",
          " 40", "100.0", " 50", "90.000000", "  1", "abc", " 72", "     2", " 11", "10.000000", " 21", "20.000000",
          " 31", "0.000000"}},
        {kDxfLeft, 0,
         {"  0", "TEXT", "  8", "KVX_IZO", " 62", "7", " 10", "10.000000", " 20", "20.000000", " 30", "0.000000",
          " 40", "100.0", " 50", "0.000000", "  1", "abc"}},
    };
    // Centre moves the start back by half the width: 10 - 112.5 = -102.5. Right at 90 degrees
    // moves it back by the full width along y: 20 - 225 = -205. Both repeat the given point in
    // groups 11, 21 and 31; left aligned text has no such groups.
    for (const Case& c : cases) {
        std::string out;
        DxfWriteText(out, c.justification, 10, 20, 100, c.rotation, "abc", "KVX_IZO");
        EXPECT_EQ(Lines(out), c.expected) << "justification " << c.justification;
    }
}

TEST(DxfWriter, TextsAreWindows1250AndStayOnOneLine) {
    std::string out;
    DxfWriteText(out, kDxfLeft, 0, 0, 1, 0, "Příkon\r\n2", "vrstva");
    const auto lines = Lines(out);
    // The same 18 lines as a left aligned text without a break.
    ASSERT_EQ(lines.size(), 18u) << "a line break in a text would shift every later group";
    // F8 and ED are ř and í in Windows-1250; the CR and the LF have each become a space.
    EXPECT_EQ(lines[17], "P\xf8\xed" "kon  2");
}

}  // namespace
}  // namespace orvia::cad
