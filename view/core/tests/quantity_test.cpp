/*
 * Checks how a quantity code selects a point's value, its name, its kind and its statistics, and
 * how numbers become text. OnePointArea supplies an area with a single point whose fields all
 * differ, so a value read from the wrong field shows up as a wrong number. The daylight and
 * statistics tests change one area step by step, so their expectations depend on the order of the
 * lines.
 */
#include "view/core/quantity.h"

#include <gtest/gtest.h>
#include "model/quantity_codes.h"

#include <cmath>

namespace orvia::view {
namespace {

model::CWorkSystem OnePointArea(int code) {
    model::CWorkSystem a;
    a.QuantityCode = code;
    a.Count1 = 1;
    a.Count2 = 1;
    model::CPointCalc p;
    p.EvXPlus = 1;
    p.EvXMinus = 2;
    p.EvYPlus = 3;
    p.EvYMinus = 4;
    p.EhZPlus = 5;
    p.Eh = 6;
    p.Ecyl = 7;
    p.Esph = 8;
    p.EnPlus = 9;
    p.EnMinus = 10;
    p.RoadLuminance = 11;
    p.UGR = 12;
    p.Ecamera = 13;
    p.GR = 14;
    p.EnteredValue = 15;
    a.Points.push_back(p);
    return a;
}

// Codes 92 and 94 share one field and one name. The luminance codes 166 and 167 are derived rather
// than stored: illuminance times 0.5 over pi, where 0.5 is a reflectance the fixture does not set
// itself.
TEST(Quantity, CodeTable) {
    struct Row {
        int code;
        double value;
        const char* name;
    };
    const Row rows[] = {
        {126, 1, "Vertikální X+"},  {127, 2, "Vertikální X-"},   {128, 3, "Vertikální Y+"},
        {91, 4, "Vertikální Y-"},   {93, 5, "Horizontální Z+"},  {94, 6, "Horizontální"},
        {92, 6, "Horizontální"},    {97, 9, "Normálová N+"},     {98, 10, "Normálová N-"},
        {95, 7, "Válcová"},         {96, 8, "Kulová"},           {160, 13, "Kamerová"},
        {141, 11, "Jas vozovky"},   {89, 12, "Činitel oslnění UGR"}, {161, 14, "Činitel oslnění GR"},
        {168, 15, "Zadané hodnoty"},
        {166, 9 * 0.5 * kOneOverPi, "Jas difúzní plochy plus"},
        {167, 10 * 0.5 * kOneOverPi, "Jas difúzní plochy minus"},
    };
    for (const Row& r : rows) {
        const model::CWorkSystem a = OnePointArea(r.code);
        EXPECT_DOUBLE_EQ(GetDisplayedPointValue(a, 0), r.value) << r.code;
        EXPECT_EQ(GetQuantityName(r.code), r.name) << r.code;
        // Both indices just outside the single point must give 0 instead of reading past the
        // array.
        EXPECT_EQ(GetDisplayedPointValue(a, 1), 0) << "index equal to the point count";
        EXPECT_EQ(GetDisplayedPointValue(a, -1), 0);
    }
}

TEST(Quantity, DiffuseLuminanceOfAHundredLux) {
    model::CWorkSystem a = OnePointArea(166);
    a.Points[0].EnPlus = 100;
    EXPECT_DOUBLE_EQ(GetDisplayedPointValue(a, 0), 15.915497620314795);
}

// The diffuse luminances 166 and 167 count as the illuminance kind, as does the unknown code 0.
TEST(Quantity, KindsGroupTheCodes) {
    EXPECT_EQ(KindOf(89), QuantityKind::UGR);
    EXPECT_EQ(KindOf(141), QuantityKind::RoadLuminance);
    EXPECT_EQ(KindOf(161), QuantityKind::GR);
    for (int code : {94, 166, 167, 168, 160, 0}) EXPECT_EQ(KindOf(code), QuantityKind::Illuminance) << code;
}

// The number of decimals falls as the value grows: two below 2, one from 2, none at 20.4. The
// signed value decides, so -5 keeps two decimals although its size is above 2.
TEST(Quantity, FormatValue) {
    const std::pair<double, const char*> cases[] = {
        {1.994, "1.99"}, {2.0, "2.0"},   {19.94, "19.9"}, {20.4, "20"}, {-5, "-5.00"},
        {0, "0.00"},     {1999.6, "2000"}, {std::nan(""), "nan"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(FormatValue(v), text) << v;
}

TEST(Quantity, FormatWithGaps) {
    struct Case { const char* format; std::vector<double> values; std::vector<bool> gaps; const char* text; };
    // An empty gap list means that no value is missing. A doubled percent sign uses up no value,
    // and a placeholder without a value stays in the text as written. 1.25 is an exact tie in
    // binary and rounds to the even digit, 1.2.
    for (const Case& c : {
             Case{"a %1.1lf b %1.2lf", {1.25, 2.5}, {}, "a 1.2 b 2.50"},
             Case{"a %1.1lf b %1.2lf", {1.25, -1}, {false, true}, "a 1.2 b –"},
             Case{"L: %1.0lf: %1.1lf", {19, 3}, {false, true}, "L: 19: –"},
             Case{"%1.0lf%% done %1.1lf", {50, 2}, {}, "50% done 2.0"},
             Case{"short %1.1lf %1.1lf", {1}, {}, "short 1.0 %1.1lf"},
         }) {
        EXPECT_EQ(FormatWithGaps(c.format, c.values, c.gaps), c.text) << c.format;
    }
}

TEST(Quantity, DaylightRulesOfTheDisplayedValue) {
    model::CWorkSystem a = OnePointArea(94);
    a.Points[0].DaylightFactor = 2;  // per cent
    a.ViewSettings.OutdoorIlluminance = 10000;
    EXPECT_DOUBLE_EQ(DisplayPointValue(a, 0), 6);
    a.ViewSettings.AddDaylight = 1;
    // Two per cent of 10000 lx is 200, added to the stored 6. The daylight-only switch below then
    // drops the 6.
    EXPECT_DOUBLE_EQ(DisplayPointValue(a, 0), 206);
    a.ViewSettings.DaylightOnly = 1;
    EXPECT_DOUBLE_EQ(DisplayPointValue(a, 0), 200);
    // Other codes never get daylight.
    model::CWorkSystem ugr = OnePointArea(89);
    // The copied settings have both daylight switches on, so a daylight rule applied here would
    // lose the 12.
    ugr.ViewSettings = a.ViewSettings;
    EXPECT_DOUBLE_EQ(DisplayPointValue(ugr, 0), 12);
}

// Slot 9 serves code 166 and is scaled like a point value: 300 * 0.5 / pi is about 47.7. The slot
// stays filled during the later steps, so 30 and 15 prove that those codes read other sources.
TEST(Quantity, DisplayStatisticsBySlot) {
    model::CWorkSystem a = OnePointArea(166);
    a.Reflectance = 0.5;
    a.MinValues[9] = 100;
    a.MeanValues[9] = 200;
    a.MaxValues[9] = 300;
    const AreaStatistics s = DisplayStatistics(a);
    EXPECT_DOUBLE_EQ(s.maximum, 300 * 0.5 * kOneOverPi);
    a.QuantityCode = model::quantity::kGR;
    a.GRMin = 10;
    a.GRMax = 30;
    EXPECT_DOUBLE_EQ(DisplayStatistics(a).maximum, 30);
    a.QuantityCode = model::quantity::kEntered;
    EXPECT_DOUBLE_EQ(DisplayStatistics(a).maximum, 15);  // from the points themselves
}

}  // namespace
}  // namespace orvia::view
