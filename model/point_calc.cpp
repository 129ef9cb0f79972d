/*
 * Transfers the results of one calculation point in stored order, for loading and saving alike.
 * Values added by later versions are read only when the file has them; otherwise the point keeps
 * what it held.
 */
#include "model/point_calc.h"

#include "model/record_io.h"

namespace orvia::model {

void CPointCalc::Serialize(RecordIO& io) {
    io.Int("Excluded", Excluded);
    io.Double("EvXPlus", EvXPlus);
    io.Double("EvXMinus", EvXMinus);
    io.Double("EvYPlus", EvYPlus);
    io.Double("EvYMinus", EvYMinus);
    io.Double("EhZPlus", EhZPlus);
    io.Double("Eh", Eh);
    io.Double("Ecyl", Ecyl);
    // Ecamera was added later but placed here, out of the field order.
    if (io.Has(1007)) io.Double("Ecamera", Ecamera);
    io.Double("Esph", Esph);
    io.Double("EnPlus", EnPlus);
    io.Double("EnMinus", EnMinus);
    io.Double("AuxValue1", AuxValue1);
    io.Double("EnDirect", EnDirect);
    io.Double("EnReflected", EnReflected);
    io.Double("RoadLuminance", RoadLuminance);
    io.Double("UGR", UGR);
    if (io.Has(1009)) io.Double("EvReflectedDirections", EvReflectedDirections);
    if (io.Has(1010)) io.Double("DaylightFactor", DaylightFactor);
    if (io.Has(1013)) {
        io.Double("EnDirectInitial", EnDirectInitial);
        io.Double("EnReflectedInitial", EnReflectedInitial);
    }
    if (io.Has(1014)) {
        io.Double("GR", GR);
        io.Double("AuxValue2", AuxValue2);
    }
    // Stored ahead of the 1015 arrays despite its higher number. Sorting the checks by version
    // would misread files that hold both.
    if (io.Has(1022)) io.Double("EnteredValue", EnteredValue);
    if (io.Has(1015)) {
        // The count kind is part of the layout: these arrays use Int, whereas a luminaire's mode
        // factors use Compact.
        io.DoubleArray("UGRByDirection", UGRByDirection, CountKind::Int);
        io.DoubleArray("GRByDirection", GRByDirection, CountKind::Int);
        io.DoubleArray("EvByDirection", EvByDirection, CountKind::Int);
    }
}

}  // namespace orvia::model
