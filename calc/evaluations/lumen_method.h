#pragma once
// Lumen (zonal-cavity) method: the mean working-plane illuminance that a
// luminaire system gives in a rectangular room, or the number of luminaires
// for its required illuminance, with the luminances and illuminances of
// ceiling, walls and floor, new and maintained.
#include "calc/evaluations/evaluation_env.h"
#include "model/room.h"

namespace orvia::calc {

// Flux-transfer coefficients of the three cavities for one set of
// effective reflectances (ceiling cavity, walls, floor cavity).
struct FluxTransfer {
    double ceilingFromWalls = 0, ceilingDirect = 0, ceilingUpward = 0;
    double planeFromWalls = 0, planeDirect = 0, planeUpward = 0;
    double wallFromWalls = 0, wallDirect = 0, wallUpward = 0;
};
FluxTransfer ComputeFluxTransfer(double cavityRatio, double formFactor, double ceiling, double walls, double floor);

// Effective reflectance of a cavity of ratio `cavityRatio` with base
// reflectance `base` and wall reflectance `walls`.
double EffectiveCavityReflectance(double base, double walls, double cavityRatio);

// mode 1: the count for the system's RequiredIlluminance (three passes);
// any other mode: the illuminance of its LuminaireCount (at least 1).
// Writes the system's results; false after an error message without
// changing the system. Besides the checks of the room, the maintenance
// factor and "kvx_str.dat", a luminaire without flux, an uncertainty factor
// of 0 and a luminaire that sends no light down onto the working plane are
// refused, since each would divide by zero.
bool CalcLumenMethod(model::CLampSystem& system, const model::CRoom& room, int mode, const EvaluationEnv& env);

}  // namespace orvia::calc
