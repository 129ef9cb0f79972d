// The printed report laid out on a recording canvas: page geometry, page
// breaks, the page count against the pages written, contents, sections.
#include <gtest/gtest.h>

#include <algorithm>

#include "report/core/page_geometry.h"
#include "report/core/point_results.h"
#include "report/core/print_report.h"
#include "report/core/report_fonts.h"
#include "report/core/report_preparation.h"
#include "report/core/report_sections.h"
#include "report/core/tests/report_fixture.h"

namespace orvia::report::testing {
namespace {

bool Has(const std::vector<std::string>& texts, const std::string& s) {
    return std::find(texts.begin(), texts.end(), s) != texts.end();
}

// Margins are in millimetres and the results in tenths: the right edge is 2000 - 100 = 1900. Y
// grows more negative down the page, so the bottom is -(2870 - 150) = -2720.
TEST(PageGeometry, WorkedColumnsOfAnA4Area) {
    const PageGeometry g = ComputePageGeometry(2000, 2870, {20, 10, 10, 15});
    EXPECT_EQ(g.xL, 200);
    EXPECT_EQ(g.xR, 1900);
    EXPECT_EQ(g.y0, -100);
    EXPECT_EQ(g.bottom, -2720);
    EXPECT_EQ(g.ValueX(0), 700);
    EXPECT_EQ(g.ValueX(1), 1050);
    EXPECT_EQ(g.ValueX(2), 1400);
    EXPECT_EQ(g.UnitX(), 1750);
    EXPECT_EQ(g.LabelX(), 660);
}

// The other sizes follow from the normal height of 32: large is one and a half times it, 48, and
// the title twice, 64.
TEST(ReportFonts, LogFontHeightRuleAndLiberationFace) {
    // -13 px of a 96 dpi screen: 93 tenths of a point, 32 tenths of a millimetre.
    const ReportFonts f = MakeReportFonts(document::LogFont::PointFont("Arial", 10));
    EXPECT_EQ(f.normal.name, "Liberation Sans");
    EXPECT_EQ(f.normal.height, 32);
    EXPECT_EQ(f.largeItalic.height, 48);
    EXPECT_TRUE(f.largeItalic.italic);
    EXPECT_EQ(f.title.height, 64);
    EXPECT_TRUE(f.title.bold && f.bold.bold && !f.normal.bold);
}

class ReportLayout : public ReportFixture {};

// With a 40 high font, five rows from -2400 end at -2600, above the bottom at -2720, so nothing
// moves. Ten rows would end at -2800, so a new page starts: the counter goes up and y restarts
// three rows below the top margin, at -100 - 120 = -220.
TEST_F(ReportLayout, EnsureSpaceBreaksBelowTheHeaderLines) {
    auto c = Context(40);
    c->BeginPass(1, true);
    ASSERT_EQ(c->H, 400);
    c->y = -2400;
    c->EnsureSpace(5);
    EXPECT_EQ(c->y, -2400);
    EXPECT_EQ(c->counter, 0);
    c->EnsureSpace(10);
    EXPECT_EQ(c->y, -220);
    EXPECT_EQ(c->counter, 1);
}

// The unit is switched between two calls on the same context, so it has to be read for each row.
// The same 2.5 m prints as 2500 without decimals in millimetres and as 2.500 in metres; each row
// lowers y by 40.
TEST_F(ReportLayout, RowWritersFollowTheUnitSwitch) {
    auto c = Context(40);
    c->BeginPass(0, false);
    // Output is turned on by hand because the row writer is called directly and not through
    // PrintReport.
    c->output = true;
    doc->Settings.Unitmm = 1;
    c->LengthRow(61743, 2.5);
    doc->Settings.Unitmm = 0;
    c->LengthRow(61743, 2.5);
    EXPECT_EQ(Texts(canvas), (std::vector<std::string>{"Délka", "mm", "2500", "Délka", "m", "2.500"}));
    EXPECT_EQ(c->y, -100 - 80);
}

// Counting and printing have to agree, or page numbers and contents would be off. PrintReport
// therefore returns the same total whichever page is asked for, even one past the end.
TEST_F(ReportLayout, PagesCountedArePagesWritten) {
    auto c = Context();
    const int pages = CountReportPages(*c);
    ASSERT_GT(pages, 3);
    // The footer is empty: a page beyond the report writes nothing but its header.
    const std::vector<std::string> header = {"Budova A", "Sídlo", "Stránka " + std::to_string(pages + 1)};
    canvas.Clear();
    EXPECT_EQ(PrintReport(*c, pages + 1, false), pages);
    EXPECT_EQ(Texts(canvas), header);
    for (int p = 1; p <= pages; ++p) {
        canvas.Clear();
        EXPECT_EQ(PrintReport(*c, p, false), pages);
        const auto texts = Texts(canvas);
        // The header alone writes three texts, so a later page must have more than three to prove
        // it has a body; the first page only has to write something.
        EXPECT_GT(texts.size(), p == 1 ? 0u : 3u) << "page " << p;
        EXPECT_FALSE(Has(texts, "3 Chodba")) << "page " << p;
    }
}

// The counting pass has to come first, since it collects the page numbers that the contents on
// page 2 then print.
TEST_F(ReportLayout, FirstJobListsTheContentsOfItsOwnPages) {
    auto c = Context();
    CountReportPages(*c);
    canvas.Clear();
    PrintReport(*c, 2, false);
    const auto written = WrittenTexts(canvas);
    std::vector<std::string> entries;
    bool inContents = false;
    for (const Written& w : written) {
        if (w.text == "Obsah") inContents = true;
        else if (inContents && w.italic) break;  // the next section's heading
        else if (inContents && w.x == 200) entries.push_back(w.text);
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"Použitá svítidla", "1 Kancelář", "2 Sklad"}));
    EXPECT_EQ(c->contents.texts, entries);
    EXPECT_EQ(c->contents.pages, (std::vector<int>{2, 3, c->contents.pages[2]}));
}

// Every page of the report, concatenated.
std::vector<Written> WholeReport(ReportContext& c, view::RecordingCanvas& canvas) {
    // Each page is recorded on a cleared canvas, so afterwards the canvas holds only the last
    // page. Y starts again on each page, so equal y values in the result mean the same line only
    // for neighbouring texts.
    const int pages = CountReportPages(c);
    std::vector<Written> all;
    for (int p = 1; p <= pages; ++p) {
        canvas.Clear();
        PrintReport(c, p, false);
        const auto page = WrittenTexts(canvas);
        all.insert(all.end(), page.begin(), page.end());
    }
    return all;
}

// The 25 columns split into blocks of 10, 10 and 5. Columns are 0.4 m apart, so the second block
// starts at 10 x 0.4 m = 4000 mm and the third at 8000.
TEST_F(ReportLayout, PointTablesInBlocksOfTenColumnsWithScaledLuminance) {
    auto c = Context(28);  // "1234567890" is 1680 wide: ten columns in 1680
    const auto all = WholeReport(*c, canvas);
    // Heading rows: the corner and the x of each column (a block's row is
    // repeated on the pages it continues on).
    std::vector<std::pair<std::string, int>> headings;
    int extremes = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].text != "Y\\X") continue;
        int n = 0;
        while (i + 1 + n < all.size() && all[i + 1 + n].y == all[i].y) ++n;
        // A block is identified by its first column heading and its number of columns, counted as
        // the texts that share the corner's y. An equal neighbour is the same block continued on
        // another page and is dropped.
        const std::pair<std::string, int> heading{all[i + 1].text, n};
        if (headings.empty() || headings.back() != heading) headings.push_back(heading);
    }
    using H = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(headings, (H{{"0", 10}, {"4000", 10}, {"8000", 5}}));
    bool minimum = false;
    for (const Written& w : all) {
        // The summary pads its number to eight characters, while table cells carry none, so the
        // two kinds of text cannot be confused here.
        minimum = minimum || w.text == "    15.9 lx";
        // The neighbouring points, 101 and 348, print as 16.1 and 55.4, so each extreme value
        // belongs to a single cell.
        if (w.bold && (w.text == "15.9" || w.text == "55.5")) ++extremes;
    }
    EXPECT_TRUE(minimum);
    EXPECT_EQ(extremes, 2);  // 100 and 349 lx times 0.5 / pi, in bold
}

// The scale in the caption comes from the header's OutScale of 100. Only the office has its view
// switched on for printing, and the task area's 3D view names the lighting mode in place of a
// scale.
TEST_F(ReportLayout, GraphicsPagesCaptionScaleOrLightingMode) {
    auto c = Context();
    const auto all = WholeReport(*c, canvas);
    int scaled = 0, moded = 0;
    for (const Written& w : all) {
        scaled += w.text == "1 Kancelář, 1:100" ? 1 : 0;
        moded += w.text == "1 Kancelář - Režim 1" ? 1 : 0;
    }
    EXPECT_EQ(scaled, 2);  // the room's own view, once per lighting mode
    EXPECT_EQ(moded, 1);   // the 3D view of the task area of mode 1
}

// Numbers are positions in the system, not a running count: the second luminaire is off, and the
// third still prints as 3.
TEST_F(ReportLayout, IrregularSystemListsItsSwitchedOnLuminaires) {
    auto c = Context();
    const auto all = WholeReport(*c, canvas);
    std::vector<std::string> numbers;
    for (const Written& w : all)
        if (w.text.find(". svítidlo soustavy") != std::string::npos) numbers.push_back(w.text);
    EXPECT_EQ(numbers, (std::vector<std::string>{"1. svítidlo soustavy", "3. svítidlo soustavy"}));
}

TEST_F(ReportLayout, TitlePictureHangsDownwards) {
    services.programFolder = ORVIA_SOURCE_DIR "/report/core/tests/data";
    auto c = Context();
    CountReportPages(*c);
    canvas.Clear();
    PrintReport(*c, 1, false);
    int images = 0;
    for (const std::string& line : canvas.Lines()) {
        double l, t, r, b;
        // A line counts only if all four coordinates parse after the 400x300 size, so other
        // drawing lines and pictures of another size are passed over.
        if (std::sscanf(line.c_str(), "image 400x300 %lf,%lf %lf,%lf", &l, &t, &r, &b) != 4) continue;
        ++images;
        // Y is negative down the page, so a picture hanging down from its top edge has the smaller
        // value at the bottom.
        EXPECT_LT(b, t) << line;
        EXPECT_EQ(r - l, 950);  // xR / 2 wide, landscape
    }
    EXPECT_EQ(images, 1);
}

TEST_F(ReportLayout, ReliabilityShownWithIndividualReplacement) {
    struct Case {
        int mode;
        bool interval;  // "Individuální" row
        bool reliability;
    };
    // The canvas is shared by both cases and is cleared for each, otherwise the rows of mode 1
    // would still be found in mode 2. The hours unit is expected exactly where the individual row
    // is missing.
    for (const Case& k : {Case{1, true, true}, Case{2, false, false}}) {
        doc->Rooms()[0].LampReplacementMode = k.mode;
        canvas.Clear();
        auto c = Context();
        c->BeginPass(1, false);
        c->output = true;
        PrintMaintenance(*c, doc->Rooms()[0]);
        const auto texts = Texts(canvas);
        EXPECT_EQ(Has(texts, "Individuální"), k.interval) << k.mode;
        EXPECT_EQ(Has(texts, "Funkční spolehlivost"), k.reliability) << k.mode;
        EXPECT_EQ(Has(texts, "hod"), !k.interval) << k.mode;
    }
}

// The margins leave xL = 1500 and xR = 1600, only 100 wide, while a column needs 168 with this
// font. Each block must still take one column, so 25 columns give at least 25 headings, and more
// where a block continues on another page.
TEST_F(ReportLayout, WideMarginsStillPrintOneColumnABlock) {
    doc->Header().LeftMargin = 150;
    doc->Header().RightMargin = 40;
    auto c = Context();
    const auto all = WholeReport(*c, canvas);
    int headings = 0;
    for (const Written& w : all) headings += w.text == "Y\\X" ? 1 : 0;
    EXPECT_GE(headings, 25);
}

// Among positive components the later axis wins, so (0.5, 0.5, 0) gives Y. Without a positive one
// the largest magnitude decides, and the zero vector falls back to X.
TEST(AxisLetter, PositiveComponentOrLargestMagnitude) {
    struct Case {
        model::CVector v;
        char letter;
    };
    const Case cases[] = {
        {{0.5, 0, 0}, 'X'}, {{0, 0.5, 0}, 'Y'}, {{0.5, 0.5, 0}, 'Y'}, {{0, 0, 1}, 'Z'},
        {{-1, 0, 0}, 'X'},  {{0, -0.5, 0}, 'Y'}, {{0, 0, -2}, 'Z'},   {{0, 0, 0}, 'X'},
    };
    for (const Case& k : cases) EXPECT_EQ(AxisLetter(k.v), k.letter) << k.v.x << " " << k.v.y << " " << k.v.z;
}

TEST_F(ReportLayout, PointIndexBeyondThePointsPrintsADash) {
    // The grid stays 25 x 10 while only 245 points remain, so indices 245 to 249 have no point and
    // their cells must show a dash.
    doc->Rooms()[0].WorkSystems[0].Points.resize(245);
    auto c = Context();
    const auto all = WholeReport(*c, canvas);
    int dashes = 0;
    for (const Written& w : all) dashes += w.text == "-" && w.y < 0 && w.x > 300 && w.x < 1900 ? 1 : 0;
    EXPECT_GE(dashes, 5);
}

// Both values are rounded to two decimals and padded to eight characters: 0.583 gives 0.58 and
// 0.504 gives 0.50, with four spaces in front.
TEST_F(ReportLayout, RoadLaneShowsItsUniformitiesByName) {
    model::CRoom& room = doc->Rooms()[0];
    room.CalcJ = 1;
    model::CWorkSystem& lane = room.WorkSystems[0];
    lane.QuantityCode = 141;
    lane.Uniformity = 0.583;
    lane.UniformityLongitudinal = 0.504;
    for (auto& p : lane.Points) p.RoadLuminance = 0.9;
    auto c = Context();
    const auto all = WholeReport(*c, canvas);
    // Each label followed by its value on the same line.
    auto valueOf = [&](const std::string& label) {
        // The first label with a neighbour on the same line wins. Stopping one short of the end
        // keeps the look at the next text within the vector, and a label that is not found yields
        // a text no value can equal.
        for (std::size_t i = 0; i + 1 < all.size(); ++i)
            if (all[i].text == label && all[i + 1].y == all[i].y) return all[i + 1].text;
        return std::string("(none)");
    };
    EXPECT_EQ(valueOf("Rovnoměrnost"), "    0.58");
    EXPECT_EQ(valueOf("Podélná rovnoměrnost Ul = Lmin/Lmax v ose pruhu"), "    0.50");
}

// The view is given values of its own first, so a pass that merely reset it to defaults would be
// noticed too.
TEST_F(ReportLayout, PassLeavesTheViewStateAsItFoundIt) {
    auto c = Context();
    c->view.roomIndex = 1;
    c->view.selection.lampSystem = 0;
    c->view.unitFactor = 10;
    const ReportViewState before = c->view;
    const auto roomsBefore = doc->Rooms();
    CountReportPages(*c);
    PrintReport(*c, 5, false);
    EXPECT_EQ(c->view, before);
    EXPECT_EQ(doc->Rooms()[0].CurrentViewSettingsIndex, roomsBefore[0].CurrentViewSettingsIndex);
}

TEST_F(ReportLayout, PreparationSkipsAFailingSystemAndComputesTheRest) {
    auto& systems = doc->Rooms()[0].LampSystems;
    model::CLampSystem noLamp = systems[0];
    // Both the record and the index are cleared, because the copied system already had its lamp
    // looked up by BuildProject.
    noLamp.LampRecord = 0;
    noLamp.LampIndex = -1;
    systems.insert(systems.begin(), noLamp);
    model::CLampSystem off = systems[1];
    off.Excluded = 1;
    // After the insertions the order is: excluded, without lamp, the original, without lamp. The
    // copies are separate objects made before each insert, since inserting shifts the elements.
    systems.insert(systems.begin(), off);
    systems.push_back(noLamp);
    // The value -1 marks a factor that has not been computed, which shows afterwards which systems
    // were skipped.
    for (auto& s : systems) s.MaintenanceFactor = -1;
    doc->Rooms()[0].MaintenanceMethod = 2;  // entered: the factor is the room's 0.8
    ReportPreparation prep(*doc, ORVIA_SOURCE_DIR "/data");
    EXPECT_EQ(prep.RecalculateRoom(0), 2);
    EXPECT_EQ(recording.messages.shown.size(), 1u);
    EXPECT_EQ(systems[0].MaintenanceFactor, 0.8);  // switched off, still computed
    EXPECT_EQ(systems[1].MaintenanceFactor, -1);   // no light source: skipped
    EXPECT_EQ(systems[2].MaintenanceFactor, 0.8);  // after the failure
    // Running the same preparation again meets the same failing systems but adds no message, so
    // the report of a failure is remembered by the preparation and not by the call.
    prep.RecalculateRoom(0);
    EXPECT_EQ(recording.messages.shown.size(), 1u);  // one message a preparation
}

TEST_F(ReportLayout, MarkUsedFlagsExactlyTheRoomsEntries) {
    // The second entry is an exact copy of the first, so flagging every entry with matching data
    // would mark both; only the one the room's system refers to may be flagged.
    doc->LuminaireCache.push_back(doc->LuminaireCache.front());
    MarkUsedLuminaires(*doc, 1);
    ASSERT_EQ(doc->LuminaireCache.size(), 2u);
    EXPECT_EQ(doc->LuminaireCache[0].Used, 1);
    EXPECT_EQ(doc->LuminaireCache[1].Used, 0);
    EXPECT_EQ(doc->LampCache[0].Used, 1);
}

}  // namespace
}  // namespace orvia::report::testing
