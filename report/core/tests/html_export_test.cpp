// The HTML report: its writers byte for byte, a golden page of a small
// project, escaping, the locale, and writing the file.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <regex>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dbaccess/xls/tests/xls_test_support.h"
#include "platform/cp1250.h"
#include "platform/tests/temp_folder.h"
#include "report/core/html_export.h"
#include "report/core/html_writer.h"
#include "report/core/report_ids.h"
#include "report/core/tests/report_fixture.h"

namespace orvia::report::testing {
namespace {

// A fixed time keeps the page repeatable, which the comparison with the golden file needs.
const HtmlTime kTime{7, 3, 2009, 9, 5};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sets up one small room with one lamp system and one task area. A test changes the fields it is
// about and builds the page again, so the rest of the page stays as in the golden file.
class HtmlExport : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        auto& h = doc->Header();
        // Resets the header through the reference, so nothing set by the base fixture remains. The
        // assignments below must follow it.
        h = model::ProjectHeader();
        h.BuildingName = "Budova A";
        h.ProjectName = "Sídlo";
        h.ProjectCompany = "Firma";
        h.ProjectDesigner = "Projektant";
        h.PrintRoomext = 0;
        h.PrintLuminaires = 0;
        h.PrintX = 0;
        h.PrintStream = 0;
        h.LuminanceLimitMethod = 0;
        doc->Settings.Unitmm = 1;
        model::CRoom room;
        room.RoomNumber = "1";
        room.Name = "Kancelář";
        room.Length = 10;
        room.Width = 6;
        room.Height = 3;
        room.CeilingReflectance = 0.7;
        room.WallReflectance1 = room.WallReflectance2 = room.WallReflectance3 = room.WallReflectance4 = 0.5;
        room.FloorReflectance = 0.3;
        room.IndirectCalculation = 1;
        room.MaintenanceMethod = 2;
        room.DirectMaintenanceFactor = 0.8;
        room.ReflectanceReduction = 0.8;
        room.CalcE = 1;
        room.CalcO = 0;
        room.CalcJ = 0;
        room.CalcGR = 0;
        room.ResultsValid = 1;
        room.Modes.resize(1);
        room.LampSystems.clear();
        room.XSystems.clear();
        model::CLampSystem system;
        system.Name = "Řada";
        system.Origin = {1, 1, 2.8};
        system.Spacing1 = {2, 0, 0};
        system.Spacing2 = {0, 2, 0};
        system.Count1 = 2;
        system.Count2 = 1;
        system.OpticalAxis = {0, 0, -1};
        system.C0Axis = {0, 1, 0};
        system.Rotation = 90;
        room.LampSystems.push_back(system);
        room.WorkSystems.clear();
        model::CWorkSystem area;
        area.Name = "Stůl";
        area.Origin = {0.5, 0.5, 0.85};
        area.Edge1 = {1, 0, 0};
        area.Edge2 = {0, 1, 0};
        area.Count1 = 2;
        area.Count2 = 2;
        area.QuantityCode = 94;
        // The number of points has to match Count1 * Count2, here 2 * 2.
        area.Points.resize(4);
        for (int i = 0; i < 4; ++i) area.Points[static_cast<std::size_t>(i)].Eh = 100.0 * (i + 1);
        // These agree with the four points 100, 200, 300 and 400: the smallest is 100, the mean
        // 1000 / 4 = 250 and the largest 400.
        area.MinValues[5] = 100;
        area.MeanValues[5] = 250;
        area.MaxValues[5] = 400;
        room.WorkSystems.push_back(area);
        // Replaces whatever rooms the base fixture had made, so Rooms()[0] is this room in the
        // tests below.
        doc->Rooms().assign(1, room);
    }

    // Builds the page afresh on each call, so it reflects the changes a test has just made.
    std::string Page() { return BuildHtmlReport(*doc, {kTime, "", {}}); }
};

TEST_F(HtmlExport, GoldenPageOfASmallProject) {
    const std::string golden = ReadFile(ORVIA_SOURCE_DIR "/report/core/tests/golden/office.htm");
    // Stops with a clear failure when the golden file could not be read, before a comparison with
    // an empty text.
    ASSERT_FALSE(golden.empty());
    // The encoded file bytes are compared, not the text in memory, so the conversion to the file's
    // code page is covered too.
    EXPECT_EQ(HtmlFileBytes(Page()), golden);
    EXPECT_TRUE(recording.messages.shown.empty());
}

// The errors html5lib (an independent parser) finds in the page, and its
// title, one per line: "title: ..." then "error: ..." lines.
std::string ParsedByHtml5lib(const std::string& bytes) {
    // The folder object has to stay in scope until the script has read the page.
    const orvia::testing::TempFolder folder;
    const std::string path = folder.Write("page.htm", bytes);
    std::string out;
    const bool ran = korvel::xls::testing::RunPython(
        "import html5lib\n"
        "p = html5lib.HTMLParser(strict=False, namespaceHTMLElements=False)\n"
        "doc = p.parse(open('" + path + "', 'rb').read(), transport_encoding='windows-1250')\n"
        "print('title: ' + doc.find('head/title').text)\n"
        "for e in p.errors: print('error: %s %s' % (e[0], e[1]))\n", out);
    // The prefix cannot match an expected title, so a failed run fails the comparison and shows
    // the script's output.
    return ran ? out : "python: " + out;
}

TEST_F(HtmlExport, Html5libParsesThePageWithoutErrorsAndUgrNotComputedShowsTheViewsMark) {
    if (!korvel::xls::testing::HavePythonModule("html5lib")) {
        // On the build server an absent parser is a failure, so the check cannot silently drop out
        // there; elsewhere the test is skipped.
        if (std::getenv("CI") != nullptr) FAIL() << "python3-html5lib is missing";
        GTEST_SKIP() << "no python3-html5lib";
    }
    // A UGR grid whose ratings could not be computed anywhere.
    model::CRoom& room = doc->Rooms()[0];
    room.CalcO = 1;
    // A copy, not a reference: push_back below may move the vector's elements, which would leave a
    // reference dangling.
    model::CWorkSystem ugr = room.WorkSystems[0];
    ugr.Name = "UGR";
    ugr.QuantityCode = 89;
    for (auto& p : ugr.Points) p.UGR = -1;
    // The summary values are set as well, because the page prints them apart from the points.
    ugr.MinValues[12] = ugr.MeanValues[12] = ugr.MaxValues[12] = -1;
    room.WorkSystems.push_back(ugr);
    const std::string page = Page();
    // The whole output is compared, so a single reported parse error fails the test.
    EXPECT_EQ(ParsedByHtml5lib(HtmlFileBytes(page)), "title: Sídlo\n");
    EXPECT_EQ(page.find("-1.0</td>"), std::string::npos);
    EXPECT_EQ(page.find("-1.0 -</b>"), std::string::npos);
    // The value and the unit "-" of a plain number.
    EXPECT_NE(page.find("<p><b>Minimální hodnota – -</b></p>"), std::string::npos) << page;
    EXPECT_NE(page.find("    <td>–</td>\n"), std::string::npos);
    // A project with neither a name nor a file.
    doc->Header().ProjectName.clear();
    EXPECT_EQ(HtmlTitle(*doc), "Orvia");
}

TEST_F(HtmlExport, SameBytesUnderACzechLocale) {
    const std::string before = HtmlFileBytes(Page());
    // Kept as a string because a later setlocale call may overwrite the text the returned pointer
    // refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // This locale writes a decimal comma, so a number formatted through it would change the page,
    // 2.500 becoming 2,500.
    if (std::setlocale(LC_ALL, "cs_CZ.UTF-8") == nullptr) {
        if (std::getenv("CI") != nullptr) FAIL() << "the cs_CZ.UTF-8 locale is missing";
        GTEST_SKIP() << "no cs_CZ.UTF-8 locale";
    }
    const std::string after = HtmlFileBytes(Page());
    // The locale belongs to the whole process, so it is put back as soon as the second page is
    // built.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(after, before);
}

// The same 2.5 m reads 2500 in millimetres and 2.500 in metres. The first check goes through the
// file encoding, where é is the single byte E9; the second compares the UTF-8 text in memory.
TEST(HtmlWriter, LengthRowByteForByte) {
    HtmlWriter mm(true);
    mm.LengthRow(61743, 2.5);
    EXPECT_EQ(HtmlFileBytes(mm.Text()), "  <tr>\n    <td>D\xE9lka</td>\n<td>2500</td>\n    <td>mm</td>\n  </tr>\n");
    HtmlWriter m(false);
    m.LengthRow(61743, 2.5);
    EXPECT_EQ(m.Text(), "  <tr>\n    <td>Délka</td>\n<td>2.500</td>\n    <td>m</td>\n  </tr>\n");
}

// Tags close in the reverse order of opening. The second call shows that flags of 0 write no tag
// and that the writer appends to its earlier text.
TEST(HtmlWriter, InlineFormattingOpensAndClosesInOrder) {
    HtmlWriter w(true);
    w.TextParagraph("x", {1, 1, 1, 2});
    w.TextCell("y", {0, 1, 0, 0});
    EXPECT_EQ(w.Text(), "<p><u><b><i><font size=\"+2\">x</font></i></b></u></p>\n    <td><u>y</u></td>\n");
}

TEST_F(HtmlExport, RoadLaneNamesItsLongitudinalUniformity) {
    // A reference into the document, so the changes below reach the page without being stored
    // back.
    model::CRoom& room = doc->Rooms()[0];
    room.CalcJ = 1;
    model::CWorkSystem& lane = room.WorkSystems[0];
    lane.QuantityCode = 141;
    lane.UniformityLongitudinal = 0.504;
    const std::string page = Page();
    EXPECT_NE(page.find("Podélná rovnoměrnost Ul = Lmin/Lmax v ose pruhu    0.504"), std::string::npos) << page;
}

// The page has no drawing with the summary line: a lane's threshold
// increment stands beside its uniformities, a dash when it was not computed
// (never 0, which passes every limit).
TEST_F(HtmlExport, RoadLaneShowsItsThresholdIncrementOrADash) {
    model::CRoom& room = doc->Rooms()[0];
    room.CalcJ = 1;
    model::CWorkSystem& lane = room.WorkSystems[0];
    lane.QuantityCode = 141;
    // A computed 0.0 is still a number and must differ from -1, which gives a dash without a
    // percent sign. Numbers are padded to one width: 0.0 has one space more before it than 15.6.
    const struct {
        double ti;
        const char* shown;
    } cases[] = {{15.64, "Prahový přírůstek TI     15.6 %</b>"},
                 {0.0, "Prahový přírůstek TI      0.0 %</b>"},
                 {-1.0, "Prahový přírůstek TI –</b>"}};
    for (const auto& c : cases) {
        // Names the value in the failure message, as the cases share one expectation.
        SCOPED_TRACE(c.ti);
        lane.TI = c.ti;
        const std::string page = Page();
        EXPECT_NE(page.find(c.shown), std::string::npos) << page;
    }
}

TEST_F(HtmlExport, DataTextsAreEscaped) {
    // The name holds both a tag and an ampersand: the expected text shows that the ampersands of
    // the new entities are not escaped a second time.
    doc->Rooms()[0].Name = "<b>&";
    doc->Header().ProjectName = "\"A\"";
    const std::string page = Page();
    EXPECT_NE(page.find("<td><b>1 &lt;b&gt;&amp;</b></td>"), std::string::npos);
    EXPECT_NE(page.find("<td>&quot;A&quot;</td>"), std::string::npos);
    EXPECT_EQ(page.find("<b>&</b>"), std::string::npos);
}

TEST_F(HtmlExport, TitleBlockPerRoomAndNothingForAnExcludedRoom) {
    // Copies are made before the vector grows, since push_back may move its elements. The excluded
    // room is placed between the two printed ones to show that it leaves neither a title block nor
    // a separator behind.
    model::CRoom second = doc->Rooms()[0];
    second.Name = "Sklad";
    model::CRoom excluded = second;
    excluded.Name = "Chodba";
    excluded.Excluded = 1;
    doc->Rooms().push_back(excluded);
    doc->Rooms().push_back(second);
    const std::string page = Page();
    // Counts occurrences by restarting one character after each match.
    auto count = [&](const std::string& s) {
        int n = 0;
        for (std::size_t at = page.find(s); at != std::string::npos; at = page.find(s, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("<td>Datum a čas</td>"), 2);
    EXPECT_EQ(count("<hr>\n"), 2);
    EXPECT_EQ(count("Chodba"), 0);
    // The second title block follows the first room's separator.
    EXPECT_NE(page.find("<hr>\n<p><b><i><font size=\"+2\"></font></i></b></p>\n<p align=\"center\">"),
              std::string::npos);
}

TEST_F(HtmlExport, FileLineSplitsAtEitherSlash) {
    struct Case {
        const char* path;
        const char* line;
    };
    // Both separators have to work on whatever platform runs the test. The extension is dropped
    // and one space follows, which is what remains for an empty path.
    for (const Case& k : {Case{"C:\\projekty\\hala.orv", "hala "}, Case{"/home/u/hala.orv", "hala "},
                          Case{"hala.orv", "hala "}, Case{"", " "}})
        EXPECT_EQ(HtmlFileLine(k.path), k.line) << k.path;
}

TEST_F(HtmlExport, PointTablesTenColumnsWideWithTheirWidths) {
    struct Case {
        int count1;
        std::vector<std::string> widths;
    };
    // One of the ten columns holds the row headings, which leaves nine for points: 25 splits into
    // 9 + 9 + 7. A full table has width 100 and a shorter one 0, so 9 gives one full table and 8 a
    // short one.
    const Case cases[] = {{25, {"100", "100", "0"}}, {9, {"100"}}, {8, {"0"}}};
    for (const Case& k : cases) {
        auto& area = doc->Rooms()[0].WorkSystems[0];
        area.Count1 = k.count1;
        area.Count2 = 4;
        // Keeps the point list in step with the new counts, for example 25 * 4 = 100 points.
        area.Points.assign(static_cast<std::size_t>(k.count1 * 4), model::CPointCalc());
        const std::string page = Page();
        std::vector<std::string> widths;
        const std::string mark = "<table width=\"";
        for (std::size_t at = page.find(mark); at != std::string::npos; at = page.find(mark, at + 1)) {
            // The width is the text between the quote and the percent sign.
            const std::size_t end = page.find('%', at);
            widths.push_back(page.substr(at + mark.size(), end - at - mark.size()));
        }
        // The first six tables are the title block and the input sections.
        EXPECT_EQ(std::vector<std::string>(widths.begin() + 6, widths.end()), k.widths) << k.count1;
    }
}

TEST_F(HtmlExport, CornerOfSpacingsWithoutPositiveComponent) {
    auto& area = doc->Rooms()[0].WorkSystems[0];
    // Neither vector has a component above zero, so no axis stands out and both letters of the
    // corner fall back to X.
    area.Edge1 = {-1, 0, 0};
    area.Edge2 = {0, 0, 0};
    const std::string page = Page();
    EXPECT_NE(page.find("<td><b>X\\X</b></td>"), std::string::npos);
    // Looks for a zero character, which an axis letter left unset would put into the page.
    EXPECT_EQ(page.find('\0'), std::string::npos);
}

TEST_F(HtmlExport, MaintenanceFactorWithoutInitialIlluminanceIsADash) {
    doc->Header().PrintStream = 1;
    // With nothing to divide by, the factor has no value; the checks below rule out printing the
    // quotient as nan or inf.
    doc->Rooms()[0].LampSystems[0].IlluminanceNew = 0;
    const std::string page = Page();
    EXPECT_NE(page.find("    <td>Udržovací činitel</td>\n    <td>1.000</td>\n    <td>-</td>\n    <td>-</td>\n"),
              std::string::npos);
    EXPECT_EQ(page.find("nan</td>"), std::string::npos);
    EXPECT_EQ(page.find("inf</td>"), std::string::npos);
}

// Values that are not numbers (a room of 1e305 m loaded by an older
// version, results that overflowed) never reach the page as "nan" or
// "inf": each such number is a dash.
TEST_F(HtmlExport, NumbersThatAreNotFiniteAreDashes) {
    doc->Header().PrintRoomext = 1;
    doc->Header().PrintX = 1;
    doc->Header().PrintStream = 1;
    model::CRoom& room = doc->Rooms()[0];
    const double inf = std::numeric_limits<double>::infinity();
    // The product is beyond the range of double and becomes infinity.
    room.Length = 1e305 * 1e305;
    room.WallReflectance1 = std::nan("");
    room.LampSystems[0].Origin.x = -inf;
    room.WorkSystems[0].Points[1].Eh = std::nan("");
    room.WorkSystems[0].MeanValues[5] = inf;
    const std::string page = Page();
    // As printf writes them: a word of its own, perhaps signed.
    std::smatch found;
    // A match needs a non-letter or an end of the text on both sides, so words that merely contain
    // these letters, such as "info", do not count.
    EXPECT_FALSE(std::regex_search(page, found, std::regex("(^|[^A-Za-z])(nan|inf)([^A-Za-z]|$)", std::regex::icase)))
        << found.str();
    EXPECT_NE(page.find("<td>–</td>"), std::string::npos);
    const struct {
        double value;
        const char* text;
    } cases[] = {{std::nan(""), "–"}, {inf, "–"}, {-inf, "–"}, {-0.5, "-0.500"}, {1e300, "1e+300"}};
    for (const auto& c : cases) {
        // The largest case uses %g because three fixed decimals would print its hundreds of
        // digits.
        EXPECT_EQ(HtmlNumbers(c.value > 1e299 ? "%g" : "%1.3lf", c.value), c.text);
    }
    // 2.25 is exact in binary, and the tie is rounded to the even digit, giving 2.2. The suffix in
    // 7L matches %ld.
    EXPECT_EQ(HtmlNumbers("%1.1lf %ld", 2.25, 7L), "2.2 7");
}

TEST_F(HtmlExport, LuminairesLoadedByTheRecalculationAreListed) {
    doc->Header().PrintLuminaires = 1;
    // With empty caches and both indices at -1, the names expected below have to come from the
    // records loaded while the page is built.
    doc->LuminaireCache.clear();
    doc->LampCache.clear();
    auto& s = doc->Rooms()[0].LampSystems[0];
    s.LuminaireDatabase = 1;
    s.LuminaireRecord = 5;
    s.LampDatabase = 2;
    s.LampRecord = 7;
    s.LuminaireIndex = -1;
    s.LampIndex = -1;
    const std::string page = Page();
    EXPECT_NE(page.find("<td><b>X</b></td>"), std::string::npos);       // the luminaire's type
    EXPECT_NE(page.find("<td><b>L7</b></td>"), std::string::npos);      // the light source's type
}

TEST(HtmlFile, FailedWriteLeavesNoFileAndOneMessage) {
    const auto dir = std::filesystem::temp_directory_path() / "orvia-html-test";
    // Removes what an earlier run may have left, since the check below needs the folder to be
    // absent.
    std::filesystem::remove_all(dir);
    // The parent folder does not exist, so the file cannot be opened for writing.
    const std::string missing = (dir / "missing" / "a.htm").string();
    const Status failed = WriteHtmlFile(missing, "x");
    EXPECT_EQ(failed.MessageId(), ids::kCannotWrite);
    EXPECT_NE(failed.Message().find(missing), std::string::npos);
    // A failed write must not create the folders on the way to the file.
    EXPECT_FALSE(std::filesystem::exists(dir));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "a.htm").string();
    // An assertion, because the checks that follow read the written file.
    ASSERT_TRUE(static_cast<bool>(WriteHtmlFile(path, "abc")));
    EXPECT_EQ(ReadFile(path), "abc");
    // One entry in the folder means that no temporary file stays beside the finished page.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    std::filesystem::remove_all(dir);
}

// The extension is replaced and the folder kept. An unsaved project has an empty path, which
// leaves the extension alone.
TEST(HtmlFile, DefaultPathBesideTheProject) {
    EXPECT_EQ(DefaultHtmlPath("/home/u/hala.orv"), "/home/u/hala.htm");
    EXPECT_EQ(DefaultHtmlPath(""), ".htm");
}

}  // namespace
}  // namespace orvia::report::testing
