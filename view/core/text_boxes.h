#pragma once
// The boxes texts take on the output, so that a later text can keep off an
// earlier one: isoline labels are left out where they would cover a point
// value, as a plotter leaves them out.
#include <string>
#include <vector>

#include "view/core/canvas.h"

namespace orvia::view {

// The device box of `text` drawn at `at` with `align`, in the canvas's
// current font (device y grows downwards).
Rect TextBoxOf(Canvas& canvas, Point at, const std::string& text, TextAlign align);

class TextBoxes {
public:
    void Add(const Rect& box) { boxes_.push_back(box); }
    bool Overlaps(const Rect& box) const;

private:
    std::vector<Rect> boxes_;
};

}  // namespace orvia::view
