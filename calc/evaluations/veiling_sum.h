#pragma once
// The veiling illuminance that glare ratings of outdoor lighting share:
// every luminaire as a point source, those in front of the observer between
// 1.5 and 60 degrees off the line of sight, sum of E cos(theta) / theta^2.
#include <optional>
#include <vector>

#include "calc/evaluations/evaluation_env.h"
#include "calc/evaluations/point_runner.h"
#include "calc/evaluations/prepared_systems.h"

namespace orvia::calc {

struct VeilingOptions {
    // GR counts obstacles and the uncertainty of the calculation; TI does not.
    const PathTransmittance* transmittance = nullptr;
    bool applyUncertainty = false;
};

// Sum at the eye O looking along V (a unit vector). Nothing when the stop
// signal was raised on the way.
std::optional<double> VeilingSum(const std::vector<PreparedSystem>& systems, const model::CVector& eye,
                                 const model::CVector& view, const VeilingOptions& options, const StopSignal* stop);

}  // namespace orvia::calc
