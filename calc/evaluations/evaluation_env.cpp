/*
 * Shows evaluation errors through the host's message box; the id version loads its text and hands
 * it to the text version.
 */
#include "calc/evaluations/evaluation_env.h"

#include "platform/string_table.h"

namespace orvia::calc {

void ShowEvalError(const EvaluationEnv& env, const std::string& text) {
    if (env.host.messages) env.host.messages->ShowMessage(text, MsgIcon::Error, MsgButtons::Ok);
}

void ShowEvalError(const EvaluationEnv& env, int stringId) { ShowEvalError(env, LoadString(stringId)); }

}  // namespace orvia::calc
