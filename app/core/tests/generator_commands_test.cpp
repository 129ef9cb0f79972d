// The generators (L corner, wall row, task surroundings), the split of a
// luminaire system and the layout tools, on a document with its tree.
#include <gtest/gtest.h>

#include <cmath>

#include "app/core/generators.h"
#include "app/core/layout_tools.h"
#include "app/core/split_commands.h"
#include "app/core/tests/project_fixture.h"

namespace orvia::shell::test {
namespace {

using model::CLampSystem;
using model::CVector;
using model::CWorkSystem;
using model::CXSystem;

// Compares each coordinate within 1e-9, because the expected vectors come from divisions and unit
// conversions that need not be exact in binary.
void ExpectVector(const CVector& v, double x, double y, double z, const std::string& what) {
    EXPECT_NEAR(v.x, x, 1e-9) << what;
    EXPECT_NEAR(v.y, y, 1e-9) << what;
    EXPECT_NEAR(v.z, z, 1e-9) << what;
}

// A document with a room of 10 x 6 x 3 m. The expected positions in these tests follow from those
// three sizes.
class Generators : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        Room().Length = 10;
        Room().Width = 6;
        Room().Height = 3;
        Room().WallReflectance1 = 0.7;
        // This colour and the wall reflectance above are unusual on purpose: the corner obstacles
        // must take both over from the room.
        Room().ViewSettings.Color4 = 0x123456;
        // The fixture changes the room directly, not through a command, so the tree is brought in
        // line by hand before an item is selected in it.
        tree.Rebuild(doc->Rooms());
        Select(0, ItemKind::Room, -1);
    }
    // Every result current and nothing modified, so a command shows what it clears.
    void Fresh() {
        Room().SurfaceResultsValid = Room().ResultsValid = 1;
        doc->SetModifiedFlag(0);
    }
};

TEST_F(Generators, CornerObstaclesCutTheirCornerFromFloorToCeiling) {
    struct Case { int corner; double x, y; };
    // Corners are numbered from the room's origin, around by the far x side. The obstacle's origin
    // is its lowest x and y, so corner 3 of 2 x 1.5 m starts at 10 - 2 = 8 and 6 - 1.5 = 4.5.
    for (const Case& c : {Case{1, 0, 0}, Case{2, 8, 0}, Case{3, 8, 4.5}, Case{4, 0, 4.5}}) {
        const CXSystem o = MakeCornerObstacle(Room(), c.corner, 2, 1.5);
        ExpectVector(o.Origin, c.x, c.y, 0, "corner " + std::to_string(c.corner));
        ExpectVector(o.LengthVector, 2, 0, 0, "length");
        ExpectVector(o.WidthVector, 0, 1.5, 0, "width");
        ExpectVector(o.HeightVector, 0, 0, 3, "height");
        EXPECT_EQ(o.Name, "Roh místnosti tvaru L");
        EXPECT_EQ(o.Colour, 0x123456u);
        EXPECT_DOUBLE_EQ(o.Reflectance, 0.7);
    }
    // Through the command in millimetres: 2000 × 1500 is the same corner;
    // the points inside it are switched off.
    doc->Settings.Unitmm = 1;
    CWorkSystem& area = Room().WorkSystems[0];
    area.Origin = {0.5, 0.5, 0.8};
    // Edge1 and Edge2 are the steps between neighbouring points, not the lengths of the sides.
    // With two points each way the step happens to equal the side.
    area.Edge1 = {8.5, 0, 0};  // x 0.5 and 9
    area.Edge2 = {0, 4.5, 0};  // y 0.5 and 5
    area.Count1 = area.Count2 = 2;
    area.Points.assign(4, model::CPointCalc{});
    Fresh();
    // The lengths are given in the document's unit, here millimetres, while the room stores
    // metres: 2000 and 1500 must give the corner at (8, 4.5) again.
    ASSERT_EQ(NewCornerObstacle(*ctx, CornerValues{3, 2000, 1500, true}), CommandResult::Done);
    ASSERT_EQ(Room().XSystems.size(), 1u);
    ExpectVector(Room().XSystems[0].Origin, 8, 4.5, 0, "mm corner");
    std::vector<int> excluded;
    for (const auto& p : Room().WorkSystems[0].Points) excluded.push_back(p.Excluded);
    EXPECT_EQ(excluded, (std::vector<int>{0, 0, 0, 1}));  // only (9, 5) lies in the corner
    // An obstacle affects the light on the surfaces as well as on the areas, so both sets of
    // results become invalid.
    EXPECT_EQ(Room().SurfaceResultsValid, 0);
    EXPECT_EQ(Room().ResultsValid, 0);
    EXPECT_EQ(doc->IsModified(), 1);
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");

    // A corner of no size or of the whole room is refused, and changes nothing.
    Fresh();
    // The first corner has zero length; the second is 10000 mm long, the full 10 m of the room.
    // The list of messages is emptied for each, so that exactly one refusal is counted per case.
    for (CornerValues bad : {CornerValues{1, 0, 1500, true}, CornerValues{2, 10000, 1500, true}}) {
        recording.messages.shown.clear();
        EXPECT_EQ(NewCornerObstacle(*ctx, bad), CommandResult::Refused);
        EXPECT_EQ(recording.messages.shown.size(), 1u);
    }
    EXPECT_EQ(Room().XSystems.size(), 1u);
    EXPECT_EQ(doc->IsModified(), 0);
}

TEST_F(Generators, WallRowMakesOneWallPerSegmentThickOnItsRight) {
    // Two obstacles already exist, so the new walls are numbered from 3, continuing the room's
    // count.
    Room().XSystems.resize(2);
    tree.Rebuild(doc->Rooms());
    Select(0, ItemKind::Room, -1);
    doc->Settings.Unitmm = 0;
    doc->Settings.WallWidth = 0.2;
    Room().Origin = {1, 2, 0};
    // The proposed values come from three places: the thickness from the settings, the height from
    // the room and the start point from the room's origin.
    const WallRowPreset preset = WallRowPresetOf(*ctx);
    EXPECT_DOUBLE_EQ(preset.thickness, 0.2);
    EXPECT_DOUBLE_EQ(preset.height, 3);
    ExpectVector(preset.start, 1, 2, 0, "start");

    Fresh();
    WallRowValues values;
    values.thickness = 0.2;
    values.height = 2.5;
    values.points = {{"0", "0", "0"}, {"4", "0", "0"}, {"4", "3,0", "0"}};  // a decimal comma reads as a point
    ASSERT_EQ(NewWallRow(*ctx, values), CommandResult::Done);
    ASSERT_EQ(Room().XSystems.size(), 4u);
    // These references point into the vector of obstacles. The next command that adds a wall may
    // move its storage, so they must not be used after it.
    const CXSystem& first = Room().XSystems[2];
    const CXSystem& second = Room().XSystems[3];
    EXPECT_EQ(first.Name, "Stěna 3");
    EXPECT_EQ(second.Name, "Stěna 4");
    // The thickness lies to the right of the walking direction. Going along +x the right side is
    // -y, which gives (0, -0.2, 0); the second wall goes along +y, so its right side is +x.
    ExpectVector(first.WidthVector, 0, -0.2, 0, "first width");
    ExpectVector(second.WidthVector, 0.2, 0, 0, "second width");
    ExpectVector(second.Origin, 4, 0, 0, "second origin");
    ExpectVector(second.LengthVector, 0, 3, 0, "second length");
    ExpectVector(first.HeightVector, 0, 0, 2.5, "height");
    EXPECT_EQ(Room().SurfaceResultsValid, 0);
    EXPECT_EQ(Room().ResultsValid, 0);
    EXPECT_EQ(doc->IsModified(), 1);
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");

    // Millimetres: "0,5" m of thickness typed as 500; a repeated point makes no wall.
    doc->Settings.Unitmm = 1;
    values.thickness = 500;
    values.height = 2500;
    // The first two points coincide. That segment has no direction to build a wall on and is
    // dropped, so three points add one wall and the total goes from 4 to 5.
    values.points = {{"0", "0", "0"}, {"0", "0", "0"}, {"0", "1000", "0"}};
    ASSERT_EQ(NewWallRow(*ctx, values), CommandResult::Done);
    ASSERT_EQ(Room().XSystems.size(), 5u);
    ExpectVector(Room().XSystems[4].WidthVector, 0.5, 0, 0, "mm width");

    // One point, or no height: nothing.
    Fresh();
    values.points = {{"1", "1", "0"}};
    // A single point makes no segment, which is not an error: the command reports NoEffect. A
    // height of zero with a valid segment is refused instead.
    EXPECT_EQ(NewWallRow(*ctx, values), CommandResult::NoEffect);
    values.points = {{"0", "0", "0"}, {"1", "0", "0"}};
    values.height = 0;
    EXPECT_EQ(NewWallRow(*ctx, values), CommandResult::Refused);
    EXPECT_EQ(Room().XSystems.size(), 5u);
    EXPECT_EQ(doc->IsModified(), 0);
}

TEST_F(Generators, SurroundingsRingTheTaskAreaWithABand) {
    // This reference is valid only until the surroundings are added. They go into the same vector,
    // which may then move its elements.
    CWorkSystem& area = Room().WorkSystems[0];
    area.Name = "Stůl";
    area.Origin = {1, 2, 0.8};
    // With steps of 1 m, 3 points along x and 2 along y cover the area from (1, 2) to (3, 3).
    area.Edge1 = {1, 0, 0};
    area.Edge2 = {0, 1, 0};
    area.Count1 = 3;
    area.Count2 = 2;
    area.Points.assign(6, model::CPointCalc{});
    area.QuantityCode = 94;
    tree.Rebuild(doc->Rooms());
    EXPECT_EQ(SurroundingsWidthText(true), "500");
    EXPECT_EQ(SurroundingsWidthText(false), "0.500");

    // Without a task area current: nothing.
    EXPECT_EQ(NewTaskSurroundings(*ctx, "500"), CommandResult::NoEffect);
    // The command works on the current tree item. The same call had no effect while the room was
    // selected.
    Select(0, ItemKind::WorkSystem, 0);
    Fresh();
    doc->Settings.Unitmm = 0;
    ASSERT_EQ(NewTaskSurroundings(*ctx, "0,5"), CommandResult::Done);
    ASSERT_EQ(Room().WorkSystems.size(), 2u);
    const CWorkSystem& s = Room().WorkSystems[1];
    EXPECT_EQ(s.Name, "Stůl - okolí");
    EXPECT_EQ(s.Count1, 4);
    EXPECT_EQ(s.Count2, 3);
    // The outer points stand in the middle of the band, half of 0.5 m outside the area: x from
    // 0.75 to 3.25 and y from 1.75 to 3.25. One point more each way gives 4 and 3 points, so the
    // steps are 2.5 / 3 and 1.5 / 2 = 0.75.
    ExpectVector(s.Origin, 0.75, 1.75, 0.8, "origin");
    ExpectVector(s.Edge1, 2.5 / 3, 0, 0, "edge 1");
    ExpectVector(s.Edge2, 0, 0.75, 0, "edge 2");
    std::vector<int> inner;
    for (std::size_t p = 0; p < s.Points.size(); ++p) {
        if (s.Points[p].Excluded == 1) inner.push_back(static_cast<int>(p));
    }
    // Points are stored column by column, index = column x 3 + row. Indices 4 and 7 are the middle
    // row of columns 1 and 2, at y 2.5 and x about 1.58 and 2.42. They lie inside the task area
    // and are excluded, which leaves a ring.
    EXPECT_EQ(inner, (std::vector<int>{4, 7}));
    EXPECT_EQ(s.AreaKind, model::kAreaKindSurroundings);
    // The link to the surrounded area is its index in the room's list, so it depends on the order
    // of the areas.
    EXPECT_EQ(s.SurroundedArea, 0);
    EXPECT_EQ(s.PlaneCode, 0);
    EXPECT_EQ(s.QuantityCode, 94);
    ExpectVector(s.SurroundOffset, -0.25, -0.25, 0, "offset");
    EXPECT_EQ(s.ViewSettings.bPrintViewRoom, 0);
    EXPECT_EQ(tree.CurrentItem(), tree.ObjectItem(0, ItemKind::WorkSystem, 0));  // the area stays current
    EXPECT_EQ(Room().ResultsValid, 0);
    // A new calculation area does not change the light on the surfaces. Only the point results
    // become invalid, unlike after a new obstacle.
    EXPECT_EQ(Room().SurfaceResultsValid, 1);
    EXPECT_EQ(doc->IsModified(), 1);
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");

    // No band: refused with a message.
    Fresh();
    EXPECT_EQ(NewTaskSurroundings(*ctx, "0"), CommandResult::Refused);
    EXPECT_EQ(Room().WorkSystems.size(), 2u);
    EXPECT_EQ(doc->IsModified(), 0);
}

// ---- Split.

class Splitting : public ProjectFixture {
protected:
    // System "A": 3 columns 2 m apart along x, 2 rows 1.5 m apart, two modes.
    void SetUp() override {
        ProjectFixture::SetUp();
        Room().Modes.resize(2);
        CLampSystem& a = Room().LampSystems[0];
        a.Name = "A";
        a.Origin = {1, 1, 2.8};
        a.Spacing1 = {2, 0, 0};
        a.Spacing2 = {0, 1.5, 0};
        a.Count1 = 3;
        a.Count2 = 2;
        a.LuminaireCount = 6;
        a.ExpandToLuminaires();
        // The second mode's factor differs for each luminaire, 0.0 to 0.5, so one that lands in
        // the wrong part or place shows up in the comparison.
        for (std::size_t i = 0; i < a.Luminaires.size(); ++i) a.Luminaires[i].ModeFactors = {1.0, 0.1 * static_cast<double>(i)};
        // Luminaires are stored column by column, index = column x 2 + row, counted from 0.
        a.Luminaires[3].Off = 1;  // column 1, row 1
        tree.Rebuild(doc->Rooms());
        Select(0, ItemKind::LampSystem, 0);
        Room().SurfaceResultsValid = Room().ResultsValid = 1;
        doc->SetModifiedFlag(0);
    }
};

TEST_F(Splitting, ColumnsBecomePartsAndNoKeepsTheSource) {
    // The answer has to be set before the command runs, because the command asks whether to remove
    // the source while it works.
    Answer(MsgAnswer::No);
    ASSERT_EQ(SplitSystem(*ctx, SplitInto::Columns), CommandResult::Done);
    const auto& systems = Room().LampSystems;
    ASSERT_EQ(systems.size(), 4u);
    for (int k = 0; k < 3; ++k) {
        // The source was kept, so it still holds index 0 and part k stands at k + 1.
        const CLampSystem& part = systems[static_cast<std::size_t>(k) + 1];
        EXPECT_EQ(part.Name, "A-" + std::to_string(k + 1));
        EXPECT_EQ(part.Count1, 1);
        EXPECT_EQ(part.LuminaireCount, 2);
        ASSERT_EQ(part.Luminaires.size(), 2u);
        // Part k takes the position of its column, x = 1, 3 and 5. The row spacing is unchanged,
        // so its second luminaire stands at y = 1 + 1.5.
        ExpectVector(part.Origin, 1 + 2.0 * k, 1, 2.8, part.Name);
        ExpectVector(part.Luminaires[1].Position, 1 + 2.0 * k, 2.5, 2.8, part.Name + " row 2");
        // Each luminaire keeps its place's switch and both mode factors.
        for (int r = 0; r < 2; ++r) {
            const auto& from = systems[0].Luminaires[static_cast<std::size_t>(k * 2 + r)];
            EXPECT_EQ(part.Luminaires[static_cast<std::size_t>(r)].Off, from.Off);
            EXPECT_EQ(part.Luminaires[static_cast<std::size_t>(r)].ModeFactors, from.ModeFactors);
        }
    }
    // The luminaire switched off in the source was in the middle column and second row, so it must
    // turn up as the second one of the middle part.
    EXPECT_EQ(systems[2].Luminaires[1].Off, 1);
    EXPECT_EQ(Room().ResultsValid, 0);
    EXPECT_EQ(Room().SurfaceResultsValid, 0);
    EXPECT_EQ(doc->IsModified(), 1);
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
    EXPECT_EQ(recording.messages.shown.size(), 1u);  // "Odstranit položku ?"
}

TEST_F(Splitting, RowsWithYesRemoveTheSourceAndSkewGridsMoveByTheWholeSpacing) {
    Room().LampSystems[0].Spacing2 = {0.5, 1.5, 0};  // rows not parallel to the x axis
    Room().LampSystems[0].ExpandToLuminaires();
    // The factors are set after the system is laid out again for the new spacing, so they belong
    // to the luminaires that the split will copy.
    for (auto& l : Room().LampSystems[0].Luminaires) l.ModeFactors = {1.0, 0.5};
    Answer(MsgAnswer::Yes);
    ASSERT_EQ(SplitSystem(*ctx, SplitInto::Rows), CommandResult::Done);
    const auto& systems = Room().LampSystems;
    // Yes removed the source, so the parts start at index 0 here, not at 1.
    ASSERT_EQ(systems.size(), 2u);
    EXPECT_EQ(systems[0].Name, "A-1");
    EXPECT_EQ(systems[1].Name, "A-2");
    EXPECT_EQ(systems[1].Count2, 1);
    EXPECT_EQ(systems[1].LuminaireCount, 3);
    // The second row is moved by the whole spacing vector (0.5, 1.5), x included. Its third
    // luminaire then stands two column steps further, at 1.5 + 4 = 5.5.
    ExpectVector(systems[1].Origin, 1.5, 2.5, 2.8, "row 2");
    ExpectVector(systems[1].Luminaires[2].Position, 5.5, 2.5, 2.8, "row 2 column 3");
    EXPECT_EQ(systems[1].Luminaires[0].ModeFactors, (std::vector<double>{1.0, 0.5}));
    EXPECT_EQ(TreeMismatch(tree, doc->Rooms()), "");
}

TEST_F(Splitting, RefusedSystemsChangeNothing) {
    struct Case { const char* what; std::function<void(model::CRoom&)> make; };
    const std::vector<Case> cases = {
        {"irregular", [](model::CRoom& r) { r.LampSystems[0].Irregular = 1; }},
        {"fewer luminaires than its grid", [](model::CRoom& r) { r.LampSystems[0].Luminaires.pop_back(); }},
        {"derived", [](model::CRoom& r) {
             r.LampSystems.push_back(r.LampSystems[0]);
             r.LampSystems[0].LinkSource = 1;
             r.LampSystems[0].LinkKind = 3;
         }},
        {"a source", [](model::CRoom& r) {
             r.LampSystems.push_back(r.LampSystems[0]);
             r.LampSystems[1].LinkSource = 0;
             r.LampSystems[1].LinkKind = 3;
         }},
    };
    for (const Case& c : cases) {
        // SetUp is called again so that each case starts from the intact system; otherwise the
        // damage done by earlier cases would add up and hide which condition caused the refusal.
        SetUp();
        c.make(Room());
        tree.Rebuild(doc->Rooms());
        Select(0, ItemKind::LampSystem, 0);
        // This is a copy of all the rooms, so the comparison after the command covers every field
        // and not just the system that was to be split.
        const auto before = doc->Rooms();
        recording.messages.shown.clear();
        EXPECT_EQ(SplitSystem(*ctx, SplitInto::Columns), CommandResult::Refused) << c.what;
        EXPECT_EQ(recording.messages.shown.size(), 1u) << c.what;
        EXPECT_TRUE(doc->Rooms() == before) << c.what;
        EXPECT_EQ(doc->IsModified(), 0) << c.what;
    }
    EXPECT_EQ(LoadString(kIdsSplitIrregular), "Nepravidelnou soustavu nelze rozložit");
}

// ---- Layout tools, with a rater that reads the layout itself.

class Layouts : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        Room().Length = 10;
        Room().Width = 6;
        Room().Modes.resize(2);
        CLampSystem& s = Room().LampSystems[0];
        s.Count1 = 4;
        s.Count2 = 2;
        s.LuminaireCount = 8;
        s.Origin = {1, 1, 2.8};
        s.Spacing1 = {2, 0, 0};
        s.Spacing2 = {0, 3, 0};
        s.ExpandToLuminaires();
        for (auto& l : s.Luminaires) l.ModeFactors = {1.0, 0.25};
        // One luminaire is switched off to mark the original list. A layout that replaces the
        // luminaires loses the mark.
        s.Luminaires[0].Off = 1;
        tree.Rebuild(doc->Rooms());
        Select(0, ItemKind::Room, -1);
        Room().SurfaceResultsValid = Room().ResultsValid = 1;
        doc->SetModifiedFlag(0);
    }
    // Uniformity best at spacings (2, 3): min/mean = 1 / (1 + distance).
    LayoutRater Rater() {
        // Stands in for the real calculation. The lambda reads the fixture's members on each call,
        // so a test can change zeroMean or stopAfter between searches, and it records the spacing
        // and first position of each layout it is given.
        return [this](model::CRoom& room, int area) {
            ++rated;
            EXPECT_EQ(area, 0);
            const CLampSystem& s = room.LampSystems[0];
            spacings.push_back(s.Spacing1.x);
            firstX.push_back(s.Luminaires.front().Position.x);
            LayoutRating r;
            r.mean = zeroMean ? 0 : 100;
            // The minimum falls with the distance from (2, 3). At spacings 1.2 and 2.9 it is 100 /
            // (1 + 0.8 + 0.1), about 52.6, and at the optimum it is 100, so the ratio to the mean
            // is exactly 1 there.
            r.minimum = 100 / (1 + std::abs(s.Spacing1.x - 2) + std::abs(s.Spacing2.y - 3));
            r.stopped = stopAfter > 0 && rated >= stopAfter;
            return r;
        };
    }
    // Counts the calls over the whole test. SetUp does not reset it, so a test that relies on an
    // exact number after several searches must set it to 0 first.
    int rated = 0;
    int stopAfter = 0;
    bool zeroMean = false;
    std::vector<double> spacings;
    std::vector<double> firstX;
};

TEST_F(Layouts, OptimisationSearchesCentredGridsAndYesKeepsTheBest) {
    OptimizeResult result;
    LayoutTarget target{0, 0, 0};
    // The two spacings are where the search starts and 0.05 is the step. Each spacing must stay
    // below the room's size divided by the number of gaps: 10 / 3 for four columns and 6 / 1 for
    // two rows.
    ASSERT_TRUE(OptimizeLayout(Room(), target, 1.2, 2.9, 0.05, Rater(), nullptr, result));
    // sx = 1.2, 1.25, ... while below 10/3: 43 values; sy = 2.9 ... < 6: 63 values.
    EXPECT_EQ(result.tried, 43 * 63);
    EXPECT_NEAR(spacings.front(), 1.2, 1e-12);
    EXPECT_LT(spacings.back(), 10.0 / 3);
    // The grid stays centred: with sx = 2 the first column stands at 2 m.
    for (std::size_t k = 0; k < spacings.size(); ++k) {
        // Four columns span three spacings and what is left of the room's length is halved: (10 -
        // 3 x 2) / 2 = 2 for the best layout.
        EXPECT_NEAR(firstX[k], (10 - 3 * spacings[k]) / 2, 1e-9);
    }
    EXPECT_NEAR(result.bestSx, 2, 1e-9);
    EXPECT_NEAR(result.bestSy, 3, 1e-9);
    EXPECT_NEAR(result.bestR, 1, 1e-9);

    // Through the command: Yes keeps the best layout, one factor per mode.
    Answer(MsgAnswer::Yes);
    EXPECT_EQ(OptimizeLayoutCommand(*ctx, Rater(), 1.2, 2.9), CommandResult::Done);
    const CLampSystem& kept = Room().LampSystems[0];
    EXPECT_NEAR(kept.Spacing1.x, 2, 1e-9);
    EXPECT_NEAR(kept.Origin.x, 2, 1e-9);
    // The room has two modes, so each new luminaire needs two factors. A list of another length
    // would no longer match the modes.
    for (const auto& l : kept.Luminaires) EXPECT_EQ(l.ModeFactors.size(), 2u);
    EXPECT_EQ(kept.Luminaires[0].Off, 0);  // new luminaires
    EXPECT_EQ(Room().ResultsValid, 0);
    EXPECT_EQ(Room().SurfaceResultsValid, 0);
    EXPECT_EQ(doc->IsModified(), 1);
    // The question is looked for in the last message, as others may come before it.
    EXPECT_NE(recording.messages.shown.back().text.find("Aktualizovat soustavu ?"), std::string::npos);
}

TEST_F(Layouts, NoRestoresTheSystemByteEqual) {
    // A copy is needed here: the search changes the system in place, and a reference would compare
    // it with itself.
    const CLampSystem before = Room().LampSystems[0];
    Answer(MsgAnswer::No);
    // No after a finished search is reported as Cancelled. The layout goes back, but the results
    // stay invalid.
    EXPECT_EQ(OptimizeLayoutCommand(*ctx, Rater(), 1.2, 2.9), CommandResult::Cancelled);
    EXPECT_TRUE(Room().LampSystems[0] == before);
    EXPECT_EQ(Room().ResultsValid, 0);  // the area holds a trial layout's values
}

TEST_F(Layouts, SearchesEndAndRefuseWhatCannotBeRated) {
    LayoutTarget target{0, 0, 0};
    OptimizeResult result;
    // One column and one row: only the centred position.
    Room().LampSystems[0].Count1 = Room().LampSystems[0].Count2 = 1;
    ASSERT_TRUE(OptimizeLayout(Room(), target, 1.2, 1.2, 0.05, Rater(), nullptr, result));
    // With one luminaire there is no gap to vary, so the search rates a single layout. Its
    // position is the middle of the room's length, 10 / 2 = 5.
    EXPECT_EQ(rated, 1);
    EXPECT_NEAR(firstX.back(), 5, 1e-9);
    // A step of 0 or less is refused.
    EXPECT_FALSE(OptimizeLayout(Room(), target, 1.2, 1.2, 0, Rater(), nullptr, result));
    EXPECT_FALSE(OptimizeLayout(Room(), target, 1.2, 1.2, -0.05, Rater(), nullptr, result));
    // A start spacing already at the bound tries nothing; the system stays.
    SetUp();
    const CLampSystem before = Room().LampSystems[0];
    // A column spacing of 4 is already above 10 / 3, so no layout is tried. That still counts as a
    // successful search, with a best ratio of 0.
    ASSERT_TRUE(OptimizeLayout(Room(), target, 4, 1, 0.05, Rater(), nullptr, result));
    EXPECT_EQ(result.tried, 0);
    EXPECT_EQ(result.bestR, 0);
    EXPECT_TRUE(Room().LampSystems[0] == before);
    // Layouts without light are skipped.
    zeroMean = true;
    ASSERT_TRUE(OptimizeLayout(Room(), target, 3, 5.9, 0.1, Rater(), nullptr, result));
    EXPECT_GT(rated, 0);
    EXPECT_EQ(result.tried, 0);
    EXPECT_TRUE(Room().LampSystems[0] == before);
    // The stop command ends the search.
    zeroMean = false;
    // The count starts again because the rater compares it with stopAfter. Left at its old value,
    // it would stop the search at the first layout.
    rated = 0;
    stopAfter = 3;
    // The third rating carries the stop mark and a fourth is not asked for. The call still returns
    // true; result.stopped tells an ended search from a complete one.
    ASSERT_TRUE(OptimizeLayout(Room(), target, 1.2, 2.9, 0.05, Rater(), nullptr, result));
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(rated, 3);
    // No luminaire system or no task area: a message, nothing changed.
    Room().WorkSystems.clear();
    tree.Rebuild(doc->Rooms());
    Select(0, ItemKind::Room, -1);
    doc->SetModifiedFlag(0);
    // Both commands need a task area to rate, so they refuse before any layout is changed and the
    // document stays unmodified.
    EXPECT_EQ(OptimizeLayoutCommand(*ctx, Rater(), 1, 1), CommandResult::Refused);
    EXPECT_EQ(LayoutAlternativesCommand(*ctx, Rater(), {}), CommandResult::Refused);
    EXPECT_EQ(doc->IsModified(), 0);
}

TEST_F(Layouts, AlternativesOfTenLuminairesGiveEightRowsAndRestoreTheSystem) {
    // The alternatives start from this number and not from the 4 x 2 grid, which has 8 places.
    Room().LampSystems[0].LuminaireCount = 10;
    const CLampSystem before = Room().LampSystems[0];
    std::vector<AlternativeRow> shown;
    EXPECT_EQ(LayoutAlternativesCommand(*ctx, Rater(), [&](const auto& rows) { shown = rows; }), CommandResult::Done);
    ASSERT_EQ(shown.size(), 8u);
    // For 1 to 4 columns the rows are 10 / nx rounded up: 10, 5, 4 and 3. The product may exceed
    // the wanted number, as 3 x 4 = 12 does. Each grid comes with the angles 0 and 90, which makes
    // eight rows.
    const long expected[][4] = {{10, 1, 10, 0}, {10, 1, 10, 90}, {10, 2, 5, 0}, {10, 2, 5, 90},
                                {12, 3, 4, 0},  {12, 3, 4, 90},  {12, 4, 3, 0}, {12, 4, 3, 90}};
    for (std::size_t k = 0; k < shown.size(); ++k) {
        EXPECT_EQ(shown[k].count, expected[k][0]);
        EXPECT_EQ(shown[k].nx, expected[k][1]);
        EXPECT_EQ(shown[k].ny, expected[k][2]);
        EXPECT_EQ(shown[k].angle, expected[k][3]);
    }
    // Cells as the grid shows them: one luminaire in the middle of each cell.
    EXPECT_EQ(AlternativeCells(shown[6]), (std::vector<std::string>{"12", "4", "3", "0", "100.0", "0.40"}));
    EXPECT_EQ(AlternativesHeader().size(), 6u);
    // Each alternative is rated once and in the order of the rows, so index 6 is the same layout
    // as above. Its first luminaire stands half a cell from the wall, 2.5 / 2 = 1.25.
    EXPECT_NEAR(firstX[6], 1.25, 1e-9);
    EXPECT_TRUE(Room().LampSystems[0] == before);
    EXPECT_EQ(Room().ResultsValid, 0);
    // The system is back as it was, yet the document counts as modified and the results as
    // invalid, because the trial layouts were calculated in it.
    EXPECT_EQ(doc->IsModified(), 1);
}

}  // namespace
}  // namespace orvia::shell::test
