/*
 * Adds up intensity over a fixed grid of directions around each lit luminaire. Each direction is
 * turned into the luminaire's own C and gamma angles before its intensity is looked up, so tilted
 * luminaires are handled as they hang. The ratio divides two such sums that differ only in their
 * lowest elevation.
 */
#include "calc/engine/zonal_flux.h"

#include <cmath>

#include "calc/engine/grid_geometry.h"

namespace orvia::calc {

double CalcSystemFlux(const model::CLampSystem& system, const SystemPhotometry& photometry, int start) {
    if (system.Excluded == 1 || photometry.luminaire == nullptr) return 0;
    const double flux = photometry.flux;
    double sum = 0;
    for (const model::COneLampSystem& one : system.Luminaires) {
        if (one.Off == 1) continue;
        const PhotometricFrame frame = MakePhotometricFrame(one.C0Axis, one.OpticalAxis);
        for (int e = start; e <= 89; e += 2) {
            const double er = model::DegToRad(e);
            // The cosine weights each direction by the solid angle of its band, which shrinks
            // toward the poles.
            const double cosE = std::fabs(std::cos(er));
            const double sinE = std::sin(er);
            for (int phi = 1; phi <= 359; phi += 2) {
                const double pr = model::DegToRad(phi);
                const model::CVector v{10 * cosE * std::cos(pr), 10 * cosE * std::sin(pr), 10 * sinE};
                double c = 0;
                double gamma = 0;
                RayAngles(frame, v, c, gamma);
                sum += photometry.luminaire->GetIntensity(c, gamma) * cosE * flux * 0.001;
            }
        }
    }
    return sum;
}

double CalcRoomFlux(const model::CRoom& room, const PhotometryTable& photometry, int start) {
    double sum = 0;
    for (std::size_t s = 0; s < room.LampSystems.size(); ++s) {
        if (s < photometry.size()) sum += CalcSystemFlux(room.LampSystems[s], photometry[s], start);
    }
    return sum;
}

double UpwardFluxRatio(const model::CRoom& room, const PhotometryTable& photometry) {
    const double whole = CalcRoomFlux(room, photometry, -89);
    // Written as a negated comparison so that a NaN sum also gives 0.
    if (!(whole > 0)) return 0;
    // Odd elevations never hit the horizon: 45 bands from 1 to 89 against 90 from -89, hence 0.5
    // for an isotropic source.
    return CalcRoomFlux(room, photometry, 1) / whole;
}

}  // namespace orvia::calc
