/*
 * Holds the table of numbered pens and builds from it the role tables for screen and report.
 * Drawing code looks a pen up by role, so changing a table entry here restyles whatever is drawn
 * through that role. The isoline colours come from the view settings on each call.
 */
#include "view/core/pens.h"

namespace orvia::view {
namespace {

Pen LevelPen(Colour c) { return {PenStyle::Solid, 1, c}; }

}  // namespace

// A number outside 1 to 16 gives the same pen as 1.
Pen FixedPen(int number) {
    constexpr Colour black = Rgb(0, 0, 0);
    constexpr Colour blue = Rgb(0, 0, 255);
    constexpr Colour green = Rgb(0, 168, 38);
    constexpr Colour red = Rgb(255, 0, 0);
    switch (number) {
        case 1: return {PenStyle::Solid, 0, black};
        case 2: return {PenStyle::Solid, 1, blue};
        case 3: return {PenStyle::Solid, 1, green};
        case 4: return {PenStyle::Solid, 1, red};
        case 5: return {PenStyle::Dash, 0, black};
        case 6: return {PenStyle::Dash, 0, blue};
        case 7: return {PenStyle::Solid, 2, black};
        case 8: return {PenStyle::Solid, 3, black};
        case 9: return {PenStyle::Solid, 1, black};
        case 10: return {PenStyle::Solid, 3, black};
        case 11: return {PenStyle::Dash, 2, black};
        case 12: return {PenStyle::Dash, 3, black};
        case 13: return {PenStyle::Solid, 2, Rgb(0, 255, 0)};
        case 14: return {PenStyle::Solid, 2, blue};
        case 15: return {PenStyle::Solid, 2, green};
        case 16: return {PenStyle::Solid, 2, red};
        default: return {PenStyle::Solid, 0, black};
    }
}

// Pen 13 is the only one in pure green (0, 255, 0), which sets it apart from the darker green of
// pens 3 and 15.
Pen SwitchedOffPen() { return FixedPen(13); }

PenRoles ScreenPenRoles(const model::CViewSettings& s) {
    PenRoles r;
    // Relies on the order of PenRole: its first six values take pens 1 to 6, so Green, at index 2,
    // gets pen 3. Reordering the enum would hand out the wrong pens.
    for (int i = 0; i < 6; ++i) r.roles[static_cast<std::size_t>(i)] = FixedPen(i + 1);
    r[PenRole::Level1] = LevelPen(s.ColorIzo1);
    r[PenRole::Level2] = LevelPen(s.ColorIzo2);
    r[PenRole::Level3] = LevelPen(s.ColorIzo3);
    r[PenRole::Level4] = LevelPen(s.ColorIzo4);
    return r;
}

PenRoles PrintPenRoles(bool printColour, const model::CViewSettings& s) {
    PenRoles r;
    const Pen level4{PenStyle::Solid, 0, s.ColorIzo4};
    if (printColour) {
        r[PenRole::Normal] = FixedPen(1);
        r[PenRole::Selected] = FixedPen(14);
        r[PenRole::NormalDashed] = FixedPen(5);
        r[PenRole::SelectedDashed] = FixedPen(6);
        r[PenRole::Green] = FixedPen(15);
        r[PenRole::Red] = FixedPen(16);
        r[PenRole::Level1] = {PenStyle::Solid, 0, s.ColorIzo1};
        r[PenRole::Level2] = {PenStyle::Solid, 0, s.ColorIzo2};
        r[PenRole::Level3] = {PenStyle::Solid, 0, s.ColorIzo3};
    } else {
        // Without colour, selection shows by width alone: 2 for normal and 3 for selected, solid
        // and dashed alike.
        r[PenRole::Normal] = FixedPen(7);
        r[PenRole::Selected] = FixedPen(8);
        r[PenRole::NormalDashed] = FixedPen(11);
        r[PenRole::SelectedDashed] = FixedPen(12);
        r[PenRole::Green] = FixedPen(9);
        r[PenRole::Red] = FixedPen(10);
        r[PenRole::Level1] = FixedPen(9);
        r[PenRole::Level2] = FixedPen(8);
        r[PenRole::Level3] = FixedPen(10);
    }
    r[PenRole::Level4] = level4;
    return r;
}

}  // namespace orvia::view
