#pragma once
// Contour lines of a task area's results: the crossings of a level with
// the edges of the calculation grid and their chaining into polylines.
// Plain C++ shared by the room view, the report and the DXF/CAD export.
//
// Use: Load an area, AvoidLevels for its level list, then per level either
// TracePolylines, or TraceLevel / NextPoint to chain the crossings oneself.
#include <optional>
#include <string>
#include <vector>

#include "model/work_system.h"

namespace orvia::view {

class IsolineEngine {
public:
    static constexpr int kMaxPointsPerEdge = 1024;
    static constexpr int kFree = 134;
    static constexpr int kStart = 99;
    static constexpr int kUsed = 90;

    // Fills the grids from the area's points. Returns the text of the
    // refusal for an area with more than 1024 points along an edge (the
    // grids are then empty); the caller decides whether to show it.
    std::optional<std::string> Load(const model::CWorkSystem& area);
    // Loads a grid directly: values and flags indexed [k][i] as
    // k * columns + i; i along the first in-plane axis.
    std::optional<std::string> LoadValues(int columns, int rows, const std::vector<double>& values,
                                          const std::vector<int>& flags, double origin1, double origin2,
                                          double step1, double step2);

    // Moves grid values that equal a level just above it, so that tracing
    // and chaining agree on which side of the level every point lies
    // without pulling the point far from its true value.
    void AvoidLevels(const std::vector<double>& levels);

    // Appends the dummy entry and every crossing of the level, boundary
    // crossings first; returns their number. Resets the state list.
    int TraceLevel(double level);
    // The crossing (1..n) that continues the isoline from crossing c; 0 for none.
    int NextPoint(double level, int c) const;
    // Traces the level and chains all its crossings: each polyline as its
    // list of crossing indices, starting at the lowest free one.
    std::vector<std::vector<int>> TracePolylines(double level);

    // In-plane coordinates of crossing i (0 is the dummy).
    double CrossingA(int i) const { return cx_[static_cast<std::size_t>(i)]; }
    double CrossingB(int i) const { return cy_[static_cast<std::size_t>(i)]; }
    int CrossingCount() const { return count_; }
    int State(int i) const { return state_[static_cast<std::size_t>(i)]; }

    // Room point of in-plane coordinates (a, b) on the loaded area's plane.
    model::CVector ToRoom(double a, double b) const;

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    double Value(int k, int i) const;
    int Flag(int k, int i) const;

private:
    double At(int k, int i) const;  // clamped lookup used by the chaining
    void Reverse(bool alongFirst);

    int columns_ = 0;
    int rows_ = 0;
    std::vector<double> values_;
    std::vector<int> flags_;
    double o1_ = 0, o2_ = 0, s1_ = 1, s2_ = 1;
    int planeCode_ = 112;
    double third_ = 0;
    std::vector<double> cx_, cy_;
    std::vector<int> state_;
    int count_ = 0;
};

// The value the isolines of an area trace at a point.
double IsolinePointValue(const model::CWorkSystem& area, int pointIndex);

// A level text read as the C library reads it: decimal point, and 0 for
// text that does not begin with a number.
double ParseLevel(const std::string& text);

}  // namespace orvia::view
