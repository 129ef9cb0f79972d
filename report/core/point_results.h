#pragma once
// What the printed and the HTML report read alike of a task area's point
// results: its statistics, the parts its quantity belongs to and the axis
// letters of its spacings.
#include <string>

#include "model/room.h"
#include "model/work_system.h"

namespace orvia::report {

struct PointStatistics {
    double minimum = 0;
    double mean = 0;
    double maximum = 0;
};

// Minimum, mean and maximum of the code from the area's statistics; for the
// luminance codes 166 and 167 those of the normal illuminance times the
// area's reflectance / pi.
PointStatistics AreaStatistics(const model::CWorkSystem& area, int code);

// A room with calculation points whose point results are not those of its
// present data (never calculated, or changed since): the report says so
// instead of showing results.
bool ResultsMissing(const model::CRoom& room);

// The text of a statistic or a table value of a glare rating (UGR, GR):
// the format's text, or the view's mark of a rating that was not computed.
std::string RatingText(int code, double value, const std::string& format);

// Road luminance, UGR and GR: the parts after the illuminance part.
bool IsGlareOrRoadCode(int code);

// The axis letter of a spacing vector: the last of X, Y, Z whose component
// is positive; a vector with none takes the axis of its largest absolute
// component (X for a zero vector).
char AxisLetter(const model::CVector& v);
double AxisComponent(const model::CVector& v, char axis);

}  // namespace orvia::report
