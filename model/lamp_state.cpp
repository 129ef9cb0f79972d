/*
 * Gives a new lighting mode its numbered default name and transfers that name followed by the
 * surface grids.
 */
#include "model/lamp_state.h"

#include "model/model_strings.h"
#include "model/record_io.h"
#include "platform/common_string_ids.h"

namespace orvia::model {

CLampState::CLampState() : Name(NumberedName(kIdsModeName, 1)) {}

void CLampState::Serialize(RecordIO& io) {
    io.Text("Name", Name);
    RecordArray(io, "Surfaces", Surfaces, kWorkSystemMinRecord);
}

}  // namespace orvia::model
