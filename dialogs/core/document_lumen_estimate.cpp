/*
 * Answers the lumen estimate's requests in two ways: the luminaire and the lamp come from the
 * document, while the three calculations go to the calc functions with an environment from Env().
 * The document's int results become bool, nonzero meaning success.
 */
#include "dialogs/core/document_lumen_estimate.h"

#include "calc/evaluations/lumen_method.h"
#include "calc/evaluations/luminance_limit.h"
#include "calc/evaluations/maintenance_factor.h"

namespace orvia::dialogs {

DocumentLumenEstimate::DocumentLumenEstimate(document::COrviaDoc& doc, std::string dataFolder)
    : doc_(doc), services_(doc), dataFolder_(std::move(dataFolder)) {}

calc::EvaluationEnv DocumentLumenEstimate::Env() {
    calc::EvaluationEnv env;
    // The environment points at this object's own services_, so it must not outlive the object;
    // each calculation builds a fresh one.
    env.services = &services_;
    env.dataFolder = dataFolder_;
    env.host = doc_.HostServices();
    return env;
}

bool DocumentLumenEstimate::GetSystemLuminaire(model::CLampSystem& system) {
    return doc_.GetSystemLuminaire(system, 1) != 0;
}

bool DocumentLumenEstimate::GetSystemLamp(model::CLampSystem& system) { return doc_.GetSystemLamp(system, 1) != 0; }

bool DocumentLumenEstimate::CalcMaintenanceFactor(model::CRoom& room, model::CLampSystem& system) {
    return calc::CalcMaintenanceFactor(room, system, Env());
}

bool DocumentLumenEstimate::CalcLumenMethod(model::CLampSystem& system, const model::CRoom& room, int mode) {
    return calc::CalcLumenMethod(system, room, mode, Env());
}

// The room comes by value, so members the evaluation sets on it change the copy.
bool DocumentLumenEstimate::CalcLuminanceLimitGlare(model::CRoom room, model::CLampSystem& system) {
    return calc::CalcLuminanceLimitGlare(room, system, doc_.Header().LuminanceLimitMethod != 0, Env());
}

}  // namespace orvia::dialogs
