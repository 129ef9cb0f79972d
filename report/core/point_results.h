#pragma once
// What the printed and the HTML report read alike of a task area's point
// results: its statistics, the parts its quantity belongs to and the axis
// letters of its spacings.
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

// Road luminance, UGR and GR: the parts after the illuminance part.
bool IsGlareOrRoadCode(int code);

// The axis letter of a spacing vector: the last of X, Y, Z whose component
// is positive; a vector with none takes the axis of its largest absolute
// component (X for a zero vector).
char AxisLetter(const model::CVector& v);
double AxisComponent(const model::CVector& v, char axis);

}  // namespace orvia::report
