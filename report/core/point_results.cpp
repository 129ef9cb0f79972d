#include "report/core/point_results.h"

#include <cmath>

#include "calc/not_computed.h"
#include "platform/format.h"
#include "view/core/quantity.h"

namespace orvia::report {

namespace q = view::quantity;

PointStatistics AreaStatistics(const model::CWorkSystem& area, int code) {
    const auto slot = static_cast<std::size_t>(view::StatisticsSlot(code));
    PointStatistics s{area.MinValues[slot], area.MeanValues[slot], area.MaxValues[slot]};
    if (code == q::kLuminancePlus || code == q::kLuminanceMinus) {
        const double k = area.Reflectance * view::kOneOverPi;
        s = {s.minimum * k, s.mean * k, s.maximum * k};
    }
    return s;
}

bool ResultsMissing(const model::CRoom& room) { return !room.WorkSystems.empty() && room.ResultsValid != 1; }

std::string RatingText(int code, double value, const std::string& format) {
    if (view::IsRatingQuantity(code) && calc::IsNotComputed(value)) return view::kNotComputedText;
    // A value that is not a number is shown as one not computed, never as "nan".
    if (!std::isfinite(value)) return view::kNotComputedText;
    return FormatDouble(format, value);
}

bool IsGlareOrRoadCode(int code) { return code == q::kUGR || code == q::kRoadLuminance || code == q::kGR; }

char AxisLetter(const model::CVector& v) {
    char letter = 0;
    if (v.x > 1e-12) letter = 'X';
    if (v.y > 1e-12) letter = 'Y';
    if (v.z > 1e-12) letter = 'Z';
    if (letter != 0) return letter;
    // No positive component (a vector along a negative axis, or zero):
    // the axis of its largest absolute component.
    const double ax = std::abs(v.x), ay = std::abs(v.y), az = std::abs(v.z);
    if (az > ax && az > ay) return 'Z';
    if (ay > ax) return 'Y';
    return 'X';
}

double AxisComponent(const model::CVector& v, char axis) { return axis == 'X' ? v.x : axis == 'Y' ? v.y : v.z; }

}  // namespace orvia::report
