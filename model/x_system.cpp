/*
 * Carries an obstacle system to and from a record through one sequence of calls for both
 * directions, where version tests leave out the fields an older file lacks.
 */
#include "model/x_system.h"

#include "model/model_strings.h"
#include "model/record_io.h"

namespace orvia::model {

CXSystem::CXSystem(std::uint32_t colour) : Name(NumberedName(kIdsXSystemName, 1)), Colour(colour) {}

void CXSystem::Serialize(RecordIO& io) {
    io.Text("Name", Name);
    io.Int("Count1", Count1);
    io.Int("Count2", Count2);
    io.Double("Reflectance", Reflectance);
    io.Double("Transmittance", Transmittance);
    io.Int("GeneralSpacing", GeneralSpacing);
    io.Int("Rectangular", Rectangular);
    // A file older than 1010 leaves Excluded as it was, 0 in a new object.
    if (io.Has(1010)) io.Int("Excluded", Excluded);
    if (io.Has(1013)) io.Colour("Colour", Colour);
    // The 1019 fields stand before the 1016 ones: a 1016..1018 file has the
    // later row only.
    if (io.Has(1019)) {
        io.Int("AuxSwitch", AuxSwitch);
        io.Int("InCalculation", InCalculation);
    }
    if (io.Has(1016)) {
        io.Int("Raster", Raster);
        io.Int("AuxInt1", AuxInt1);
        io.Int("AuxInt2", AuxInt2);
        RecordObject(io, "AuxVector", AuxVector);
    }
    // These six vectors are in every version and take 144 of the 177 bytes of kXSystemMinRecord,
    // so they must stay ungated and in this order.
    RecordObject(io, "Origin", Origin);
    RecordObject(io, "LengthVector", LengthVector);
    RecordObject(io, "WidthVector", WidthVector);
    RecordObject(io, "HeightVector", HeightVector);
    RecordObject(io, "Spacing1", Spacing1);
    RecordObject(io, "Spacing2", Spacing2);
}

}  // namespace orvia::model
