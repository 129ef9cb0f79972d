#pragma once
// Result quantity codes: which result of its points a task area or surface
// grid shows, their display names, the value of a code at one point and
// the formatting of displayed values. Shared by the view, the report, the
// results table and the CAD exchange.
#include <string>
#include <vector>

#include "model/quantity_codes.h"
#include "model/work_system.h"

namespace orvia::view {

namespace quantity = model::quantity;

using model::quantity::kOneOverPi;

// Which displayed-values switch a code belongs to.
enum class QuantityKind { Illuminance, UGR, RoadLuminance, GR };
QuantityKind KindOf(int code);

// The value of the area's quantity at point index (row by row along the
// second edge); 0 beyond the last point. Daylight is never added here.
double GetDisplayedPointValue(const model::CWorkSystem& area, int pointIndex);

// The display name of a code; "Horizontální" for every code not listed.
std::string GetQuantityName(int code);

// "%1.2lf" below 2, "%1.1lf" below 20, "%1.0lf" from 20; a value that is
// not a number and every negative value get two decimals.
std::string FormatValue(double value);

// What the view shows for a glare rating that could not be computed.
inline constexpr const char* kNotComputedText = "–";

// UGR and GR: ratings that may be "not computed" at a point.
bool IsRatingQuantity(int code);
// True when the area rates glare and the point has no rating: it shows
// kNotComputedText, gets no glare mark, and isolines and relief leave it out.
bool IsPointNotComputed(const model::CWorkSystem& area, int pointIndex);
// The displayed text of a point's value, kNotComputedText for a point
// without a rating.
std::string FormatPointValue(const model::CWorkSystem& area, int pointIndex);

// A printf-style line of numbers (every conversion takes one double) with
// kNotComputedText in place of the conversions that `gaps` marks (a rating
// that is "not computed", see calc/not_computed.h); "%%" stays "%". A
// conversion without a value is left as it stands.
std::string FormatWithGaps(const std::string& format, const std::vector<double>& values,
                           const std::vector<bool>& gaps);

// The statistics slot of a code (horizontal illuminance for every code
// without one of its own).
int StatisticsSlot(int code);

// What the view shows of an area's quantity: a point's value and the
// area's minimum, mean and maximum, with the area's daylight settings
// applied to horizontal illuminance and the diffuse luminance factor to
// 166 and 167.
struct AreaStatistics {
    double minimum = 0;
    double mean = 0;
    double maximum = 0;
};
AreaStatistics DisplayStatistics(const model::CWorkSystem& area);
double DisplayPointValue(const model::CWorkSystem& area, int pointIndex);

}  // namespace orvia::view
