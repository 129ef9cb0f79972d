#pragma once
// What every evaluation needs besides the room: the document's services for
// luminaires and light sources, the data folder, the host (messages, log,
// event pump and stop flag), the obstruction test and the number of threads.
#include <functional>
#include <string>

#include "calc/calc_services.h"
#include "calc/not_computed.h"
#include "model/geometry.h"
#include "platform/host.h"

namespace orvia::model {
struct CRoom;
}

namespace orvia::calc {

// Transmittance of the straight path from a light-source point to a
// calculation point: 1 when no obstacle lies between them, otherwise the
// transmittance of the first obstacle system crossed (0 blocks fully).
// Called from several worker threads at once, so it must only read.
using PathTransmittance = std::function<double(const model::CVector& source, const model::CVector& target)>;

// Prepares the obstruction test of one room (its obstacle boxes), once per
// evaluation rather than once per ray.
using ObstructionFactory = std::function<PathTransmittance(const model::CRoom& room)>;

struct EvaluationEnv {
    CalcServices* services = nullptr;
    // Folder of the calculation data files (KVX_Z.dat, KVX-PI.dat, ...).
    std::string dataFolder;
    // messages: error boxes; log: the calculation log (may be null);
    // busy: event pump and stop flag (may be null: never stopped).
    Host host;
    // Empty: obstacles are ignored.
    ObstructionFactory obstruction;
    // Worker threads of the per-point evaluations; 0 uses every core.
    unsigned threads = 0;
};

// Error box with a text (nothing when the env has no message host).
void ShowEvalError(const EvaluationEnv& env, const std::string& text);
// Error box with a string-table text.
void ShowEvalError(const EvaluationEnv& env, int stringId);

}  // namespace orvia::calc
