/*
 * Checks the command texts that draw glare marks and value labels of a work area into a CAD
 * program. Each test takes a fresh two-point area, adjusts its glare values per point and viewing
 * direction, and compares the returned list, which opens with layer and colour and then holds the
 * texts of the drawn items. A position is room origin plus area origin plus edge steps, given in
 * millimetres unless unitmm is 0.
 */
#include "cad/glare_marks.h"

#include <gtest/gtest.h>

namespace orvia::cad {
namespace {

// A 1 x 2 UGR area at (1, 2, 0.8) of a room at (10, 0, 0).
struct GlareArea {
    GlareArea() {
        room.Origin = {10, 0, 0};
        area.QuantityCode = 89;
        area.Origin = {1, 2, 0.8};
        area.Edge1 = {1, 0, 0};
        area.Edge2 = {0, 1, 0};
        area.Count1 = 1;
        area.Count2 = 2;
        area.ViewAzimuth = 0;
        area.ViewStep = 90;
        area.ViewCount = 2;
        area.ViewSettings.LimitUGR = 19;
        area.ViewSettings.MarkSize = 7;
        area.Points.resize(2);
        area.Points[0].UGRByDirection = {22, 15};
        area.Points[1].UGRByDirection = {16};  // fewer values than directions
    }
    model::CRoom room;
    model::CWorkSystem area;
};

TEST(GlareMarks, RedCrossBarAboveTheLimitGreenArrowWithin) {
    GlareArea g;
    CadSettings s;
    const auto c = GlareMarkCommands(g.room, g.area, s, true);
    ASSERT_EQ(c.size(), 3u + 3 * 2);  // layer, colour, limit, then three marks of colour and line
    EXPECT_EQ(c[0], "_-layer _n KVX_GLAREMARKS\n_s KVX_GLAREMARKS\n\n");
    EXPECT_EQ(c[1], "_-color _bylayer\n");
    EXPECT_EQ(c[2], "_-text _tl 11000.000000,1750.000000,800.000000 150 0 UGRL=19.0\r");
    EXPECT_EQ(c[3], "_-color _r\n");
    // The shaft runs 350 along the view direction 0; @75<90 draws half the bar, @75<270 retraces
    // it and @75<-90 draws the other half.
    EXPECT_EQ(c[4], "_line 11000.000000,2000.000000,800.000000 @350<0 @75<90 @75<270 @75<-90  ");
    EXPECT_EQ(c[5], "_-color _g\n");
    // The barbs turn by 160, 340 and 200 from the shaft: for direction 90 that is 250, 430 and
    // 290, where 430 (that is, 70) walks back along the first barb.
    EXPECT_EQ(c[6], "_line 11000.000000,2000.000000,800.000000 @350<90 @75<250 @75<430 @75<290  ");
    EXPECT_EQ(c[8], "_line 11000.000000,3000.000000,800.000000 @350<0 @75<160 @75<340 @75<200  ");

    g.area.QuantityCode = 161;
    g.area.ViewSettings.LimitGR = 45;
    // Code 161 is rated from GRByDirection against LimitGR, so the UGR numbers are copied there.
    for (auto& p : g.area.Points) p.GRByDirection = p.UGRByDirection;
    s.unitmm = 0;
    const auto gr = GlareMarkCommands(g.room, g.area, s, false);
    EXPECT_EQ(gr[2], "_text _tl 11.000000,-248.000000,0.800000 150 0 GRL=45.0\r");
    EXPECT_EQ(gr[4], "_line 11.000000,2.000000,0.800000\n@350.000000<0\n\n") << "metres: the shaft alone";
}

TEST(GlareMarks, ExcludedPointsAndUnratedDirectionsGetNothing) {
    GlareArea g;
    g.area.Points[0].Excluded = 1;
    g.area.Points[1].UGRByDirection = {-1, 12};  // not computed in direction 0
    const auto c = GlareMarkCommands(g.room, g.area, CadSettings(), true);
    // Three opening texts plus colour and line of the one mark left: value 12 at index 1,
    // direction 90.
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[4], "_line 11000.000000,3000.000000,800.000000 @350<90 @75<250 @75<430 @75<290  ");
}

TEST(GlareMarks, ValueLabelsOnTheLayerOfTheQuantity) {
    GlareArea g;
    g.area.QuantityCode = 93;
    g.area.Points[0].Excluded = 1;
    const auto c = ValueLabelCommands(g.room, g.area, CadSettings(), true);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0], "_-layer _n KVX_TEXTS_93\n_s KVX_TEXTS_93\n\n");
    // rfind limited to position 0 is a starts-with test; the printed value itself is not pinned.
    EXPECT_EQ(c[2].rfind("_-text _m 11000.000000,3000.000000,800.000000 100 0 ", 0), 0u) << c[2];
    EXPECT_EQ(c[2].back(), '\r');
}

}  // namespace
}  // namespace orvia::cad
