#include "luminaires/photometry_lists.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvia::luminaires {
namespace {

// Compared with a tolerance: steps computed from angles read as text are
// not exact (0.7 - 0.6 is just below 0.1).
constexpr double kSmallestStep = 0.1 - 1e-6;

// Index e of the lower angle of the pair around x, or -1 when x is at or
// beyond the last angle (or the list holds one angle).
int LowerIndex(const std::vector<double>& angles, double x) {
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        if (angles[i + 1] - x > 0.00001) return static_cast<int>(i);
    }
    return -1;
}

// Whether a list never falls (every list a read leaves); NaN makes it not.
bool NeverFalls(const std::vector<double>& angles) {
    for (std::size_t i = 1; i < angles.size(); ++i) {
        if (!(angles[i - 1] <= angles[i])) return false;
    }
    return true;
}

// LowerIndex by halving on a list that never falls: a fine table is
// searched in a few steps instead of hundreds. Any other list is searched
// from its start.
int FindLower(const std::vector<double>& angles, bool neverFalls, double x) {
    if (!neverFalls || angles.size() < 2) return LowerIndex(angles, x);
    // The first i with angles[i + 1] - x > 0.00001: past it the test holds.
    const auto upper =
        std::partition_point(angles.begin() + 1, angles.end(), [x](double a) { return !(a - x > 0.00001); });
    return upper == angles.end() ? -1 : static_cast<int>(upper - angles.begin()) - 1;
}

bool Usable(const PhotometryLists& lists) {
    const std::size_t n = lists.GammaAngles.size();
    return !lists.CAngles.empty() && n > 0 && lists.Intensities.size() >= lists.CAngles.size() * n;
}

// The value at (c, gamma) between the pairs e (along C) and d (along gamma)
// as LowerIndex finds them.
double InterpolateAt(const PhotometryLists& lists, int e, int d, double c, double gamma) {
    const auto& cs = lists.CAngles;
    const auto& gs = lists.GammaAngles;
    const std::size_t n = gs.size();
    auto at = [&](std::size_t p, std::size_t q) { return lists.Intensities[p * n + q]; };
    const std::size_t pe = e < 0 ? cs.size() - 1 : static_cast<std::size_t>(e);
    const std::size_t qd = d < 0 ? n - 1 : static_cast<std::size_t>(d);

    auto alongGamma = [&](std::size_t p) {
        if (d < 0) return at(p, qd);
        return at(p, qd) + (at(p, qd + 1) - at(p, qd)) * (gamma - gs[qd]) / (gs[qd + 1] - gs[qd]);
    };
    const double r0 = alongGamma(pe);
    if (e < 0) return r0;
    const double r1 = alongGamma(pe + 1);
    return r0 + (r1 - r0) * (c - cs[pe]) / (cs[pe + 1] - cs[pe]);
}

std::vector<double> RegularList(const std::vector<double>& angles, double step) {
    std::vector<double> out;
    if (angles.empty()) return out;
    const double first = angles.front();
    const double last = angles.back();
    // Multiplying instead of adding keeps rounding from creeping, and the
    // count is bounded by the checked range and step.
    for (int k = 0;; ++k) {
        const double a = first + k * step;
        if (a > last + 0.00001) break;
        out.push_back(a);
        if (std::fabs(a - last) <= 0.00001) break;
    }
    return out;
}

// C of the plane that holds the light of direction C, by symmetry, in the
// orientation of the lists.
double StoredPlane(double c, int symmetry, double firstC) {
    switch (symmetry) {
    case 1:
        return firstC;
    case 2:
        return c > 180 ? 360 - c : c;
    case 3:
        if (c >= 270) return c;
        if (c <= 90) return c + 360;
        return 540 - c;
    case 4:
        if (c > 180) c = 360 - c;
        return c > 90 ? 180 - c : c;
    default:
        return c;
    }
}

}  // namespace

StepInfo TrackSteps(const std::vector<double>& angles) {
    StepInfo info;
    for (std::size_t i = 1; i < angles.size(); ++i) {
        const double step = angles[i] - angles[i - 1];
        if (step < info.smallest) info.smallest = step;
    }
    // Every step is compared with the final smallest one: compared with the
    // smallest found so far, a list whose smaller steps come late (0, 90,
    // 92, 94, ...) would pass as even and be sampled at the wrong angles.
    for (std::size_t i = 1; i < angles.size(); ++i) {
        if (std::fabs(angles[i] - angles[i - 1] - info.smallest) > 0.01) info.even = false;
    }
    return info;
}

ReadResult FinishLists(PhotometryLists& lists, int symmetry) {
    if (lists.CAngles.empty() || lists.GammaAngles.empty()) return ReadResult::Fail("no angles");
    const std::size_t expected = lists.CAngles.size() * lists.GammaAngles.size();
    if (lists.Intensities.size() < expected) return ReadResult::Fail("too few intensity values");
    lists.Intensities.resize(expected);

    const double cLow = symmetry == 3 ? 89.99 : -0.01;
    const double cHigh = symmetry == 3 ? 450.01 : 360.01;
    for (double c : lists.CAngles) {
        if (!(c >= cLow && c <= cHigh)) return ReadResult::Fail("C angle out of range");
    }
    for (double g : lists.GammaAngles) {
        if (!(g > -1 && g <= 180.01)) return ReadResult::Fail("gamma angle out of range");
    }
    const StepInfo cSteps = TrackSteps(lists.CAngles);
    const StepInfo gSteps = TrackSteps(lists.GammaAngles);
    // Equal or falling angles would give a step of 0 or less: no regular
    // list could be built on it and no table name could carry it.
    if (!(cSteps.smallest >= kSmallestStep)) return ReadResult::Fail("C angles not rising by at least 0.1");
    if (!(gSteps.smallest >= kSmallestStep)) return ReadResult::Fail("gamma angles not rising by at least 0.1");

    lists.DeltaC = cSteps.smallest;
    lists.DeltaGamma = gSteps.smallest;
    if (!cSteps.even || !gSteps.even) RegularizeAngles(lists);
    lists.PlaneCount = static_cast<int>(lists.CAngles.size());
    lists.AngleCount = static_cast<int>(lists.GammaAngles.size());
    return ReadResult::Ok();
}

void RegularizeAngles(PhotometryLists& lists) {
    if (!(lists.DeltaC > 0) || !(lists.DeltaGamma > 0)) return;
    std::vector<double> cAngles = lists.CAngles.size() > 1 ? RegularList(lists.CAngles, lists.DeltaC)
                                                           : lists.CAngles;
    std::vector<double> gAngles = lists.GammaAngles.size() > 1
                                      ? RegularList(lists.GammaAngles, lists.DeltaGamma)
                                      : lists.GammaAngles;
    std::vector<double> values;
    values.reserve(cAngles.size() * gAngles.size());
    const PlaneSampler sampler(lists, gAngles);
    std::vector<double> plane;
    for (double c : cAngles) {
        sampler.Sample(c, plane);
        values.insert(values.end(), plane.begin(), plane.end());
    }
    lists.CAngles = std::move(cAngles);
    lists.GammaAngles = std::move(gAngles);
    lists.Intensities = std::move(values);
    lists.PlaneCount = static_cast<int>(lists.CAngles.size());
    lists.AngleCount = static_cast<int>(lists.GammaAngles.size());
}

double InterpolateIntensity(const PhotometryLists& lists, double c, double gamma) {
    if (!Usable(lists)) return 0;
    return InterpolateAt(lists, LowerIndex(lists.CAngles, c), LowerIndex(lists.GammaAngles, gamma), c, gamma);
}

PlaneSampler::PlaneSampler(const PhotometryLists& lists, std::vector<double> gammas)
    : lists_(lists), gammas_(std::move(gammas)), cNeverFalls_(NeverFalls(lists.CAngles)) {
    const bool gNeverFalls = NeverFalls(lists.GammaAngles);
    lowerGamma_.reserve(gammas_.size());
    for (double g : gammas_) lowerGamma_.push_back(FindLower(lists.GammaAngles, gNeverFalls, g));
}

// The stored plane's values at the sampler's gamma angles: InterpolateAt
// along gamma.
const std::vector<double>& PlaneSampler::Row(std::size_t plane) const {
    std::vector<double>& row = rows_[plane % 2];
    if (rowPlane_[plane % 2] == plane) return row;
    const auto& gs = lists_.GammaAngles;
    const std::size_t n = gs.size();
    const double* values = lists_.Intensities.data() + plane * n;
    row.resize(gammas_.size());
    for (std::size_t k = 0; k < gammas_.size(); ++k) {
        const int d = lowerGamma_[k];
        const std::size_t qd = d < 0 ? n - 1 : static_cast<std::size_t>(d);
        row[k] = d < 0 ? values[qd]
                       : values[qd] + (values[qd + 1] - values[qd]) * (gammas_[k] - gs[qd]) / (gs[qd + 1] - gs[qd]);
    }
    rowPlane_[plane % 2] = plane;
    return row;
}

void PlaneSampler::Sample(double c, std::vector<double>& out) const {
    out.assign(gammas_.size(), 0.0);
    if (!Usable(lists_)) return;
    const auto& cs = lists_.CAngles;
    const int e = FindLower(cs, cNeverFalls_, c);
    // As InterpolateAt: the lower plane alone at or beyond the last angle,
    // else straight between the two planes around C.
    const std::size_t pe = e < 0 ? cs.size() - 1 : static_cast<std::size_t>(e);
    const std::vector<double>& r0 = Row(pe);
    if (e < 0) {
        out = r0;
        return;
    }
    const std::vector<double>& r1 = Row(pe + 1);
    for (std::size_t k = 0; k < gammas_.size(); ++k) {
        out[k] = r0[k] + (r1[k] - r0[k]) * (c - cs[pe]) / (cs[pe + 1] - cs[pe]);
    }
}

double IntegrateListFlux(const PhotometryLists& lists, int symmetry) {
    if (lists.CAngles.empty() || lists.GammaAngles.empty()) return 0;
    // Exact for the lists as InterpolateIntensity reads them: straight
    // lines between the listed gamma angles (over [a, b] the integral of
    // (Ia + (Ib - Ia) t) sin g, t = (g - a) / (b - a), is Ia w0 + (Ib - Ia) w1),
    // and the planes sampled at the middle of every degree of C. Coarse
    // zones misjudge narrow beams by several per cent.
    const std::vector<double>& gammas = lists.GammaAngles;
    const std::size_t n = gammas.size();
    std::vector<double> w0(n, 0.0), w1(n, 0.0);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const double a = gammas[k] * M_PI / 180.0;
        const double b = gammas[k + 1] * M_PI / 180.0;
        const double h = b - a;
        if (!(h > 0)) continue;
        w0[k] = std::cos(a) - std::cos(b);
        w1[k] = (std::sin(b) - std::sin(a)) / h - std::cos(b);
    }
    // A plane is sampled once for all the degrees of C that read it (every
    // degree of a rotational table reads the one plane).
    const PlaneSampler sampler(lists, gammas);
    std::vector<double> plane;
    double sampledC = std::nan("");
    double sum = 0;
    for (int ic = 0; ic < 360; ++ic) {
        const double c = StoredPlane(0.5 + ic, symmetry, lists.CAngles.front());
        if (!(c == sampledC)) sampler.Sample(c, plane);
        sampledC = c;
        double previous = plane[0];
        for (std::size_t k = 0; k + 1 < n; ++k) {
            const double next = plane[k + 1];
            sum += previous * w0[k] + (next - previous) * w1[k];
            previous = next;
        }
    }
    return sum * M_PI / 180.0;
}

}  // namespace orvia::luminaires
