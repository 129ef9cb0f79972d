/*
 * Declares the adapter through which the estimate reaches a document and the evaluations without
 * knowing either directly.
 */
#pragma once
// The lumen estimate's services from the document and the calculation's
// evaluations.
#include <string>

#include "calc/evaluations/evaluation_env.h"
#include "dialogs/core/lumen_estimate.h"
#include "document/calc_adapter.h"

namespace orvia::dialogs {

class DocumentLumenEstimate : public LumenEstimateServices {
public:
    DocumentLumenEstimate(document::COrviaDoc& doc, std::string dataFolder);
    bool GetSystemLuminaire(model::CLampSystem& system) override;
    bool GetSystemLamp(model::CLampSystem& system) override;
    bool CalcMaintenanceFactor(model::CRoom& room, model::CLampSystem& system) override;
    bool CalcLumenMethod(model::CLampSystem& system, const model::CRoom& room, int mode) override;
    bool CalcLuminanceLimitGlare(model::CRoom room, model::CLampSystem& system) override;

private:
    calc::EvaluationEnv Env();
    // Held by reference, not owned: the document must live longer than this object. services_ is
    // built on the same document.
    document::COrviaDoc& doc_;
    document::DocumentCalcServices services_;
    std::string dataFolder_;
};

}  // namespace orvia::dialogs
