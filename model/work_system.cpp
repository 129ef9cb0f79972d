/*
 * Carries a grid of calculation points to and from a record whose layout depends on the file
 * version. The same calls run for loading and storing, with the statistics handled by a helper in
 * the middle. After an old record has loaded, its single viewing direction is turned into the
 * angle fields that newer versions store.
 */
#include "model/work_system.h"

#include <cmath>

#include "model/record_io.h"

namespace orvia::model {

void CWorkSystem::Serialize(RecordIO& io) {
    io.Text("Name", Name);
    io.Int("Count1", Count1);
    io.Int("Count2", Count2);
    io.Double("Reflectance", Reflectance);
    io.Int("PlaneCode", PlaneCode);
    io.Int("Excluded", Excluded);
    io.Int("NormalFromEdges", NormalFromEdges);
    if (io.Has(1012)) {
        io.Int("HideExcludedPoints", HideExcludedPoints);
        io.Int("SkipPointTest", SkipPointTest);
    }
    // The version tests follow the place in the record, not the order of the numbers. A 1015 file
    // has this row, skips those of 1016, 1018 and 1019, then has the 1014 row after the
    // statistics, skips 1022 and has the 1015 row.
    if (io.Has(1013)) {
        io.Colour("Colour", Colour);
        io.Int("SurfaceKind", SurfaceKind);
        io.Int("ObstacleIndex", ObstacleIndex);
    }
    if (io.Has(1016)) {
        io.Int("SurfaceNumber", SurfaceNumber);
        io.Double("EffectiveMaintenanceFactor", EffectiveMaintenanceFactor);
    }
    if (io.Has(1018)) io.Text("AuxText", AuxText);
    if (io.Has(1019)) {
        io.Int("AuxFlag", AuxFlag);
        io.Int("Reflected", Reflected);
        io.Int("CalcTI", CalcTI);
        io.Int("RoadDirection", RoadDirection);
        io.Double("UniformityLongitudinal", UniformityLongitudinal);
        io.Double("Uniformity", Uniformity);
    }
    StatisticsRecord(io);
    if (io.Has(1014)) {
        io.Double("GRMin", GRMin);
        io.Double("GRAux1", GRAux1);
        io.Double("GRMean", GRMean);
        io.Double("GRAux2", GRAux2);
        io.Double("GRMax", GRMax);
        io.Double("TI", TI);
    }
    if (io.Has(1022)) {
        io.Double("AreaAuxValue1", AreaAuxValue1);
        io.Double("AreaAuxValue2", AreaAuxValue2);
        io.Double("AreaAuxValue3", AreaAuxValue3);
    }
    if (io.Has(1015)) {
        io.Int("ViewElevation", ViewElevation);
        io.Int("ViewAzimuth", ViewAzimuth);
        io.Int("ViewCount", ViewCount);
        io.Int("ViewStep", ViewStep);
        io.Int("ViewAux", ViewAux);
    }
    // Second part of the 1016 fields; the first stands before the statistics. The two cannot be
    // merged without moving bytes in existing files.
    if (io.Has(1016)) {
        io.Int("AreaKind", AreaKind);
        io.Int("SurroundedArea", SurroundedArea);
        RecordObject(io, "SurroundOffset", SurroundOffset);
        io.Int("Mode", Mode);
    }
    if (io.Has(1021)) RecordObject(io, "ViewSettings", ViewSettings);
    RecordArray(io, "Points", Points, kPointCalcMinRecord);
    RecordObject(io, "Origin", Origin);
    RecordObject(io, "Edge1", Edge1);
    RecordObject(io, "Edge2", Edge2);
    RecordObject(io, "ViewDirection", ViewDirection);
    RecordObject(io, "Normal", Normal);
    if (io.Has(1007)) RecordObject(io, "CameraPoint", CameraPoint);

    // Runs last because it needs ViewDirection, read just above, and only if the read succeeded.
    // The Loading test keeps storing in an old version from changing the object in memory.
    if (io.Loading() && !io.Has(1015) && io.Ok()) DeriveViewDirections();
}

// Slot 7 (camera) is never stored. Slot 6 (cylindrical) is stored twice and
// slot 14 comes last: the record grew by appending.
void CWorkSystem::StatisticsRecord(RecordIO& io) {
    // Each block is 11 doubles, slots 0 to 6 and 8 to 11. Three blocks and the six values of slots
    // 12 and 13 give the 39 doubles counted in kWorkSystemMinRecord.
    auto block = [&](const char* name, std::array<double, kStatisticsSlots>& values) {
        for (std::size_t k = 0; k <= 6; ++k) io.DoubleAt(name, k, values[k]);
        for (std::size_t k = 8; k <= 11; ++k) io.DoubleAt(name, k, values[k]);
    };
    block("MinValues", MinValues);
    block("MaxValues", MaxValues);
    block("MeanValues", MeanValues);
    for (std::size_t k : {12, 13}) io.DoubleAt("MinValues", k, MinValues[k]);
    for (std::size_t k : {12, 13}) io.DoubleAt("MaxValues", k, MaxValues[k]);
    for (std::size_t k : {12, 13}) io.DoubleAt("MeanValues", k, MeanValues[k]);
    // From here on the order is minimum, mean, maximum, while the rows above go minimum, maximum,
    // mean. Making them alike would swap means and maxima in stored files.
    if (io.Has(1007)) {
        io.Int("QuantityCode", QuantityCode);
        io.DoubleAt("MinValues", 6, MinValues[6], Copy::Again);
        io.DoubleAt("MeanValues", 6, MeanValues[6], Copy::Again);
        io.DoubleAt("MaxValues", 6, MaxValues[6], Copy::Again);
    }
    if (io.Has(1010)) {
        io.DoubleAt("MinValues", 14, MinValues[14]);
        io.DoubleAt("MeanValues", 14, MeanValues[14]);
        io.DoubleAt("MaxValues", 14, MaxValues[14]);
    }
}

// Areas older than 1015 had one viewing direction, given by ViewDirection.
void CWorkSystem::DeriveViewDirections() {
    const CVector h{ViewDirection.x, ViewDirection.y, 0};
    // The angle to the horizontal projection carries no sign, so a downward view is made negative
    // from z.
    double e = VectorAngle(h, ViewDirection);
    if (ViewDirection.z < 0) e = -e;
    ViewElevation = static_cast<std::int32_t>(std::lround(e));
    ViewAzimuth = static_cast<std::int32_t>(std::lround(VectorAngle(h, {1, 0, 0})));
    // One direction with no step replaces the defaults of 4 and 90, which would otherwise give an
    // old area views it never had.
    ViewCount = 1;
    ViewStep = 0;
}

}  // namespace orvia::model
