// The catalogue sheet of one luminaire on a recording canvas.
#include <gtest/gtest.h>

#include <algorithm>

#include "report/core/catalogue_sheet.h"
#include "platform/format.h"
#include "report/core/report_fonts.h"
#include "report/core/tests/report_fixture.h"

namespace orvia::report::testing {
namespace {

// The luminaire built here carries values that reveal their own table position, so a test can tell
// from the printed texts which columns the sheet contains.
class CatalogueSheet : public ReportFixture {
protected:
    luminaires::CLuminaire Luminaire(const std::string& protection, int symmetry = 0) {
        luminaires::CLuminaire l;
        l.Type = "K-236";
        l.Name = "X";
        l.Protection = protection;
        l.Efficiency = 70;
        l.LampCount = 2;
        l.Power = 36;
        l.Symmetry = symmetry;
        l.MaxIntensity = 250;
        // Plane and angle are coded into the value: plane 30 at angle 0 gives 30000, and plane 330
        // gives 330000. Both end values, 360 and 180, are filled.
        for (int c = 0; c <= 360; ++c)
            for (int g = 0; g <= 180; ++g) l.Intensity[c][g] = c * 1000 + g;
        for (int i = 0; i < 5; ++i) l.Luminance[0][i] = 100 + i, l.Luminance[1][i] = 200 + i;
        return l;
    }
    std::vector<Written> Sheet(const luminaires::CLuminaire& l) {
        // Cleared first because a test may print several sheets on the same canvas and must read
        // the texts of the latest one.
        canvas.Clear();
        PrintCatalogueSheet(canvas, *doc, l, services, ReportFontsOfHeight("Arial", 40));
        return WrittenTexts(canvas);
    }
};

TEST_F(CatalogueSheet, DescriptionReadsTheProtectionNumber) {
    struct Case {
        const char* protection;
        long number;
    };
    // The prefix counts in capitals directly before the digits; "ip 20" gives 0. A trailing space
    // does no harm.
    for (const Case& k : {Case{"54", 54}, Case{"IP54", 54}, Case{"ip 20", 0}, Case{"IP", 0}, Case{"", 0}, Case{"65 ", 65}})
        EXPECT_EQ(ProtectionNumber(k.protection), k.number) << k.protection;
    for (const char* p : {"54", "IP54"}) {
        const luminaires::CLuminaire l = Luminaire(p);
        const std::string flux = Format("%1.1lf", l.ComputeFlux());
        EXPECT_EQ(CatalogueDescription(l), "X, IP54, Účinnost 70/" + flux + " %, 2 x 36 W") << p;
    }
}

TEST_F(CatalogueSheet, RowsFourMillimetresApartTheLastAtY2Less1620) {
    const auto texts = Sheet(Luminaire("IP54"));
    // Title at y0 = -100 (large italic, 60 high), description at -160 (40
    // high), the frame's top y2 two lines lower at -240.
    const auto row = [&](const std::string& text) {
        const auto it = std::find_if(texts.begin(), texts.end(), [&](const Written& w) { return w.text == text; });
        return it == texts.end() ? 0.0 : it->y;
    };
    EXPECT_EQ(row("KATALOGOVÝ LIST SVÍTIDLA:  K-236"), -100);
    const int y2 = -240;
    EXPECT_EQ(row("180"), CatalogueRowY(y2, 180));
    // The row for 5 lies at y2 - 220, one step of 40 below y2 - 180. From there, 36 steps of five
    // degrees end at 180 + 36 * 40 = 1620.
    EXPECT_EQ(CatalogueRowY(y2, 180), y2 - 1620);
    EXPECT_EQ(row("5"), y2 - 180 - 40);
}

TEST_F(CatalogueSheet, SymmetryChoosesColumnsAndHeadings) {
    struct Case {
        int symmetry;
        const char* lastHeading;
        bool c30;         // I(30, 0) = 30000 shown
        bool lastColumns;  // I(180 + K, 0) shown
        int lastPlane;
    };
    // Symmetry 0 and 1 keep the C180 heading but must not show 180000, so heading and column are
    // checked separately.
    const Case cases[] = {{1, "C180", false, false, 180}, {2, "C180", true, true, 180}, {3, "C330", true, true, 330},
                          {0, "C180", true, false, 180}};
    for (const Case& k : cases) {
        std::vector<std::string> texts;
        for (const Written& w : Sheet(Luminaire("IP54", k.symmetry))) texts.push_back(w.text);
        auto has = [&](const std::string& s) { return std::find(texts.begin(), texts.end(), s) != texts.end(); };
        EXPECT_TRUE(has(k.lastHeading)) << k.symmetry;
        EXPECT_EQ(has("30000"), k.c30) << k.symmetry;
        EXPECT_EQ(has(std::to_string(k.lastPlane * 1000)), k.lastColumns) << k.symmetry;
        EXPECT_TRUE(has("104"));  // the C0 luminance at 85 degrees
        EXPECT_EQ(has("204"), k.c30) << k.symmetry;
    }
}

TEST_F(CatalogueSheet, LogoPictureAndNoCurvesWithoutMaximum) {
    luminaires::CLuminaire l = Luminaire("54");
    // Without a maximum there is no scale for the curves, which leaves three polylines.
    l.MaxIntensity = 0;
    Sheet(l);
    int polylines = 0, logo = 0;
    for (const std::string& line : canvas.Lines()) {
        // rfind with position 0 tests whether the line starts with the word.
        polylines += line.rfind("polyline", 0) == 0 ? 1 : 0;
        logo += line.rfind("image 65x15 ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(polylines, 3);  // the frame and the two circles
    EXPECT_EQ(logo, 1);
}

}  // namespace
}  // namespace orvia::report::testing
