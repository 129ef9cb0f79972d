/*
 * Finds where a level crosses the edges of a calculation grid and chains those crossings into
 * polylines. Load turns an area into a flat grid in its own plane and hands it to LoadValues,
 * which makes both steps run forwards. TraceLevel fills the crossing lists, and NextPoint walks
 * them using the state marks that TracePolylines sets. ToRoom takes in-plane results back to room
 * coordinates with the plane code kept by Load. Crossing indices hold good until the next trace or
 * load.
 */
#include "view/core/isoline_engine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>

#include "platform/format.h"
#include "platform/string_table.h"
#include "view/core/quantity.h"

namespace orvia::view {
namespace {

// Tolerance for comparing coordinates and values that should coincide but differ by rounding.
constexpr double kEps = 1e-12;

bool StrictlyBetween(double v, double a, double b) { return (a < v && v < b) || (b < v && v < a); }

// trunc of a coordinate's cell number; steps are positive after loading.
int Cell(double c, double origin, double step) { return static_cast<int>((c - origin) / (step - kEps)); }

}  // namespace

double IsolinePointValue(const model::CWorkSystem& area, int pointIndex) {
    return DisplayPointValue(area, pointIndex);
}

// from_chars accepts neither leading blanks nor a plus sign, so both are skipped by hand. It
// ignores the locale and stops at the first character that does not fit: " +300 lx" gives 300. A
// number out of range gives 0, like text without a number.
double ParseLevel(const std::string& text) {
    const char* b = text.data();
    const char* e = b + text.size();
    while (b < e && (*b == ' ' || *b == '\t')) ++b;
    if (b < e && *b == '+') ++b;
    double v = 0;
    const auto r = std::from_chars(b, e, v, std::chars_format::general);
    return r.ec == std::errc() ? v : 0;
}

std::optional<std::string> IsolineEngine::Load(const model::CWorkSystem& area) {
    const int columns = area.Count1;
    const int rows = area.Count2;
    if (columns > kMaxPointsPerEdge || rows > kMaxPointsPerEdge) {
        // Clearing the grid here keeps a refused area from being traced with the values of the
        // area loaded before it.
        columns_ = rows_ = 0;
        values_.clear();
        flags_.clear();
        return Format(LoadString(62010).c_str(), kMaxPointsPerEdge);
    }
    std::vector<double> values(static_cast<std::size_t>(std::max(columns, 0) * std::max(rows, 0)));
    std::vector<int> flags(values.size(), 0);
    for (int i = 0; i < columns; ++i) {
        for (int k = 0; k < rows; ++k) {
            // The area stores its points with the second index running fastest, the grid with the
            // first. With 3 columns and 2 rows, the point i = 1, k = 0 is number 2 in the area but
            // entry 1 in the grid.
            const int p = i * rows + k;
            const std::size_t g = static_cast<std::size_t>(k * columns + i);
            if (static_cast<std::size_t>(p) >= area.Points.size()) {
                flags[g] = 1;  // a missing point has no result to trace
                continue;
            }
            // Excluded points and points without a rating have nothing to trace.
            flags[g] = area.Points[static_cast<std::size_t>(p)].Excluded == 1 || IsPointNotComputed(area, p) ? 1 : 0;
            values[g] = IsolinePointValue(area, p);
        }
    }
    // The plane code decides which two room axes become the in-plane pair: x and z for 114 and
    // 116, y and z for 115 and 117, otherwise x and y. The remaining coordinate is constant and
    // kept in third_. ToRoom undoes this mapping, so the two must change together.
    planeCode_ = area.PlaneCode;
    double o1 = area.Origin.x, o2 = area.Origin.y, s1 = area.Edge1.x, s2 = area.Edge2.y;
    third_ = area.Origin.z;
    if (planeCode_ == 114 || planeCode_ == 116) {
        o2 = area.Origin.z;
        s2 = area.Edge2.z;
        third_ = area.Origin.y;
    } else if (planeCode_ == 115 || planeCode_ == 117) {
        o1 = area.Origin.y;
        o2 = area.Origin.z;
        s1 = area.Edge1.y;
        s2 = area.Edge2.z;
        third_ = area.Origin.x;
    }
    return LoadValues(columns, rows, values, flags, o1, o2, s1, s2);
}

std::optional<std::string> IsolineEngine::LoadValues(int columns, int rows, const std::vector<double>& values,
                                                     const std::vector<int>& flags, double origin1, double origin2,
                                                     double step1, double step2) {
    // A refusal here returns before any member changes, so the previous grid stays loaded.
    if (columns > kMaxPointsPerEdge || rows > kMaxPointsPerEdge) {
        return Format(LoadString(62010).c_str(), kMaxPointsPerEdge);
    }
    columns_ = std::max(columns, 0);
    rows_ = std::max(rows, 0);
    const std::size_t n = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    // Lists shorter than the grid are padded with value 0 and flag 0, and surplus entries are
    // ignored.
    values_.assign(n, 0);
    flags_.assign(n, 0);
    std::copy_n(values.begin(), std::min(n, values.size()), values_.begin());
    std::copy_n(flags.begin(), std::min(n, flags.size()), flags_.begin());
    o1_ = origin1;
    o2_ = origin2;
    s1_ = step1;
    s2_ = step2;
    // The chaining assumes steps that grow along both axes: a grid laid out
    // the other way is the same set of points read from its far end.
    if (s1_ < 0) Reverse(true);
    if (s2_ < 0) Reverse(false);
    // Crossings of the former grid mean nothing on the new one.
    cx_.clear();
    cy_.clear();
    state_.clear();
    count_ = 0;
    return std::nullopt;
}

// Mirrors the grid along one axis and moves the origin to the far end, so each value keeps its
// place in the room. Four columns from 10 with step -2 lie at 10, 8, 6 and 4; afterwards the
// origin is 4 and the step 2.
void IsolineEngine::Reverse(bool alongFirst) {
    for (int k = 0; k < rows_; ++k) {
        for (int i = 0; i < columns_; ++i) {
            const int i2 = alongFirst ? columns_ - 1 - i : i;
            const int k2 = alongFirst ? k : rows_ - 1 - k;
            // Each mirrored pair is met twice by the loops; swapping it at the lower index alone
            // keeps the second visit from undoing the first. A middle row or column maps to itself
            // and stays.
            if (k * columns_ + i >= k2 * columns_ + i2) continue;
            std::swap(values_[static_cast<std::size_t>(k * columns_ + i)],
                      values_[static_cast<std::size_t>(k2 * columns_ + i2)]);
            std::swap(flags_[static_cast<std::size_t>(k * columns_ + i)],
                      flags_[static_cast<std::size_t>(k2 * columns_ + i2)]);
        }
    }
    if (alongFirst) {
        o1_ += (columns_ - 1) * s1_;
        s1_ = -s1_;
    } else {
        o2_ += (rows_ - 1) * s2_;
        s2_ = -s2_;
    }
}

double IsolineEngine::Value(int k, int i) const { return values_[static_cast<std::size_t>(k * columns_ + i)]; }

int IsolineEngine::Flag(int k, int i) const { return flags_[static_cast<std::size_t>(k * columns_ + i)]; }

// The chaining may ask for a corner beyond the last grid line; the clamp answers with the nearest
// edge value, and an empty grid gives 0.
double IsolineEngine::At(int k, int i) const {
    if (columns_ == 0 || rows_ == 0) return 0;
    return Value(std::clamp(k, 0, rows_ - 1), std::clamp(i, 0, columns_ - 1));
}

void IsolineEngine::AvoidLevels(const std::vector<double>& levels) {
    for (double level : levels) {
        // Far enough above the level that the crossing it produces is not
        // mistaken for a grid corner, close enough to change no picture.
        const double above = level + std::max(1e-9, std::abs(level) * 1e-9);
        for (double& v : values_) {
            // A value of 500 on level 500 becomes 500.0000005, and one on level 0 becomes 1e-9.
            // Both shifts are well above kEps.
            if (std::abs(v - level) < kEps) v = above;
        }
    }
}

int IsolineEngine::TraceLevel(double L) {
    // Entry 0 is a dummy, so that index 0 can mean "no crossing" in NextPoint.
    cx_.assign(1, 0);
    cy_.assign(1, 0);
    const int lastC = columns_ - 1;
    const int lastR = rows_ - 1;
    auto horizontal = [&](int k, int i) {  // points i and i + 1 of row k
        // A flagged point at either end removes the whole edge, which leaves a gap in the isoline.
        if (Flag(k, i) == 1 || Flag(k, i + 1) == 1) return;
        const double p = Value(k, i), q = Value(k, i + 1);
        // A value equal to the level counts as above it, so an edge with both ends on the level
        // has no crossing and one with a single end there is not missed.
        if (!((p >= L && q < L) || (p < L && q >= L))) return;
        const double x = o1_ + i * s1_, y = o2_ + k * s2_;
        // Linear interpolation along the edge: values 100 and 300 at x = 0 and x = 2 put level 150
        // at 0 + 50 * 2 / 200 = 0.5.
        cx_.push_back(std::abs(q - p) <= kEps ? x : x + (L - p) * s1_ / (q - p));
        cy_.push_back(y);
    };
    auto vertical = [&](int i, int k) {  // rows k and k + 1 of column i
        if (Flag(k, i) == 1 || Flag(k + 1, i) == 1) return;
        const double p = Value(k, i), q = Value(k + 1, i);
        if (!((p >= L && q < L) || (p < L && q >= L))) return;
        const double x = o1_ + i * s1_, y = o2_ + k * s2_;
        cx_.push_back(x);
        cy_.push_back(std::abs(q - p) <= kEps ? y : y + (L - p) * s2_ / (q - p));
    };
    if (lastC >= 0 && lastR >= 0) {
        // Boundary edges first, so that open isolines start at the boundary.
        for (int i = 0; i < lastC; ++i) horizontal(0, i);
        // In a grid of one row, the first and last row are the same; the guard keeps its crossings
        // from being listed twice. The columns are guarded likewise.
        if (lastR > 0) for (int i = 0; i < lastC; ++i) horizontal(lastR, i);
        for (int k = 0; k < lastR; ++k) vertical(0, k);
        if (lastC > 0) for (int k = 0; k < lastR; ++k) vertical(lastC, k);
        for (int k = 1; k < lastR; ++k) for (int i = 0; i < lastC; ++i) horizontal(k, i);
        for (int i = 1; i < lastC; ++i) for (int k = 0; k < lastR; ++k) vertical(i, k);
    }
    const int n = static_cast<int>(cx_.size()) - 1;
    count_ = n;
    state_.assign(static_cast<std::size_t>(n + 1), kFree);
    return n;
}

// Returns the first acceptable candidate by index, not the nearest, so the order in which
// TraceLevel lists crossings affects the chains.
int IsolineEngine::NextPoint(double L, int c) const {
    const int n = count_;
    if (n < 1 || c < 0 || c > n) return 0;
    const double xc = cx_[static_cast<std::size_t>(c)], yc = cy_[static_cast<std::size_t>(c)];
    // Cell divides by a step shortened by kEps, so a coordinate a rounding error below a grid line
    // still lands in the cell that starts there: 2.9999999999999996 with step 1 gives 3, not 2.
    const int d = Cell(xc, o1_, s1_), u = Cell(yc, o2_, s2_);
    const double xd = o1_ + d * s1_, yu = o2_ + u * s2_;
    // A crossing on a grid line looks into the cells on both sides of it.
    const double xlo = std::abs(xd - xc) >= kEps ? xd : xd - s1_;
    const double xhi = xd + s1_;
    const double ylo = std::abs(yu - yc) >= kEps ? yu : yu - s2_;
    const double yhi = yu + s2_;
    // The end of c's edge that lies above the level.
    double fx = xd, fy = yu;
    // The lower end of the edge is assumed to be the one above the level. If it is not, the other
    // end is taken, one step along the axis on which the edge runs.
    if (At(u, d) <= L) {
        if (std::abs(yu - yc) < kEps) fx = xd + s1_;
        if (std::abs(fx - xc) < kEps) fy = yu + s2_;
    }
    for (int i = 1; i <= n; ++i) {
        // A crossing marked kStart stays eligible, which lets a closed isoline return to where it
        // began. The caller then marks it used, so it cannot be entered again.
        if (state_[static_cast<std::size_t>(i)] == kUsed || i == c) continue;
        const double xi = cx_[static_cast<std::size_t>(i)], yi = cy_[static_cast<std::size_t>(i)];
        if (!(xi + kEps >= xlo && xi - kEps <= xhi && yi + kEps >= ylo && yi - kEps <= yhi)) continue;
        const double dx = xi - xc, dy = yi - yc;
        const int J = Cell(xi, o1_, s1_), H = Cell(yi, o2_, s2_);
        double gx = o1_ + J * s1_, gy = o2_ + H * s2_;
        // The same choice of end as for c, now for the candidate's edge.
        if (At(H, J) <= L) {
            if (std::abs(gy - yi) < kEps) gx += s1_;
            if (std::abs(gx - xi) < kEps) gy += s2_;
        }
        // The candidate's above-level corner must lie on the right of the step.
        if (!((gx - xi) * dy + kEps >= (gy - yi) * dx)) continue;
        // Keeps the divisor of the slope below from being zero or negative.
        const double N = dx > kEps ? dx : kEps;
        double ox = gx - fx;
        const double oy = gy - fy;
        if (ox <= kEps) {
            if (oy > kEps) ox = kEps;
            else return i;
        }
        // P is the slope of the step and Q that of the line joining the two above-level corners. R
        // and S are the coordinates where the two lines meet; equal slopes give no single meeting
        // point, so the candidate is accepted before the division.
        const double P = dy / N, Q = oy / ox;
        if (std::abs(P - Q) < kEps) return i;
        const double R = (gy - gx * Q - (yi - xi * P)) / (P - Q);
        const double S = yi - xi * P + P * R;
        // A step that separates the two above-level corners is refused.
        if (StrictlyBetween(R, fx, gx) && StrictlyBetween(S, fy, gy)) continue;
        return i;
    }
    return 0;
}

// The lowest free index starts a line, so boundary crossings come up before interior ones. A
// crossing with no successor yields a line of one index, and a closed isoline ends with the index
// it started from.
std::vector<std::vector<int>> IsolineEngine::TracePolylines(double level) {
    std::vector<std::vector<int>> lines;
    const int n = TraceLevel(level);
    for (int j = 1; j <= n; ++j) {
        if (state_[static_cast<std::size_t>(j)] != kFree) continue;
        std::vector<int> line{j};
        // The start is not marked used, as NextPoint could then never close a ring on it.
        state_[static_cast<std::size_t>(j)] = kStart;
        // Each step marks a crossing used, so the chain ends after n steps.
        for (int t = NextPoint(level, j); t != 0; t = NextPoint(level, t)) {
            line.push_back(t);
            state_[static_cast<std::size_t>(t)] = kUsed;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

model::CVector IsolineEngine::ToRoom(double a, double b) const {
    if (planeCode_ == 114 || planeCode_ == 116) return {a, third_, b};
    if (planeCode_ == 115 || planeCode_ == 117) return {third_, a, b};
    return {a, b, third_};
}

}  // namespace orvia::view
