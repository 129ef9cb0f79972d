/*
 * Adds up the glare that luminaires cause at an eye. VeilingSum walks the luminaires of the
 * prepared systems, drops those that SeenPastTheRoof rejects when a screen is given, and weights
 * the rest by their angle off the line of sight.
 */
#include "calc/evaluations/veiling_sum.h"

#include <cmath>

namespace orvia::calc {

using model::CVector;
using model::DotProduct;
using model::VectorAngle;
using model::VectorDifference;
using model::VectorLength;

// With the eye at 1.5 m and a luminaire at 10 m, the height difference is 8.5 m, so at 20 degrees
// it counts only from about 23.4 m ahead (8.5 / tan 20).
bool SeenPastTheRoof(const DriverScreen& screen, const CVector& eye, const CVector& position) {
    const CVector toLum = VectorDifference(position, eye);
    const double ahead = DotProduct(toLum, screen.travel);
    if (ahead > screen.reach) return false;
    return toLum.z <= ahead * std::tan(model::DegToRad(screen.screeningAngle));
}

std::optional<double> VeilingSum(const std::vector<PreparedSystem>& systems, const CVector& eye, const CVector& view,
                                 const VeilingOptions& options, const StopSignal* stop) {
    double sum = 0;
    for (const auto& sys : systems) {
        for (const auto& lum : sys.luminaires) {
            if (stop && stop->load(std::memory_order_relaxed)) return std::nullopt;
            if (options.screen && !SeenPastTheRoof(*options.screen, eye, lum.position)) continue;
            double t = 1;
            if (options.transmittance && *options.transmittance) {
                t = (*options.transmittance)(lum.position, eye);
                if (t <= 1e-5) continue;
            }
            const CVector toEye = VectorDifference(eye, lum.position);
            const double d = VectorLength(toEye);
            if (d <= 1e-9) continue;
            const IntensityAngles ang = AnglesOfRay(lum.frame, toEye);
            const double intensity = sys.luminaire.GetIntensity(ang.c, ang.gamma);
            // Intensity is scaled by flux / 1000: 200 with a flux of 10000 at 10 m gives 200 *
            // 0.001 / 100 * 10000 = 20.
            double e = intensity * 0.001 / (d * d) * sys.flux * t;
            if (options.applyUncertainty) e *= sys.uncertaintyFactor;
            const CVector toLum = VectorDifference(lum.position, eye);
            if (DotProduct(toLum, view) < 0) continue;  // behind the observer
            const double theta = VectorAngle(toLum, view);
            // Theta stays in degrees in the divisor; the lower limit also keeps it away from zero.
            if (theta >= 1.5 && theta <= 60) sum += e * std::cos(model::DegToRad(theta)) / (theta * theta);
        }
    }
    return sum;
}

}  // namespace orvia::calc
