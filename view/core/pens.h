#pragma once
// The pens of the 2D drawing. Every routine picks its pen through one of
// ten roles; the screen points the roles at the screen pens, the report at
// its colour or black printing pens, so the same routines draw both.
#include <array>

#include "model/view_settings.h"
#include "view/core/canvas.h"

namespace orvia::view {

enum class PenRole {
    Normal,
    Selected,
    Green,
    Red,
    NormalDashed,
    SelectedDashed,
    Level1,
    Level2,
    Level3,
    Level4,
};

// The sixteen fixed pens, numbered 1 to 16.
Pen FixedPen(int number);

// Switched-off luminaires and points: drawn with it directly, never through a role.
Pen SwitchedOffPen();

struct PenRoles {
    std::array<Pen, 10> roles{};
    const Pen& operator[](PenRole r) const { return roles[static_cast<std::size_t>(r)]; }
    Pen& operator[](PenRole r) { return roles[static_cast<std::size_t>(r)]; }
};

// Level pens: solid, width 1, in the settings' isoline colours 1 to 4.
PenRoles ScreenPenRoles(const model::CViewSettings& settings);
// The report's pens: coloured, or black of graded widths (the fourth level
// keeps its colour in both).
PenRoles PrintPenRoles(bool printColour, const model::CViewSettings& settings);

}  // namespace orvia::view
