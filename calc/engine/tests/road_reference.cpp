/*
 * Computes lane luminance in three steps: the readers parse the two data files into plain tables,
 * the lookups interpolate in those tables, and the lane function sums the lookups over a grid of
 * points. The readers report trouble as text and may leave the output partly filled, so a table is
 * fit for use only after an empty return. Both lookups share one bracketing helper, which clamps
 * to the ends; cutting off beyond the last gamma or tan gamma is therefore done before it is
 * called. Angles are degrees throughout, and the row only points at its luminaire, which must
 * outlive it.
 */
#include "calc/engine/tests/road_reference.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace orvia::calc::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

double Deg(double radians) { return radians * 180 / kPi; }

// Index i with keys[i] <= v <= keys[i + 1] and the fraction between them;
// clamped to the ends.
std::pair<std::size_t, double> Bracket(const std::vector<double>& keys, double v) {
    // With fewer than two keys there is no interval, and index 0 is returned; a caller must then
    // not read the entry at index 1.
    if (keys.size() < 2 || v <= keys.front()) return {0, 0};
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        // The first interval whose upper key reaches v wins: keys 0 and 90 with v = 45 give index
        // 0 and fraction 0.5.
        if (v <= keys[i + 1]) return {i, (v - keys[i]) / (keys[i + 1] - keys[i])};
    }
    // Beyond the last key this is the last interval at its far end, so index + 1 is still a valid
    // entry.
    return {keys.size() - 2, 1};
}

// Accepts a decimal comma as well as a point, so "12,5" reads as 12.5. Text that is no number
// gives 0 rather than an error.
double Number(const std::string& line) {
    std::string t = line;
    std::replace(t.begin(), t.end(), ',', '.');
    return std::strtod(t.c_str(), nullptr);
}

}  // namespace

std::filesystem::path RoadLuminaireFile() {
    return std::filesystem::path(ORVIA_TESTDATA_DIR) / "photometry" /
           "ldt-sym3-road-luminaire-nonequidistant-c-gamma.ldt";
}

std::filesystem::path R3TableFile() { return std::filesystem::path(ORVIA_TESTDATA_DIR) / "road" / "r3.csv"; }

std::string ReadReferenceLuminaire(const std::string& path, ReferenceLuminaire& out) {
    std::ifstream in(path);
    if (!in) return "cannot open " + path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Files with CRLF line ends keep the carriage return after getline; it is dropped here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // 42 is the 26 fixed lines, one lamp set of six and the ten ratios. It also guarantees that
    // the fixed indices read below exist.
    if (lines.size() < 42) return "too short";
    // Lines 3, 4 and 6: symmetry, C planes, gamma angles; line 26 the lamp
    // sets, each of six lines (its flux third); then ten lines of direct ratios.
    out.symmetry = static_cast<int>(Number(lines[2]));
    const auto mc = static_cast<std::size_t>(Number(lines[3]));
    const auto ng = static_cast<std::size_t>(Number(lines[5]));
    const auto sets = static_cast<std::size_t>(Number(lines[25]));
    out.lampFlux = Number(lines[26 + 2]);
    // Zero-based index of the first C angle: with one lamp set 26 + 6 + 10 = 42. From here on it
    // moves through the angles and then the intensities, so the order of the loops must follow the
    // file.
    std::size_t at = 26 + 6 * sets + 10;
    if (lines.size() < at + mc + ng) return "angles missing";
    out.c.clear();
    out.gamma.clear();
    for (std::size_t i = 0; i < mc; ++i) out.c.push_back(Number(lines[at++]));
    for (std::size_t i = 0; i < ng; ++i) out.gamma.push_back(Number(lines[at++]));
    // The file lists all Mc angles but stores only the planes its symmetry needs. Symmetry 0 keeps
    // the full count set here.
    std::size_t first = 0, count = mc;
    switch (out.symmetry) {
        case 1: count = 1; break;
        case 2: count = mc / 2 + 1; break;
        case 3:  // from C 270 round through C 0 to C 90 (planes 3 Mc / 4 + 1 onwards)
            // With 24 planes 15 degrees apart this starts at index 18 (C 270) and takes 13 planes,
            // running past C 0 to C 90.
            first = 3 * mc / 4;
            count = mc / 2 + 1;
            break;
        case 4: count = mc / 4 + 1; break;
        default: break;
    }
    if (first >= mc || count > mc) return "symmetry does not fit the C angles";
    out.planes.assign(count, {});
    for (auto& plane : out.planes) {
        if (lines.size() < at + ng) return "intensities missing";
        for (std::size_t g = 0; g < ng; ++g) plane.push_back(Number(lines[at++]));
    }
    // The stored planes' own angles, kept for the lookup, rising (past 360
    // for those after C 0 with symmetry 3).
    std::vector<double> stored;
    // The modulo wraps from the last C angle to the first, and adding 360 keeps the keys rising as
    // the bracketing needs: 270, ..., 345, 360, ..., 450 for symmetry 3.
    for (std::size_t k = 0; k < count; ++k) {
        double a = out.c[(first + k) % mc];
        if (!stored.empty() && a <= stored.back()) a += 360;
        stored.push_back(a);
    }
    out.c = stored;
    return {};
}

double ReferenceLuminaire::Intensity(double cDegrees, double gammaDegrees) const {
    if (planes.empty() || gamma.empty() || gammaDegrees > gamma.back()) return 0;
    // Brings any angle into 0 to 360, negative ones too: -30 becomes 330.
    double c = std::fmod(std::fmod(cDegrees, 360) + 360, 360);
    // Into the stored range by the file's symmetry.
    switch (symmetry) {
        case 1: c = 0; break;
        case 2: if (c > 180) c = 360 - c; break;
        case 3:  // mirrored across the C90-C270 plane, then from 270 to 450
            // For example C 200 mirrors to 340, and C 120 to 60, which the next line lifts to 420.
            if (c > 90 && c < 270) c = std::fmod(180 - c + 360, 360);
            if (c < 270) c += 360;
            break;
        // Folds into the quarter from C 0 to C 90: 300 gives 60, 200 gives 20 and 120 gives 60.
        case 4:
            if (c > 270) c = 360 - c;
            else if (c > 180) c = c - 180;
            else if (c > 90) c = 180 - c;
            break;
        default: break;
    }
    std::vector<double> keys = this->c;
    std::vector<const std::vector<double>*> rows;
    for (const auto& p : planes) rows.push_back(&p);
    // Without this closing plane, angles after the last stored one would clamp to it instead of
    // blending back towards C 0.
    if (symmetry == 0) {  // C 360 is C 0 again
        keys.push_back(360);
        rows.push_back(&planes.front());
    }
    const auto [gi, gf] = Bracket(gamma, gammaDegrees);
    // Copied into the lambda: clang before 16 cannot capture a structured binding.
    auto along = [i = gi, f = gf](const std::vector<double>& plane) {
        return plane.size() < 2 ? plane.front() : plane[i] + (plane[i + 1] - plane[i]) * f;
    };
    // Rotational symmetry stores one plane, so there is no second row to interpolate with.
    if (rows.size() == 1) return along(*rows.front());
    const auto [ci, cf] = Bracket(keys, c);
    return along(*rows[ci]) + (along(*rows[ci + 1]) - along(*rows[ci])) * cf;
}

std::string ReadReferenceRTable(const std::string& path, ReferenceRTable& out) {
    std::ifstream in(path);
    if (!in) return "cannot open " + path;
    std::string line;
    if (!std::getline(in, line)) return "empty";
    auto cells = [](const std::string& text) {
        std::vector<std::string> v;
        std::stringstream s(text);
        for (std::string cell; std::getline(s, cell, ',');) v.push_back(cell);
        return v;
    };
    const auto header = cells(line);
    out.beta.clear();
    for (std::size_t i = 1; i < header.size(); ++i) out.beta.push_back(Number(header[i]));
    out.tanGamma.clear();
    out.r.clear();
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const auto row = cells(line);
        out.tanGamma.push_back(Number(row[0]));
        std::vector<double> values(out.beta.size(), 0);
        // Short rows leave the remaining cells 0, and cells beyond the header's columns are
        // ignored.
        for (std::size_t i = 1; i < row.size() && i <= values.size(); ++i)
            values[i - 1] = row[i].empty() ? 0 : Number(row[i]);
        out.r.push_back(values);
    }
    return out.r.empty() ? "no rows" : std::string();
}

double ReferenceRTable::R(double betaDegrees, double t) const {
    if (t > tanGamma.back()) return 0;
    const auto [bi, bf] = Bracket(beta, betaDegrees);
    const auto [ti, tf] = Bracket(tanGamma, t);
    auto at = [this, i = bi, f = bf](std::size_t row) { return r[row][i] + (r[row][i + 1] - r[row][i]) * f; };
    // Interpolates along beta in the two neighbouring rows, then between them, and removes the
    // table's factor of 10^4. The table needs at least two beta columns and two rows.
    return (at(ti) + (at(ti + 1) - at(ti)) * tf) * 1e-4;
}

double ReferenceLuminance(const ReferenceRow& row, const ReferenceRTable& table, const Point3& p, const Point3& o) {
    double l = 0;
    const double viewX = p.x - o.x, viewY = p.y - o.y;
    const double view = std::hypot(viewX, viewY);
    for (const Point3& q : row.positions) {
        // The luminaire must be above the point, since h is a divisor below.
        const double h = q.z - p.z;
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double d = std::hypot(dx, dy);
        const double gammaDeg = Deg(std::atan2(d, h));
        // C from the luminaire toward the point: C0 along +x, C90 along +y.
        const double c = Deg(std::atan2(-dy, -dx));
        // Directly under the luminaire the horizontal direction is undefined, and beta stays 0.
        // The clamp keeps rounding from pushing the cosine past 1, where acos gives NaN.
        double beta = 0;
        if (d > 1e-9 && view > 1e-9) beta = Deg(std::acos(std::clamp((dx * viewX + dy * viewY) / (d * view), -1.0, 1.0)));
        // The table is per 1000 lumens: a flux of 33200 multiplies it by 33.2.
        const double intensity = row.luminaire->Intensity(c, gammaDeg) * row.flux / 1000;
        l += intensity * table.R(beta, d / h) / (h * h) * row.factor;
    }
    return l;
}

ReferenceLaneResult ComputeReferenceLane(const ReferenceRow& row, const ReferenceRTable& table,
                                         const ReferenceLane& lane) {
    // A spacing of 35 m gives 11.67, so 12 points 2.92 m apart. The small deduction stops a
    // rounding error from adding a point when the spacing is a whole multiple of 3 m.
    const int n = static_cast<int>(std::ceil(lane.spacing / 3 - 1e-9));
    const double step = lane.spacing / n;
    const double observerX = lane.towardsMinusX ? lane.fieldStart + lane.spacing + 60 : lane.fieldStart - 60;
    const Point3 observer{observerX, lane.laneEdge + lane.laneWidth / 2, 1.5};
    double sum = 0, lowest = 1e30, lineLow = 1e30, lineHigh = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Point3 p{lane.fieldStart + (i + 0.5) * step, lane.laneEdge + (2 * j + 1) * lane.laneWidth / 6, 0};
            const double l = ReferenceLuminance(row, table, p, observer);
            sum += l;
            lowest = std::min(lowest, l);
            // The middle of the three points across lies on the centre line, the only one the
            // longitudinal uniformity uses.
            if (j == 1) {
                lineLow = std::min(lineLow, l);
                lineHigh = std::max(lineHigh, l);
            }
        }
    }
    ReferenceLaneResult r;
    r.mean = sum / (3 * n);
    r.overall = lowest / r.mean;
    r.longitudinal = lineLow / lineHigh;
    return r;
}

}  // namespace orvia::calc::test
