/*
 * Transfers luminaire systems and their luminaires through RecordIO, with one routine for loading
 * and saving, and can turn a system's rows and columns into single luminaires. The order of the
 * calls is the record layout and differs from the order of the members, so moving a call changes
 * the format. A field under a version check is passed over for older files and keeps the value the
 * object already had.
 */
#include "model/lamp_system.h"

#include "model/model_strings.h"
#include "model/record_io.h"

namespace orvia::model {

void COneLampSystem::Serialize(RecordIO& io) {
    io.Int("Off", Off);
    // Files older than 1016 had one lighting mode: the single factor stays.
    if (io.Has(1016)) io.DoubleArray("ModeFactors", ModeFactors, CountKind::Compact);
    RecordObject(io, "Position", Position);
    RecordObject(io, "OpticalAxis", OpticalAxis);
    RecordObject(io, "C0Axis", C0Axis);
}

CLampSystem::CLampSystem() : Name(NumberedName(kIdsLampSystemName, 1)) {}

// Discards the existing list, including positions, switch states and mode factors set by hand.
// Luminaire (i, j) lands at index i * Count2 + j: with counts 2 and 3, (1, 0) is at index 3. A
// count of zero or less leaves the list empty.
void CLampSystem::ExpandToLuminaires() {
    Luminaires.clear();
    for (std::int32_t i = 0; i < Count1; ++i) {
        for (std::int32_t j = 0; j < Count2; ++j) {
            COneLampSystem luminaire;
            // With x values of 1 for Origin, 2 for Spacing1 and 0.5 for Spacing2, luminaire (1, 2)
            // gets x = 1 + 2 + 1 = 4.
            luminaire.Position = VectorSum(Origin, VectorSum(VectorScale(i, Spacing1),
                                                             VectorScale(j, Spacing2)));
            // Both axes must be copied, since a luminaire's own default C0Axis is (1, 0, 0) while
            // a system's is (0, 1, 0).
            luminaire.OpticalAxis = OpticalAxis;
            luminaire.C0Axis = C0Axis;
            Luminaires.push_back(std::move(luminaire));
        }
    }
}

void CLampSystem::Serialize(RecordIO& io) {
    io.Text("Name", Name);
    io.Int("LuminaireRecord", LuminaireRecord);
    io.Int("LuminaireDatabase", LuminaireDatabase);
    io.Int("LampRecord", LampRecord);
    io.Int("LampDatabase", LampDatabase);
    if (io.Has(1002)) io.Int("LampSubgroup", LampSubgroup);
    if (io.Has(1004)) {
        io.Double("OwnFlux", OwnFlux);
        io.Int("UseOwnFlux", UseOwnFlux);
    }
    if (io.Has(1006)) io.Int("SelectedLuminaire", SelectedLuminaire);
    io.Double("RequiredIlluminance", RequiredIlluminance);
    io.Double("IlluminanceNew", IlluminanceNew);
    io.Double("ReflectedMaintained", ReflectedMaintained);
    io.Double("ReflectedNew", ReflectedNew);
    io.Double("WorkingPlaneHeight", WorkingPlaneHeight);
    io.Double("MountingHeight", MountingHeight);
    io.Double("MaintenanceFactor", MaintenanceFactor);
    io.Int("LuminaireCount", LuminaireCount);
    io.Double("CeilingLuminanceNew", CeilingLuminanceNew);
    io.Double("WallLuminanceNew", WallLuminanceNew);
    io.Double("FloorLuminanceNew", FloorLuminanceNew);
    io.Double("CeilingLuminanceMaintained", CeilingLuminanceMaintained);
    io.Double("WallLuminanceMaintained", WallLuminanceMaintained);
    io.Double("FloorLuminanceMaintained", FloorLuminanceMaintained);
    io.Double("CeilingIlluminanceNew", CeilingIlluminanceNew);
    io.Double("WallIlluminanceNew", WallIlluminanceNew);
    io.Double("CeilingIlluminanceMaintained", CeilingIlluminanceMaintained);
    io.Double("WallIlluminanceMaintained", WallIlluminanceMaintained);
    io.Int("GeneralSpacing", GeneralSpacing);
    io.Int("GeneralOrientation", GeneralOrientation);
    io.Int("Irregular", Irregular);
    io.Int("CentreOnDistribute", CentreOnDistribute);
    io.Int("Excluded", Excluded);
    io.Int("Count1", Count1);
    io.Int("Count2", Count2);
    io.Double("Tilt", Tilt);
    io.Double("Heading", Heading);
    io.Double("Rotation", Rotation);
    io.Int("AuxState", AuxState);
    io.Double("CutOffAngle0", CutOffAngle0);
    io.Double("CutOffAngle1", CutOffAngle1);
    io.Int("LimitMethodApplied", LimitMethodApplied);
    io.Int("LimitVerdict", LimitVerdict);
    // The three arrays are interleaved slot by slot: two doubles and a flag for slot 0, then the
    // same for slot 1. That is the 20 bytes per slot counted in kLampSystemMinRecord; three
    // separate loops would change the layout.
    for (std::size_t i = 0; i < kLimitSlots; ++i) {
        io.DoubleAt("LimitLuminaireLuminances", i, LimitLuminaireLuminances[i]);
        io.DoubleAt("LimitLuminances", i, LimitLuminances[i]);
        io.IntAt("LimitPassFlags", i, LimitPassFlags[i]);
    }
    // The minimum of 76 bytes is Off with 4 and three vectors of 24; ModeFactors is left out
    // because older files lack it.
    RecordArray(io, "Luminaires", Luminaires, kOneLampSystemMinRecord);
    if (io.Has(1011)) io.Int("AxisInputMode", AxisInputMode);
    if (io.Has(1013)) io.Double("UncertaintyFactor", UncertaintyFactor);
    if (io.Has(1016)) {
        io.Int("LinkKind", LinkKind);
        io.Int("LinkSource", LinkSource);
        RecordObject(io, "LinkShift", LinkShift);
    }
    // Version checks follow the position in the record, not the version number, so this one
    // rightly comes after 1016.
    if (io.Has(1001)) {
        RecordObject(io, "C0Axis", C0Axis);
        RecordObject(io, "OpticalAxis", OpticalAxis);
    }
    RecordObject(io, "Origin", Origin);
    RecordObject(io, "Spacing1", Spacing1);
    RecordObject(io, "Spacing2", Spacing2);
}

}  // namespace orvia::model
