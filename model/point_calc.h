#pragma once
// Results at one grid point of a task area or room-surface grid. The point's
// position is not stored: it follows from its index in the grid.
#include <cstdint>
#include <vector>

namespace orvia::model {

class RecordIO;

struct CPointCalc {
    std::int32_t Excluded = 0;  // inside an obstacle or switched off: left out of the statistics
    double EvXPlus = 0;
    double EvXMinus = 0;
    double EvYPlus = 0;
    double EvYMinus = 0;
    double EhZPlus = 0;
    double Eh = 0;
    double Ecyl = 0;
    double Esph = 0;
    double EnPlus = 0;
    double EnMinus = 0;
    double AuxValue1 = 0;
    double EnDirect = 0;
    double EnReflected = 0;
    double RoadLuminance = 0;
    double UGR = 0;
    double Ecamera = 0;
    double EvReflectedDirections = 0;
    double DaylightFactor = 0;
    double EnDirectInitial = 0;
    double EnReflectedInitial = 0;
    double GR = 0;
    double AuxValue2 = 0;
    double EnteredValue = 0;
    std::vector<double> UGRByDirection;
    std::vector<double> GRByDirection;
    std::vector<double> EvByDirection;

    bool operator==(const CPointCalc&) const = default;
    void Serialize(RecordIO& io);
};

// The smallest record any version writes (Excluded and 15 doubles).
inline constexpr std::size_t kPointCalcMinRecord = 4 + 15 * 8;

}  // namespace orvia::model
