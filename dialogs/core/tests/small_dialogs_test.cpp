// Rules of the project, road design and value table dialogs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dialogs/core/numeric_input.h"
#include "dialogs/core/project_dialog.h"
#include "dialogs/core/road_design.h"
#include "dialogs/core/tests/value_table_area.h"
#include "dialogs/core/value_table.h"
#include "platform/string_table.h"

namespace orvia::dialogs {
namespace {

// Today's text differs from run to run, so only its shape is checked: exactly two dots. The fixed
// dates pin the argument order of DateText, which is day, month, year: (5, 3, 2009) gives
// "5.3.2009" and not "05.03.2009".
TEST(ProjectDialogRules, TodayIsDayMonthYearWithoutLeadingZeros) {
    EXPECT_EQ(DateText(5, 3, 2009), "5.3.2009");
    EXPECT_EQ(DateText(31, 12, 2026), "31.12.2026");
    const std::string today = TodayText();
    EXPECT_EQ(std::count(today.begin(), today.end(), '.'), 2) << today;
}

// The command is compared whole. The path stands between quotes, so the blank in "/home/a b" does
// not split it, and a line feed closes the command. A line feed, quote or tab inside the path
// becomes one blank each.
TEST(ProjectDialogRules, OpenDrawingQuotesThePathAndBlanksControlCharacters) {
    EXPECT_EQ(OpenDrawingCommand("/home/a b/plan.dwg"), "_open \"/home/a b/plan.dwg\"\n");
    // A line feed inside would answer the CAD program's prompt early; a
    // quote would end the path.
    EXPECT_EQ(OpenDrawingCommand("x\ny\"z\t.dwg"), "_open \"x y z .dwg\"\n");
}

// A private folder of road tables for one test.
class RoadTables : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so test programs running side by
    // side, and the tests within one program, do not share a folder.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("orvia-road-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // ListSurfaceClasses reads a whole folder, so a table left by an interrupted run would
        // change its result. remove_all accepts a path that does not exist.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Returns the full path, so a call can be passed straight to ReadFileCaption. Writing the same
    // name again replaces the earlier text, which the caption cases rely on with "t.dat".
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (folder / name).string();
        // Binary mode keeps CR LF pairs and single Windows-1250 bytes as given. The stream is a
        // temporary that closes at the end of the statement, so the text is in the file before the
        // path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path folder;
};

// Each text goes through a real file. A missing file gives the same empty caption as a file
// without a marker, so a caller of ReadFileCaption cannot tell the two apart.
TEST_F(RoadTables, CaptionIsTheSecondLineWithEveryMarkerRemoved) {
    struct Case {
        const char* text;
        const char* caption;
    } cases[] = {
        {"@ header\n@$R1\n1 2 3\n", "R1"},
        {"@ header\r\n@$R@$3\r\n", "R3"},     // both markers go, and the CR
        {"@ header\nR2 without marker\n", ""},
        {"@ header\n @$R4\n", ""},            // the marker must start the line
        {"@\n@$ R2 - asfalt \n", "R2 - asfalt"},  // blanks around the name go
        {"@$R5 on the first line only\n", ""},  // one line: no caption
        {"", ""},
        {"@\n@$R1 - sv\xECtl\xE9\n", "R1 - světlé"},  // Windows-1250 in the file
    };
    // The expected captions are UTF-8, so the last case also covers the conversion: the bytes 0xEC
    // and 0xE9 must come back as "ě" and "é".
    for (const Case& c : cases) EXPECT_EQ(ReadFileCaption(Write("t.dat", c.text)), c.caption) << c.text;
    EXPECT_EQ(ReadFileCaption((folder / "missing.dat").string()), "");
}

// Two of the six files qualify. Letter case of name and extension does not matter, but a table
// without a caption on its second line is left out, and so are KVX_Z, which has a caption but no
// class number in its name, and the .txt file.
TEST_F(RoadTables, ClassesComeFromCaptionedTablesOfAnyLetterCase) {
    Write("KVX_JV1.dat", "@\n@$R1\n");
    Write("kvx_jv3.DAT", "@\n@$R@$3\n");
    Write("KVX_JV2.dat", "@\nno caption\n");
    Write("KVX_JV4.dat", "@$R4 but one line\n");
    Write("KVX_Z.dat", "@\n@$not a road table\n");
    Write("KVX_JV5.txt", "@\n@$wrong extension\n");
    // Each entry pairs the caption with the number from the file name. A folder lists its files in
    // no fixed order, so this comparison needs ListSurfaceClasses to return them in a settled one.
    EXPECT_EQ(ListSurfaceClasses(folder.string()), (std::vector<SurfaceClass>{{"R1", 1}, {"R3", 3}}));
    EXPECT_TRUE(ListSurfaceClasses((folder / "none").string()).empty());
}

// In "A_B_JV0.dat" the part after the last underscore is "JV0.dat", which gives 0. All digits are
// read, so "jv12" is 12 and not 1.
TEST(RoadDesignRules, ClassNumberFollowsTheLastUnderscore) {
    EXPECT_EQ(SurfaceClassNumber("KVX_JV3.dat"), 3);
    EXPECT_EQ(SurfaceClassNumber("kvx_jv12.DAT"), 12);
    EXPECT_EQ(SurfaceClassNumber("A_B_JV0.dat"), 0);
}

// This reads the data folder of the source tree, so adding, removing or renaming a road table
// there changes the result.
TEST(RoadDesignRules, ShippedTablesAllCarryACaption) {
    const std::string data = std::string(ORVIA_SOURCE_DIR) + "/data";
    const std::vector<SurfaceClass> classes = ListSurfaceClasses(data);
    std::vector<std::string> names;
    std::vector<int> numbers;
    for (const SurfaceClass& c : classes) {
        // Two characters hold the class name, so the wording that follows it in a caption may
        // change without breaking the test.
        names.push_back(c.caption.substr(0, 2));
        numbers.push_back(c.number);
    }
    // C1 and C2 carry the numbers 5 and 6 yet stand before R1 with 1: the list is ordered by
    // caption, not by number.
    EXPECT_EQ(names, (std::vector<std::string>{"C1", "C2", "R1", "R2", "R3", "R4"}));
    EXPECT_EQ(numbers, (std::vector<int>{5, 6, 1, 2, 3, 4}));
}

// An accepted set of texts is the base, and each case spoils or varies one field. Empty text is
// accepted for the lanes right to left and the surroundings, but refused for the height and the
// lanes left to right.
TEST(RoadDesignRules, OkNamesEveryRefusedFieldWithWhatItTakes) {
    const RoadDesignTexts good{"2", "0", "3500", "10000", "30000", "", "3500"};
    EXPECT_TRUE(CheckRoadDesign(good, 3, true).ok());
    // No surface class: the calculation would find no table.
    EXPECT_EQ(CheckRoadDesign(good, -1, true).MessageId(), kIdsNoSurfaceClass);
    EXPECT_EQ(LoadString(kIdsNoSurfaceClass), "Zvolte třídu povrchu vozovky !");
    const std::string width = "Chybná hodnota: Šířka pruhu ! Zadejte číslo větší než 0 a nejvýše 1000000.";
    const std::string spacing = "Chybná hodnota: Rozteč svítidel ! Zadejte číslo větší než 0 a nejvýše 1000000.";
    const std::string height = "Chybná hodnota: Výška svítidel ! Zadejte číslo větší než 0 a nejvýše 1000000.";
    const std::string lanesLR = "Chybná hodnota: Počet pruhů zleva doprava ! Zadejte celé číslo od 1 do 20.";
    const std::string lanesRL = "Chybná hodnota: Počet pruhů zprava doleva ! Zadejte celé číslo od 0 do 20.";
    struct Case {
        const char* what;
        // A pointer to member lets one loop put the text into whichever field the case names.
        std::string RoadDesignTexts::*field;
        const char* text;
        std::string message;  // empty: accepted
    } cases[] = {
        {"spacing 0,000005", &RoadDesignTexts::spacing, "0,000005", spacing},
        {"spacing 0", &RoadDesignTexts::spacing, "0", spacing},
        {"spacing with a comma", &RoadDesignTexts::spacing, "0,5", ""},
        {"empty height", &RoadDesignTexts::mountingHeight, "", height},
        {"text width", &RoadDesignTexts::laneWidth, "abc", width},
        {"negative width", &RoadDesignTexts::laneWidth, "-3500", width},
        {"width over 1 km", &RoadDesignTexts::laneWidth, "1000001", width},
        {"no lanes left to right", &RoadDesignTexts::lanesLeftToRight, "0", lanesLR},
        {"half a lane", &RoadDesignTexts::lanesLeftToRight, "1.5", lanesLR},
        {"empty lanes", &RoadDesignTexts::lanesLeftToRight, "", lanesLR},
        {"lanes right to left empty", &RoadDesignTexts::lanesRightToLeft, "", ""},
        {"lanes right to left -1", &RoadDesignTexts::lanesRightToLeft, "-1", lanesRL},
        {"21 lanes right to left", &RoadDesignTexts::lanesRightToLeft, "21", lanesRL},
        {"negative strip", &RoadDesignTexts::dividingStrip, "-500",
         "Chybná hodnota: Šířka dělícího pásu ! Zadejte číslo od 0 do 1000000."},
        {"surroundings no number", &RoadDesignTexts::surroundings, "2 m",
         "Chybná hodnota: Šířka pásu okolí ! Zadejte číslo od 0 do 1000000."},
        {"surroundings empty", &RoadDesignTexts::surroundings, " ", ""},
    };
    // Each case starts from a fresh copy of `good`, so a refusal can only come from the field just
    // changed.
    for (const Case& c : cases) {
        RoadDesignTexts texts = good;
        texts.*c.field = c.text;
        const Status status = CheckRoadDesign(texts, 1, true);
        EXPECT_EQ(status.ok(), c.message.empty()) << c.what;
        // An accepted status has an empty message, so this one comparison serves both outcomes.
        EXPECT_EQ(status.Message(), c.message) << c.what;
    }
    // In metres the bound is 1000 m.
    RoadDesignTexts metres = good;
    // 1000,5 would pass as millimetres, so the refusal shows that the last argument moves the
    // bound. The other lengths become metre figures because the millimetre ones left from `good`
    // would exceed 1000 as well.
    metres.laneWidth = "1000,5";
    metres.spacing = "30";
    metres.mountingHeight = "10";
    metres.surroundings = "3.5";
    EXPECT_EQ(CheckRoadDesign(metres, 1, false).Message(),
              "Chybná hodnota: Šířka pruhu ! Zadejte číslo větší než 0 a nejvýše 1000.");
}

TEST(RoadDesignRules, ValueListsAreInTheUnitShown) {
    EXPECT_EQ(LaneCountEntries().size(), 5u);
    // The dividing strip list has always ended with 3000, 3500, 4000 again.
    const auto strip = DividingStripEntries(true);
    // ASSERT stops the test here, since the indexes 9 and 12 below would run past a shorter list.
    ASSERT_EQ(strip.size(), 13u);
    EXPECT_EQ(strip[9], "10000");
    EXPECT_EQ(strip[12], "4000");
    // A metre project offers metres, read back as the same lengths.
    struct Case {
        std::vector<std::string> millimetres, metres;
    } cases[] = {
        {LaneWidthEntries(true), LaneWidthEntries(false)},
        {DividingStripEntries(true), DividingStripEntries(false)},
        {MountingHeightEntries(true), MountingHeightEntries(false)},
        {SpacingEntries(true), SpacingEntries(false)},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.millimetres.size(), c.metres.size());
        // ReadLength brings both texts to one unit: "3.500" read as metres must equal "3500" read
        // as millimetres.
        for (std::size_t i = 0; i < c.metres.size(); ++i)
            EXPECT_DOUBLE_EQ(ReadLength(c.metres[i], false), ReadLength(c.millimetres[i], true)) << c.metres[i];
    }
    EXPECT_EQ(LaneWidthEntries(false)[3], "3.500");
    EXPECT_EQ(SpacingEntries(false)[5], "30.000");
    EXPECT_EQ(MountingHeightEntries(true)[3], "10000");
}

// No room, or a room with CalcJ unset, gives class 3, even though `office` holds class 1. With
// CalcJ set, the room's own class is used.
TEST(RoadDesignRules, SurfaceClassOfTheCurrentRoadElseR3) {
    EXPECT_EQ(PreselectedSurfaceClass(nullptr), 3);
    model::CRoom office;
    office.RoadSurfaceClass = 1;
    EXPECT_EQ(PreselectedSurfaceClass(&office), 3);
    model::CRoom road = office;
    road.CalcJ = 1;
    road.RoadSurfaceClass = 4;
    EXPECT_EQ(PreselectedSurfaceClass(&road), 4);
}

using test::Grid3x2;

// Count1 = 3 points run along x and Count2 = 2 along y, so there is a header row and two value
// rows. The header starts at the origin, 1 m, and adds 0.5 m per column.
TEST(ValueTable, LaysTheGridOutAsInPlanInMillimetres) {
    const TextTable cells = ValueTableCells(Grid3x2());
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0], (std::vector<std::string>{"Y \\ X", "1000", "1500", "2000"}));
    // Row 1 holds the largest y; point k = i*ny + j.
    EXPECT_EQ(cells[1], (std::vector<std::string>{"2500", "10.00", "30.00", "50.00"}));
    // This row is j = 0, so k = 2i gives points 0, 2 and 4 with the values 0, 20 and 40.
    EXPECT_EQ(cells[2], (std::vector<std::string>{"2000", "0.00", "20.00", "40.00"}));
    model::CWorkSystem empty = Grid3x2();
    // The six points stay in place; a count of 0 alone is enough for an empty table.
    empty.Count2 = 0;
    EXPECT_TRUE(ValueTableCells(empty).empty());
}

// With headers in row 0 and column 0, cell [r][c] belongs to i = c - 1 and j = 2 - r. So [1][1] is
// point 0*2 + 1 = 1, [2][3] is 2*2 + 0 = 4 and [1][2] is 1*2 + 1 = 3.
TEST(ValueTable, WriteBackReadsCommaAndPointAndNonNumbersAsZero) {
    model::CWorkSystem area = Grid3x2();
    TextTable cells = ValueTableCells(area);
    cells[1][1] = "12,5";  // point 1
    cells[2][3] = "12.5";  // point 4
    cells[1][2] = "abc";   // point 3
    WriteValueTable(cells, area);
    EXPECT_DOUBLE_EQ(area.Points[1].EnteredValue, 12.5);
    EXPECT_DOUBLE_EQ(area.Points[4].EnteredValue, 12.5);
    EXPECT_DOUBLE_EQ(area.Points[3].EnteredValue, 0.0);
    EXPECT_DOUBLE_EQ(area.Points[5].EnteredValue, 50.0);

    // A table of another shape changes nothing.
    const model::CWorkSystem before = area;
    // This drops a whole row, leaving two rows where the grid needs three.
    cells.pop_back();
    WriteValueTable(cells, area);
    EXPECT_EQ(area, before);
}

}  // namespace
}  // namespace orvia::dialogs
