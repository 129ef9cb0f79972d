/*
 * Derives a system's maintenance factor as luminaire factor times lamp survival times lumen
 * maintenance, or takes it as entered. The calculated path loads the table, then the lamp, then
 * the luminaire, and stops at the first one that fails. Results are written to the room and system
 * only after the last check, so a failure leaves the previous maintenance factors in place.
 */
#include "calc/evaluations/maintenance_factor.h"

#include <cmath>

#include "calc/data/calc_data_strings.h"
#include "calc/data/maintenance_table.h"
#include "calc/evaluations/eval_strings.h"
#include "luminaires/lamp.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::calc {
namespace {

constexpr double kTwoThirds = 0.6666666666666666;
constexpr double kFourThirds = 1.3333333333333333;

bool EnteredFactors(model::CRoom& room, model::CLampSystem& system, const EvaluationEnv& env) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(room.DirectMaintenanceFactor > 0)) {
        ShowEvalError(env, Format(LoadString(kIdsSystemMfZero).c_str(), system.Name.c_str()));
        return false;
    }
    system.MaintenanceFactor = room.DirectMaintenanceFactor;
    room.RoomSurfaceMaintenanceFactor = room.ReflectanceReduction;
    return true;
}

// LMF of the luminaire: by maintenance category from the file (interior
// projects) or from the fixed table by dust digit (exterior and road).
std::optional<double> LuminaireFactor(const model::CRoom& room, const luminaires::CLuminaire& luminaire,
                                      const MaintenanceData& data, const EvaluationEnv& env) {
    if (env.services->ProjectType() == 0) {
        const auto lmf = LuminaireMaintenanceFactor(data, luminaire.MaintenanceCategory, room.CleaningInterval);
        if (!lmf) {
            ShowEvalError(env, Format(LoadString(kIdsBadMaintenanceCategory).c_str(),
                                      static_cast<long>(luminaire.MaintenanceCategory)));
        }
        return lmf;
    }
    const auto lmf = GetLuminaireMaintenanceFactor(room, luminaire);
    if (!lmf) {
        ShowEvalError(
            env, Format(LoadString(kIdsBadEnvironmentClass).c_str(), static_cast<long>(room.EnvironmentClass)));
    }
    return lmf;
}

}  // namespace

LampMaintenance ComputeLampMaintenance(int replacementMode, int replacementHours, double enteredSurvival,
                                       int life, double gamma, double tau) {
    LampMaintenance m;
    if (replacementMode == 1) {
        m.lsf = enteredSurvival;
        // Closed form of the average of gamma + (1 - gamma) * exp(-t / tau) over t from 0 to twice
        // the life. With life 10000, tau 20000 and gamma 0.6, the exponent is -1 and the result
        // 0.6 + 0.4 * 0.632 = about 0.853.
        m.llmf = gamma + (1 - gamma) * tau / (2.0 * life) * (1 - std::exp(-2.0 * life / tau));
        return m;
    }
    const double t = replacementHours;
    m.llmf = gamma + (1 - gamma) * std::exp(-t / tau);
    m.lsf = 1;
    // With a life of 12000 hours the fall starts at 8000; at 10000 hours survival is 2 - 1.25 =
    // 0.75. The next test must follow this one, because from 16000 hours on it replaces a value
    // that would turn negative.
    if (t >= life * kTwoThirds) m.lsf = 2 - 1.5 * t / life;
    if (t >= life * kFourThirds) m.lsf = 0;
    return m;
}

std::optional<double> GetLuminaireMaintenanceFactor(const model::CRoom& room, const luminaires::CLuminaire& luminaire) {
    return TabulatedLuminaireMaintenanceFactor(DustDigit(luminaire.Protection), room.EnvironmentClass,
                                               room.CleaningInterval);
}

bool CalcMaintenanceFactor(model::CRoom& room, model::CLampSystem& system, const EvaluationEnv& env) {
    // Set before anything can fail, so it is valid whatever is returned; an uncertainty of 10
    // percent gives 0.9.
    system.UncertaintyFactor = 1 - room.Uncertainty * 0.01;
    if (room.MaintenanceMethod == 2) return EnteredFactors(room, system, env);

    if (!env.host.messages || !env.services) return false;
    const auto data = LoadMaintenanceData(env.dataFolder, room.EnvironmentClass, *env.host.messages);
    if (!data) return false;

    const luminaires::CLamp* lamp = env.services->GetSystemLamp(system, 1);
    if (!lamp) return false;
    // Life and tau are divisors in the depreciation formulas, so both must be positive.
    if (lamp->Life <= 0 || !(lamp->Tau > 0.0)) {
        ShowEvalError(env, kIdsLampDataIncomplete);
        return false;
    }
    // Computed before the luminaire is loaded, since that load can move the cached lamp; the lamp
    // pointer must not be read after it.
    const LampMaintenance lamps = ComputeLampMaintenance(room.LampReplacementMode, room.LampReplacementInterval,
                                                         room.LampSurvivalFactor, lamp->Life, lamp->Gamma, lamp->Tau);

    const luminaires::CLuminaire* luminaire = env.services->GetSystemLuminaire(system, 1);
    if (!luminaire) return false;
    const auto lmf = LuminaireFactor(room, *luminaire, *data, env);
    if (!lmf) return false;

    const double mf = *lmf * lamps.lsf * lamps.llmf;
    // Reached with zero when group replacement comes at four thirds of the lamp life or later,
    // because survival is then 0.
    if (!(mf > 0)) {
        ShowEvalError(env, Format(LoadString(kIdsSystemMfZero).c_str(), system.Name.c_str()));
        return false;
    }
    room.RoomSurfaceMaintenanceFactor = RoomSurfaceMaintenanceFactor(*data, room.SurfaceRenewalInterval);
    system.MaintenanceFactor = mf;
    return true;
}

}  // namespace orvia::calc
