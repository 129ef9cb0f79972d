/*
 * Runs the drawing functions against a canvas that records primitives as text lines, then checks
 * those lines and the functions' return values. Many tests take the example office room, change a
 * few fields and wrap it in a Fixture, which sets up the projection, pens and luminaire data of a
 * drawing context. A Fixture owns a copy of the room, so later edits to the test's own room reach
 * only Fixtures built afterwards. The recording is read through Count and Segments, or directly as
 * canvas lines. The tests of room indexes, canvas transforms and pen tables need no Fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "model/quantity_codes.h"
#include "view/core/isoline_drawing.h"
#include "view/core/model_drawing.h"
#include "view/core/recording_canvas.h"
#include "view/core/result_drawing.h"
#include "view/core/tests/office_room.h"
#include "view/core/view_drawing.h"

namespace orvia::view {
namespace {

// A drawing context on a recording canvas for one room in the plan view.
struct Fixture {
    model::CRoom room;
    RecordingCanvas canvas;
    testing::FakeLuminaires luminaires;
    Projection projection;
    // Declared last, so it is destroyed before the canvas, room, luminaires and projection it was
    // built from.
    std::unique_ptr<DrawContext> ctx;

    // Overwrites the room's own view code, so a test chooses another view through viewCode, not by
    // setting ViewCode beforehand. The steps depend on each other: the viewport is computed from
    // the scene box, and the context is built from the finished projection.
    explicit Fixture(model::CRoom r, int viewCode = kViewFloor) : room(std::move(r)) {
        room.ViewSettings.ViewCode = viewCode;
        projection.box = UpdateSceneBounds(&room);
        projection.viewCode = viewCode;
        projection.perspective = false;
        ViewportRequest vr;
        vr.right = 800;
        vr.bottom = 600;
        projection.viewport = SetupViewport(projection.box, viewCode, 0.5, 0.5, vr);
        ctx = std::make_unique<DrawContext>(canvas, room, room.ViewSettings, projection);
        ctx->pens = ScreenPenRoles(room.ViewSettings);
        // The context holds the address of this fixture's own member, so the fixture must stay
        // where it was constructed while the context is in use.
        ctx->luminaires = &luminaires;
    }

    // Counts the records that begin with prefix, flushing the plot first so that strokes it still
    // holds are included. A trailing space in the prefix matters: "text " leaves out the
    // "textcolour" records.
    int Count(const std::string& prefix) {
        ctx->plot.Flush();
        return static_cast<int>(std::count_if(canvas.Lines().begin(), canvas.Lines().end(),
                                              [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    // A polyline counts once, however many points it has. "polyline " does not begin with "line ",
    // so no record is counted twice.
    int Segments() { return Count("line ") + Count("polyline "); }
};

// One space stands before each point of a polyline record, so the number of spaces is the number
// of points.
int PointsOf(const std::string& polyline) { return static_cast<int>(std::count(polyline.begin(), polyline.end(), ' ')); }

TEST(ModelDrawing, RoundLuminaireStepNeverBelowOneDegree) {
    // The setting loses its fraction and is then held between 1 and 360: 30.9 gives 30, 0.5 would
    // be 0 and becomes 1, 720 becomes 360. A step of 0 would never get round the circle.
    const std::pair<double, int> steps[] = {{30, 30}, {30.9, 30}, {1, 1}, {0.5, 1}, {0, 1}, {-4, 1}, {720, 360}};
    for (const auto& [setting, step] : steps) EXPECT_EQ(CircleStepDegrees(setting), step) << setting;

    // Both ends of the full turn are counted: 360 / 30 + 1 = 13 side lines, and a setting of 0
    // becomes a step of 1, giving 360 / 1 + 1 = 361.
    for (const auto& [setting, sideLines] : {std::pair{30.0, 13}, std::pair{0.0, 361}}) {
        Fixture f(testing::MakeOfficeRoom());
        // The fake provider passes this shape on in every body it returns; 1 gives the round
        // outline tested here.
        f.luminaires.shape = 1;
        f.ctx->doc.CylIncrement = setting;
        const model::CLampSystem& s = f.room.LampSystems[0];
        DrawLuminaireOutline(*f.ctx, s, s.Luminaires[0], s.Luminaires[0].Position, f.ctx->pens[PenRole::Normal]);
        f.ctx->plot.Flush();
        const int threePointLines = static_cast<int>(std::count_if(
            f.canvas.Lines().begin(), f.canvas.Lines().end(),
            [](const std::string& l) { return l.rfind("polyline ", 0) == 0 && PointsOf(l) == 3; }));
        EXPECT_EQ(threePointLines, sideLines) << setting;
    }
}

TEST(ModelDrawing, SystemWithoutLuminaireDrawsNothing) {
    model::CRoom room = testing::MakeOfficeRoom();
    // For a record of 0 or less the fake provider returns no body, so there is no size to draw
    // from.
    room.LampSystems[0].LuminaireRecord = 0;
    Fixture f(room);
    DrawLuminaires(*f.ctx, true, 0);
    EXPECT_EQ(f.Segments(), 0);
}

TEST(ModelDrawing, SwitchedOffAndDimmedLuminaires) {
    model::CRoom room = testing::MakeOfficeRoom();
    room.LampSystems[0].Luminaires[0].Off = 1;
    // A factor this small counts as not lit, like the Off flag on luminaire 0, so two of the
    // office's six luminaires are affected.
    room.LampSystems[0].Luminaires[1].ModeFactors = {0.001};
    Fixture screen(room);
    DrawLuminaires(*screen.ctx, true, 0);
    const std::string offPen = "pen solid 2 #00FF00";
    EXPECT_NE(std::find(screen.canvas.Lines().begin(), screen.canvas.Lines().end(), offPen),
              screen.canvas.Lines().end());
    Fixture report(room);
    DrawLuminaires(*report.ctx, false, 0);
    // Cross-multiplied so that the test need not know how many lines one luminaire takes: with n
    // lines each, the report has 4n and the screen 6n, and both products are 24n.
    EXPECT_EQ(report.Segments() * 6, screen.Segments() * 4) << "the report leaves two of six out";
}

TEST(ModelDrawing, RasterObstacleDrawsItsCells) {
    model::CRoom room;
    model::CXSystem raster;
    raster.Raster = 1;
    raster.Count1 = 2;
    raster.Count2 = 3;
    raster.Spacing1 = {1, 0, 0};
    raster.Spacing2 = {0, 1, 0};
    room.XSystems.push_back(raster);
    Fixture f(room);
    DrawObstacles(*f.ctx);
    // Shared cell edges are drawn once. Four lines along the first axis have 2 pieces each and
    // three along the second have 3 each, 8 + 9 = 17; drawing the six cells separately would give
    // 24.
    EXPECT_EQ(f.Count("line "), 2 * 4 + 3 * 3);
    EXPECT_EQ(f.Count("pen dash"), 1) << "new obstacle systems draw dashed";
}

TEST(ModelDrawing, AimingLinesNeedADownwardAxisAndATaskArea) {
    model::CRoom room = testing::MakeOfficeRoom();
    // Almost horizontal but pointing very slightly up, so this luminaire gets no aiming line and
    // five of the six remain.
    room.LampSystems[0].Luminaires[0].OpticalAxis = {1, 0, 0.00005};
    Fixture f(room);
    DrawAimingLines(*f.ctx);
    EXPECT_EQ(f.Segments(), 5);
    room.WorkSystems.clear();
    Fixture none(room);
    DrawAimingLines(*none.ctx);
    EXPECT_EQ(none.Segments(), 0);
}

TEST(ResultDrawing, ShadingNeedsSomeBrightness) {
    model::CRoom room;
    room.SurfaceResultsValid = 1;
    model::CWorkSystem floor;
    floor.SurfaceKind = 5;
    floor.Count1 = 2;
    floor.Count2 = 2;
    floor.Colour = Rgb(200, 100, 50);
    floor.Points.resize(4);
    model::CWorkSystem ceiling = floor;
    ceiling.SurfaceKind = 4;
    ceiling.Points[0].EnDirect = 1000;  // left out in the plan view
    room.Modes[0].Surfaces = {floor, ceiling};
    Fixture dark(room);
    // The ceiling's 1000 must not enter the maximum, because that surface is left out in this
    // view; the floor alone has nothing but zeros.
    EXPECT_LE(FillSurfaces(*dark.ctx, 0), 0);
    EXPECT_EQ(dark.Count("polygon"), 0) << "a maximum of 0 shades nothing";

    // The room holds copies of the two surfaces, so the change has to be made here and not in the
    // local floor. Direct and reflected parts add up to 200, and the maximum returned below is
    // half of that, 100.
    room.Modes[0].Surfaces[0].Points[1].EnDirect = 100;
    room.Modes[0].Surfaces[0].Points[1].EnReflected = 100;
    Fixture lit(room);
    EXPECT_DOUBLE_EQ(FillSurfaces(*lit.ctx, 0), 200 * 0.5);
    EXPECT_EQ(lit.Count("polygon"), 4) << "only the floor's four cells";
    // At the full maximum each channel ends one below the surface colour.
    EXPECT_EQ(ShadeColour(Rgb(200, 100, 50), 100, 100), Rgb(199, 99, 49));
    // Zero brightness does not give black but 0.64 of the surface colour: 200 becomes 128, 100
    // becomes 64 and 50 becomes 32.
    EXPECT_EQ(ShadeColour(Rgb(200, 100, 50), 0, 100), Rgb(128, 64, 32));
    EXPECT_TRUE(IsSurfaceLeftOut(2, kViewWall1)) << "wall 3 is left out looking at wall 1";
    EXPECT_FALSE(IsSurfaceLeftOut(6, kViewFloor));
}

TEST(ResultDrawing, PointValuesMarkMinimumAndMaximum) {
    Fixture f(testing::MakeOfficeRoom());
    DrawPointValues(*f.ctx, 0);
    const auto& lines = f.canvas.Lines();
    // Walks the recording in order and remembers the last text colour set, so the result is the
    // colour in force when the text first appears. The added quotes make the match exact: "182"
    // cannot match inside a longer number. A text that was never drawn gives "none".
    auto colourBefore = [&](const std::string& text) {
        std::string colour;
        for (const std::string& l : lines) {
            if (l.rfind("textcolour", 0) == 0) colour = l;
            if (l.find("\"" + text + "\"") != std::string::npos) return colour;
        }
        return std::string("none");
    };
    // The office's extremes are 182.5 in the corner points and 482.5 in the four middle ones;
    // 342.5 lies between them and stays black.
    EXPECT_EQ(colourBefore("182"), "textcolour #00FF00");
    EXPECT_EQ(colourBefore("482"), "textcolour #FF0000");
    EXPECT_EQ(colourBefore("342"), "textcolour #000000");
    EXPECT_EQ(f.Count("text "), 24);

    model::CRoom flat = testing::MakeOfficeRoom();
    for (auto& p : flat.WorkSystems[0].Points) p.Eh = 300;
    // The stored extremes have to change together with the points, since the office room comes
    // with 182.5 and 482.5 in slot 5.
    flat.WorkSystems[0].MinValues[5] = flat.WorkSystems[0].MaxValues[5] = 300;
    Fixture g(flat);
    DrawPointValues(*g.ctx, 0);
    EXPECT_EQ(g.Count("textcolour #00FF00"), 1);
    EXPECT_EQ(g.Count("textcolour #FF0000"), 0) << "equal values are all minimum, all green";
}

TEST(ResultDrawing, SummaryLineOfTheOffice) {
    Fixture f(testing::MakeOfficeRoom());
    // Follows from the office's figures: 182.5 / 345.8 is 0.53, and Z is the area's maintenance
    // factor of 0.8. The returned line lacks the quantity name that the recorded text carries in
    // front.
    EXPECT_EQ(DrawResultSummary(*f.ctx, true, 0),
              "Emin: 182.5   Em: 345.8   Emax: 482.5   R=Emin/Emed: 0.53   Z: 0.80");
    EXPECT_EQ(f.canvas.Lines().back(),
              "text 10,10 \"Horizontální: Emin: 182.5   Em: 345.8   Emax: 482.5   R=Emin/Emed: 0.53   Z: 0.80\"");
    model::CRoom road = testing::MakeOfficeRoom();
    road.WorkSystems[0].QuantityCode = model::quantity::kRoadLuminance;
    Fixture r(road);
    EXPECT_EQ(DrawResultSummary(*r.ctx, false, 0).rfind("Lmin: 0.0", 0), 0u) << "a road line even for zeros";
    // A default room still has a task area, which MakeOfficeRoom clears, but no results were
    // entered, and so the summary is empty.
    model::CRoom empty;
    Fixture e(empty);
    EXPECT_EQ(DrawResultSummary(*e.ctx, true, 0), "");
}

TEST(ResultDrawing, GlareMarksNeedALevelList) {
    model::CRoom room = testing::MakeOfficeRoom();
    model::CWorkSystem& a = room.WorkSystems[0];
    a.QuantityCode = model::quantity::kUGR;
    a.ViewCount = 2;
    a.ViewStep = 90;
    // With two views 90 degrees apart, the first rating belongs to 0 degrees and the second to 90.
    // Against the level of 19 set below, 15 passes and 22 exceeds it.
    for (auto& p : a.Points) p.UGRByDirection = {15, 22};
    room.ViewSettings.IzoO.clear();
    Fixture none(room);
    DrawGlareMarks(*none.ctx, false);
    EXPECT_EQ(none.Segments(), 0);

    room.ViewSettings.IzoO = {"19"};
    Fixture f(room);
    DrawGlareMarks(*f.ctx, false);
    // Per point: a green arrow (0 degrees) and a red bar (90 degrees), each a
    // shaft and two head strokes.
    EXPECT_EQ(f.Segments(), 24 * 2 * 3);
    const auto& l = f.canvas.Lines();
    const auto first = std::find_if(l.begin(), l.end(), [](const std::string& s) { return s.rfind("line", 0) == 0; });
    ASSERT_NE(first, l.end());
    // The record just before the first stroke is the pen it is drawn with. #00A826 is Rgb(0, 168,
    // 38), the colour of PenRole::Green.
    EXPECT_EQ(*(first - 1), "pen solid 1 #00A826");
}

// UGR computed without inter-reflection: no background luminance, so no
// point has a rating. Nothing may read as a value or as a pass.
TEST(ResultDrawing, RatingsNotComputedShowAsSuch) {
    model::CRoom room = testing::MakeOfficeRoom();
    room.ResultsValid = 1;
    model::CWorkSystem& a = room.WorkSystems[0];
    a.QuantityCode = model::quantity::kUGR;
    a.ViewCount = 2;
    a.ViewStep = 90;
    for (auto& p : a.Points) {
        p.UGR = -1;
        p.UGRByDirection = {-1, -1};
    }
    // Slot 12 holds the statistics that the UGR summary prints; -1 marks them as not computed, as
    // it does in the points.
    a.MinValues[12] = a.MeanValues[12] = a.MaxValues[12] = -1;
    room.ViewSettings.IzoO = {"19"};
    a.ViewSettings.IzoO = {"0.5", "19"};
    Fixture f(room);
    DrawPointValues(*f.ctx, 0);
    DrawGlareMarks(*f.ctx, false);
    IsolineEngine engine;
    DrawIsolines(*f.ctx, engine, 0);
    // Drawn last on the shared canvas, because the check of the last record below expects the
    // summary there.
    const std::string summary = DrawResultSummary(*f.ctx, true, 0);
    EXPECT_EQ(summary, "UGRL: 19:   UGRmin: –   UGRmed: –   UGRmax: –");
    EXPECT_EQ(f.Segments(), 0) << "no glare arrows and no isolines around points without a rating";
    // Isoline labels are text records too, so a total of 25 also shows that none was drawn.
    EXPECT_EQ(f.Count("text "), 24 + 1) << "every point and the summary";
    EXPECT_EQ(f.Count("textcolour #00FF00"), 0) << "a missing rating is not the minimum";
    // Searches whole records, coordinates included, so a position containing "-1" would fail here
    // as well.
    for (const std::string& l : f.canvas.Lines()) EXPECT_EQ(l.find("-1"), std::string::npos) << l;
    EXPECT_NE(f.canvas.Lines().back().find("UGRmin: –"), std::string::npos) << f.canvas.Lines().back();

    // One point rated among them: its value and its marks, the rest stay "–".
    a.Points[5].UGR = 21;
    // Only the first direction is rated, and 21 is above the level of 19; the -1 beside it must
    // not produce a mark.
    a.Points[5].UGRByDirection = {21, -1};
    a.MinValues[12] = a.MeanValues[12] = a.MaxValues[12] = 21;
    Fixture one(room);
    DrawGlareMarks(*one.ctx, false);
    EXPECT_EQ(one.Segments(), 3) << "one red bar: a shaft and two head strokes";
    EXPECT_EQ(DrawResultSummary(*one.ctx, false, 0), "UGRL: 19:   UGRmin: 21.0   UGRmed: 21.0   UGRmax: 21.0");

    // A road whose threshold increment could not be computed.
    model::CRoom road = testing::MakeOfficeRoom();
    road.WorkSystems[0].QuantityCode = model::quantity::kRoadLuminance;
    // The -1 prints as a dash, while 0.583 and 0.504 are printed with two decimals as 0.58 and
    // 0.50.
    road.WorkSystems[0].TI = -1;
    road.WorkSystems[0].Uniformity = 0.583;
    road.WorkSystems[0].UniformityLongitudinal = 0.504;
    Fixture r(road);
    const std::string line = DrawResultSummary(*r.ctx, false, 0);
    EXPECT_NE(line.find("U0=Lmin/Lm: 0.58   Ul=Lmin/Lmax v ose pruhu: 0.50  TIMax: –   Z: 0.80"), std::string::npos) << line;
}

TEST(Isolines, DrawingSkipsGlareAreasWithMarks) {
    model::CRoom room = testing::MakeOfficeRoom();
    Fixture plain(room);
    // One engine serves all three drawings, so the empty results further down also show that no
    // lines carry over from the first one.
    IsolineEngine engine;
    DrawIsolines(*plain.ctx, engine, 0);
    EXPECT_GT(plain.Segments(), 0);
    EXPECT_GT(plain.Count("text "), 0) << "every third segment is labelled";

    room.WorkSystems[0].QuantityCode = model::quantity::kUGR;
    room.WorkSystems[0].ViewSettings.IzoO = {"0.5"};
    // The area has a level of its own, yet its glare marks take the place of isolines.
    room.WorkSystems[0].ViewSettings.ShowGlareMarks = 1;
    Fixture ugr(room);
    DrawIsolines(*ugr.ctx, engine, 0);
    EXPECT_EQ(ugr.Segments(), 0);

    room.WorkSystems[0].QuantityCode = model::quantity::kHorizontal;
    room.WorkSystems[0].Excluded = 1;
    Fixture off(room);
    DrawIsolines(*off.ctx, engine, 0);
    EXPECT_EQ(off.Segments(), 0) << "with one lighting mode a switched-off area has no isolines";
}

// The texts of a recording: position and text of each "text X Y "..."" line.
struct RecordedText {
    double x, y;
    std::string text;
};
std::vector<RecordedText> TextsOf(const std::vector<std::string>& lines) {
    std::vector<RecordedText> texts;
    for (const std::string& l : lines) {
        if (l.rfind("text ", 0) != 0) continue;
        RecordedText t{};
        const std::size_t quote = l.find('"');
        std::sscanf(l.c_str() + 5, "%lf %lf", &t.x, &t.y);
        // Takes what lies between the first quote and the closing one, which is the last character
        // of the record.
        t.text = l.substr(quote + 1, l.size() - quote - 2);
        texts.push_back(t);
    }
    return texts;
}

TEST(Isolines, LabelsKeepOffThePointValues) {
    // Values left and top aligned, labels centred and top aligned, both as
    // wide as 0.6 text heights a character (the recording canvas's metrics).
    const double h = Font{}.height;
    auto overlaps = [h](const RecordedText& value, const RecordedText& label) {
        const double vw = 0.6 * h * static_cast<double>(value.text.size());
        const double lw = 0.6 * h * static_cast<double>(label.text.size());
        // The label extends half its width to either side of its position, the value only to the
        // right. The comparisons are strict, so boxes that merely touch do not collide.
        const bool xs = label.x - lw / 2 < value.x + vw && value.x < label.x + lw / 2;
        const bool ys = label.y < value.y + h && value.y < label.y + h;
        return xs && ys;
    };
    // Labels drawn when no values are in the way, to show that the office's levels produce labels
    // at all.
    int labelsWithoutValues = 0;
    {
        Fixture f(testing::MakeOfficeRoom());
        IsolineEngine engine;
        DrawIsolines(*f.ctx, engine, 0);
        labelsWithoutValues = static_cast<int>(TextsOf(f.canvas.Lines()).size());
    }
    Fixture f(testing::MakeOfficeRoom());
    DrawPointValues(*f.ctx, 0);
    // Taken before the isolines are drawn. The canvas appends its records, so the first 24 texts
    // are values and all later ones are labels.
    const std::size_t valueCount = TextsOf(f.canvas.Lines()).size();
    IsolineEngine engine;
    DrawIsolines(*f.ctx, engine, 0);
    const std::vector<RecordedText> texts = TextsOf(f.canvas.Lines());
    ASSERT_EQ(valueCount, 24u);
    ASSERT_GT(texts.size(), valueCount) << "some labels find a clear place";
    int collisions = 0;
    for (std::size_t l = valueCount; l < texts.size(); ++l) {
        for (std::size_t v = 0; v < valueCount; ++v) collisions += overlaps(texts[v], texts[l]) ? 1 : 0;
    }
    EXPECT_EQ(collisions, 0);
    EXPECT_GT(labelsWithoutValues, 0);
}

TEST(ViewDrawing, PaintOfARoomBeyondTheArrayDrawsNothing) {
    const std::vector<model::CRoom> rooms{testing::MakeOfficeRoom()};
    // With one room only index 0 is valid: -1 lies before the array, 1 is the first index past its
    // end and 7 is well beyond.
    for (int index : {-1, 1, 7}) {
        RecordingCanvas canvas;
        IsolineEngine engine;
        ViewDrawRequest request;
        request.roomIndex = index;
        EXPECT_FALSE(DrawView2D(canvas, rooms, request, engine)) << index;
        EXPECT_TRUE(canvas.Lines().empty());
    }
}

TEST(Canvas, TransformsAndNumbers) {
    const CanvasTransform page = CanvasTransform::TenthMmYUp(10, 50, 3000);  // 10 dots a millimetre
    EXPECT_TRUE(page.YUp());
    // At 10 dots a millimetre one tenth is one dot, so only the offsets and the flipped y axis
    // count: x = 50 + 100 = 150 and y = 3000 - (-200) = 3200.
    EXPECT_EQ(page.ToDevice({100, -200}), (Point{150, 3200}));
    EXPECT_EQ(page.ToLogical({150, 3200}), (Point{100, -200}));
    EXPECT_FALSE(CanvasTransform::Identity().YUp());
    EXPECT_EQ(RecordingCanvas::Number(3), "3");
    // Numbers are rounded to three decimals and trailing zeros dropped; a value that rounds to
    // zero must not keep its minus sign, or recordings would differ for no visible reason.
    EXPECT_EQ(RecordingCanvas::Number(-0.0001), "0");
    EXPECT_EQ(RecordingCanvas::Number(2.5), "2.5");
    EXPECT_EQ(RecordingCanvas::Number(-1.23456), "-1.235");
}

TEST(Pens, BlackPrintingKeepsOnlyTheFourthLevelColour) {
    model::CViewSettings s;
    s.ColorIzo4 = Rgb(1, 2, 3);
    const PenRoles black = PrintPenRoles(false, s);
    // The first nine roles lose their colour in black printing; Level4 lies outside them and keeps
    // the colour from the settings.
    for (std::size_t r = 0; r < 9; ++r) EXPECT_EQ(black.roles[r].colour, Rgb(0, 0, 0)) << r;
    EXPECT_EQ(black[PenRole::Level4].colour, Rgb(1, 2, 3));
    const PenRoles colour = PrintPenRoles(true, s);
    EXPECT_EQ(colour[PenRole::Selected], FixedPen(14));
    const PenRoles screen = ScreenPenRoles(s);
    EXPECT_EQ(screen[PenRole::Green], (Pen{PenStyle::Solid, 1, Rgb(0, 168, 38)}));
}

}  // namespace
}  // namespace orvia::view
