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

// What a driver's eye sees of the road ahead (TI): the luminaires ahead
// along the direction of travel up to `reach` metres, and only those below
// the screening plane of the vehicle roof, a plane through the eye that
// rises `screeningAngle` degrees from the horizontal in that direction.
struct DriverScreen {
    model::CVector travel;  // horizontal unit vector
    double reach = 500;
    double screeningAngle = 20;
};

struct VeilingOptions {
    // GR counts obstacles and the uncertainty of the calculation; TI does not.
    const PathTransmittance* transmittance = nullptr;
    bool applyUncertainty = false;
    // TI only; GR looks in every direction with no roof.
    const DriverScreen* screen = nullptr;
};

// True when a luminaire at `position` lies within the screen of a driver
// whose eye is at `eye`.
bool SeenPastTheRoof(const DriverScreen& screen, const model::CVector& eye, const model::CVector& position);

// Sum at the eye O looking along V (a unit vector). Nothing when the stop
// signal was raised on the way.
std::optional<double> VeilingSum(const std::vector<PreparedSystem>& systems, const model::CVector& eye,
                                 const model::CVector& view, const VeilingOptions& options, const StopSignal* stop);

}  // namespace orvia::calc
