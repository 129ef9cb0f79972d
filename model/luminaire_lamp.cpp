/*
 * Transfers one entry of the luminaire type list: six texts, four numbers, then the flux. Used and
 * LuminaireTotal are not touched, so loading leaves them as they were.
 */
#include "model/luminaire_lamp.h"

#include "model/record_io.h"

namespace orvia::model {

void CLuminaireLamp::Serialize(RecordIO& io) {
    io.Text("Name", Name);
    io.Text("Type", Type);
    io.Text("Manufacturer", Manufacturer);
    io.Text("LampText", LampText);
    io.Text("Protection", Protection);
    io.Text("Marking", Marking);
    io.Int("LuminaireRecord", LuminaireRecord);
    io.Int("LuminaireDatabase", LuminaireDatabase);
    io.Int("LampRecord", LampRecord);
    io.Int("LampDatabase", LampDatabase);
    io.Double("Flux", Flux);
}

}  // namespace orvia::model
