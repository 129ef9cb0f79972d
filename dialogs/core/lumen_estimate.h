#pragma once
// The design page's quick estimate by the lumen method ("&Em [lx]",
// "P&očet" and typing into the N or Em edit): the luminaire and light
// source are looked up, the maintenance factor, the lumen method and the
// luminance-limit glare check computed, and N and Em written into the
// working system. It does not rebuild the luminaires. Every step that
// fails ends the estimate with its own message (the lookups run with
// messages on, so a keystroke in N or Em shows it again, as it always did).
#include <optional>
#include <string>

#include "model/room.h"

namespace orvia::dialogs {

// What the estimate needs of the document and the calculation.
class LumenEstimateServices {
public:
    virtual ~LumenEstimateServices() = default;
    virtual bool GetSystemLuminaire(model::CLampSystem& system) = 0;
    virtual bool GetSystemLamp(model::CLampSystem& system) = 0;
    virtual bool CalcMaintenanceFactor(model::CRoom& room, model::CLampSystem& system) = 0;
    // mode 0: Em for the system's N; mode 1: N for its Em.
    virtual bool CalcLumenMethod(model::CLampSystem& system, const model::CRoom& room, int mode) = 0;
    // Gets its own copy of the room.
    virtual bool CalcLuminanceLimitGlare(model::CRoom room, model::CLampSystem& system) = 0;
};

enum class EstimateTrigger {
    EmButton,     // "&Em [lx]": Em for N, both edits rewritten
    CountButton,  // "P&očet": N for Em, both edits rewritten
    CountTyped,   // the N edit changed: Em for N, only Em rewritten
    EmTyped,      // the Em edit changed: N for Em, only N rewritten
};

struct EstimateInput {
    std::string countText;    // edit 10642
    std::string emText;       // edit 10631
    std::string originZText;  // edit 10006, a length
    bool millimetres = true;
};

// The new texts of the two edits (nothing for an edit that stays).
struct EstimateOutput {
    bool computed = false;
    std::optional<std::string> countText;
    std::optional<std::string> emText;
};

EstimateOutput RunLumenEstimate(LumenEstimateServices& services, model::CRoom& room, model::CLampSystem& system,
                                EstimateTrigger trigger, const EstimateInput& input);

}  // namespace orvia::dialogs
