/*
 * Turns a result quantity code into what is shown for it: a point's value, its name, its text and
 * the area's statistics. GetDisplayedPointValue is the plain lookup, and DisplayPointValue applies
 * the daylight settings on top of it. FormatPointValue asks IsPointNotComputed first and formats a
 * number only when there is one. Nothing here keeps state, and codes that a switch does not list
 * fall back to horizontal illuminance.
 */
#include "view/core/quantity.h"

#include <cstddef>

#include "calc/not_computed.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::view {

using namespace quantity;

QuantityKind KindOf(int code) {
    switch (code) {
        case kUGR: return QuantityKind::UGR;
        case kRoadLuminance: return QuantityKind::RoadLuminance;
        case kGR: return QuantityKind::GR;
        default: return QuantityKind::Illuminance;
    }
}

double GetDisplayedPointValue(const model::CWorkSystem& area, int pointIndex) {
    // The sign is tested before the cast, which would turn a negative index into a huge one. The 0
    // returned here looks the same as a real value of 0.
    if (pointIndex < 0 || static_cast<std::size_t>(pointIndex) >= area.Points.size()) return 0;
    const model::CPointCalc& p = area.Points[static_cast<std::size_t>(pointIndex)];
    switch (area.QuantityCode) {
        case kUGR: return p.UGR;
        case kEvYMinus: return p.EvYMinus;
        case kEhZPlus: return p.EhZPlus;
        case kEcyl: return p.Ecyl;
        case kEsph: return p.Esph;
        case kEnPlus: return p.EnPlus;
        case kEnMinus: return p.EnMinus;
        case kEvXPlus: return p.EvXPlus;
        case kEvXMinus: return p.EvXMinus;
        case kEvYPlus: return p.EvYPlus;
        case kRoadLuminance: return p.RoadLuminance;
        case kCamera: return p.Ecamera;
        case kGR: return p.GR;
        // Luminance of a diffusely reflecting surface: 500 lx at a reflectance of 0.5 gives 500 *
        // 0.5 / π, about 79.6 cd/m². DisplayStatistics applies the same factor, so points and
        // statistics stay comparable.
        case kLuminancePlus: return p.EnPlus * area.Reflectance * kOneOverPi;
        case kLuminanceMinus: return p.EnMinus * area.Reflectance * kOneOverPi;
        case kEntered: return p.EnteredValue;
        default: return p.Eh;
    }
}

std::string GetQuantityName(int code) {
    switch (code) {
        case kEvXPlus: return LoadString(61833);
        case kEvXMinus: return LoadString(61834);
        case kEvYPlus: return LoadString(61835);
        case kEvYMinus: return LoadString(61836);
        case kEhZPlus: return LoadString(61837);
        case kEnPlus: return LoadString(61839);
        case kEnMinus: return LoadString(61840);
        case kEcyl: return LoadString(61841);
        case kEsph: return LoadString(61842);
        case kCamera: return LoadString(61949);
        case kRoadLuminance: return LoadString(61843);
        case kUGR: return LoadString(61981);
        case kGR: return LoadString(61988);
        case kLuminancePlus: return LoadString(62033);
        case kLuminanceMinus: return LoadString(62034);
        case kEntered: return LoadString(62037);
        default: return LoadString(61838);
    }
}

std::string FormatValue(double value) {
    // Written as a negation so that a NaN, for which every comparison is false, takes this branch.
    // The limits apply before rounding: 19.96 is still below 20 and prints as 20.0.
    if (!(value >= 2)) return Format("%1.2lf", value);
    if (value < 20) return Format("%1.1lf", value);
    return Format("%1.0lf", value);
}

bool IsRatingQuantity(int code) { return code == kUGR || code == kGR; }

bool IsPointNotComputed(const model::CWorkSystem& area, int pointIndex) {
    if (!IsRatingQuantity(area.QuantityCode)) return false;
    // An index outside the points is not reported as "not computed"; FormatPointValue then shows
    // it as 0.00.
    if (pointIndex < 0 || static_cast<std::size_t>(pointIndex) >= area.Points.size()) return false;
    return calc::IsNotComputed(GetDisplayedPointValue(area, pointIndex));
}

std::string FormatPointValue(const model::CWorkSystem& area, int pointIndex) {
    if (IsPointNotComputed(area, pointIndex)) return kNotComputedText;
    return FormatValue(DisplayPointValue(area, pointIndex));
}

// With the format "%1.1lf / %1.1lf", the values 3.14 and 5 and a gap on the second, the result is
// "3.1 / –".
std::string FormatWithGaps(const std::string& format, const std::vector<double>& values,
                           const std::vector<bool>& gaps) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // The conversion runs up to its letter; length modifiers (the "l" of
        // "%1.1lf") are part of it.
        const std::size_t end = format.find_first_of("diouxXeEfFgGaA", i + 1);
        // When the values run out, the rest of the format is copied and the loop ends, so nothing
        // is read past the last value.
        if (end == std::string::npos || next >= values.size()) {
            out += format.substr(i);
            break;
        }
        const std::string conversion = format.substr(i, end - i + 1);
        const double v = values[next];
        // gaps may be shorter than values; a missing entry means no gap.
        const bool gap = (next < gaps.size() && gaps[next]);
        // Counts for a gap too, otherwise each later conversion would print its neighbour's value.
        ++next;
        out += gap ? std::string(kNotComputedText) : Format(conversion.c_str(), v);
        i = end;
    }
    return out;
}

// The qualified name reaches the model's function; unqualified, this one would call itself.
int StatisticsSlot(int code) { return static_cast<int>(model::quantity::StatisticsSlot(code)); }

namespace {
// Slot 5 also serves codes without a slot of their own, so GR and entered values must be ruled out
// by code, or DisplayPointValue would add daylight to them.
bool IsPlainHorizontal(int code) { return StatisticsSlot(code) == 5 && code != kGR && code != kEntered; }

// Entered values have no statistics slot of their own; they are summarised
// from the points that are switched on.
AreaStatistics EnteredStatistics(const model::CWorkSystem& area) {
    AreaStatistics s;
    int n = 0;
    double sum = 0;
    for (const model::CPointCalc& p : area.Points) {
        if (p.Excluded == 1) continue;
        const double v = p.EnteredValue;
        // The first counted point seeds both bounds. Starting from the default 0 would give the
        // values 3 and 5 a minimum of 0. If no point counts, all three figures stay 0.
        if (n == 0 || v < s.minimum) s.minimum = v;
        if (n == 0 || v > s.maximum) s.maximum = v;
        sum += v;
        ++n;
    }
    if (n > 0) s.mean = sum / n;
    return s;
}
}  // namespace

AreaStatistics DisplayStatistics(const model::CWorkSystem& area) {
    const int code = area.QuantityCode;
    // GR and entered values leave before the slot lookup, because their figures are not taken from
    // the slot arrays.
    if (code == kGR) return {area.GRMin, area.GRMean, area.GRMax};
    if (code == kEntered) return EnteredStatistics(area);
    const auto slot = static_cast<std::size_t>(StatisticsSlot(code));
    AreaStatistics s{area.MinValues[slot], area.MeanValues[slot], area.MaxValues[slot]};
    if (code == kLuminancePlus || code == kLuminanceMinus) {
        const double f = area.Reflectance * kOneOverPi;
        s = {s.minimum * f, s.mean * f, s.maximum * f};
    }
    // The horizontal slot already holds the area's daylight rule (artificial
    // light off, daylight added): the statistics apply it point by point.
    return s;
}

double DisplayPointValue(const model::CWorkSystem& area, int pointIndex) {
    const double v = GetDisplayedPointValue(area, pointIndex);
    if (!IsPlainHorizontal(area.QuantityCode)) return v;
    if (pointIndex < 0 || static_cast<std::size_t>(pointIndex) >= area.Points.size()) return 0;
    const model::CViewSettings& vs = area.ViewSettings;
    // Daylight alone drops the artificial part, and with AddDaylight not set to 1 as well the
    // result is 0.
    double m = vs.DaylightOnly != 0 ? 0 : v;
    if (vs.AddDaylight == 1) {
        // DaylightFactor is a percentage: 10000 lx outdoors at a factor of 2 adds 200 lx, so a
        // point with 300 lx shows 500, or 200 with DaylightOnly.
        m += vs.OutdoorIlluminance * area.Points[static_cast<std::size_t>(pointIndex)].DaylightFactor * 0.01;
    }
    return m;
}

}  // namespace orvia::view
