/*
 * Writes the typed count or illuminance and the height into the working system, then runs the
 * lookups and calculations in order until one returns false. The result texts are made from the
 * system only after the last step succeeds. The typed values stay in the system even when a step
 * fails.
 */
#include "dialogs/core/lumen_estimate.h"

#include "dialogs/core/numeric_input.h"
#include "platform/format.h"

namespace orvia::dialogs {

EstimateOutput RunLumenEstimate(LumenEstimateServices& services, model::CRoom& room, model::CLampSystem& system,
                                EstimateTrigger trigger, const EstimateInput& input) {
    const bool countGiven = trigger == EstimateTrigger::EmButton || trigger == EstimateTrigger::CountTyped;
    if (countGiven)
        system.LuminaireCount = static_cast<std::int32_t>(AtolPrefix(input.countText));
    else
        system.RequiredIlluminance = static_cast<double>(AtolPrefix(input.emText));  // whole lux, as always
    system.Origin.z = ReadLength(input.originZText, input.millimetres);
    system.MountingHeight = system.Origin.z;

    EstimateOutput out;
    if (!services.GetSystemLuminaire(system) || !services.GetSystemLamp(system)) return out;
    if (!services.CalcMaintenanceFactor(room, system)) return out;
    // The value the designer gave decides the mode: a given count asks for the illuminance (0), a
    // given illuminance for the count (1).
    if (!services.CalcLumenMethod(system, room, countGiven ? 0 : 1)) return out;
    if (!services.CalcLuminanceLimitGlare(room, system)) return out;
    out.computed = true;
    const std::string n = Format("%ld", static_cast<long>(system.LuminaireCount));
    const std::string em = Format("%1.1lf", system.RequiredIlluminance);
    if (trigger != EstimateTrigger::EmTyped) out.emText = em;
    if (trigger != EstimateTrigger::CountTyped) out.countText = n;
    return out;
}

}  // namespace orvia::dialogs
