#pragma once
// A point of a drawing's plan, in drawing units.
namespace orvia::cad {

struct Point2 {
    double x = 0, y = 0;
    bool operator==(const Point2&) const = default;
};

}  // namespace orvia::cad
