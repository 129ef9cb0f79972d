#pragma once
// Maintenance factor of a luminaire system (lamp lumen maintenance x lamp
// survival x luminaire maintenance) and the room-surface maintenance factor
// that the inter-reflected component applies to the reflectances.
#include <optional>

#include "calc/evaluations/evaluation_env.h"
#include "luminaires/luminaire.h"
#include "model/room.h"

namespace orvia::calc {

// Lamp lumen maintenance and survival of a light source under a replacement
// scheme (life and tau in hours, G the asymptotic share).
struct LampMaintenance {
    double llmf = 1;
    double lsf = 1;
};
// Individual replacement (mode 1): LSF as entered, LLMF the mean of the
// depreciation over twice the life. Group replacement (any other mode): LLMF
// at the replacement interval, LSF falling linearly from 1 at two thirds of
// the life to 0 at four thirds.
LampMaintenance ComputeLampMaintenance(int replacementMode, int replacementHours, double enteredSurvival,
                                       int life, double gamma, double tau);

// Tabulated LMF of exterior and road projects by the luminaire's dust digit,
// the room's environment class and cleaning interval. Nothing for a class
// outside 1..5.
std::optional<double> GetLuminaireMaintenanceFactor(const model::CRoom& room, const luminaires::CLuminaire& luminaire);

// Sets the system's UncertaintyFactor (always), then its MaintenanceFactor
// and the room's RoomSurfaceMaintenanceFactor, either as entered (method 2)
// or from "KVX_Z.dat", the light source and the luminaire. Returns false
// after an error message, leaving both factors as they were. A factor that
// comes out 0 (a light source past its group-replacement survival, for one)
// is refused rather than used: it would zero every illuminance of the system
// and make its initial values undefined.
bool CalcMaintenanceFactor(model::CRoom& room, model::CLampSystem& system, const EvaluationEnv& env);

}  // namespace orvia::calc
