#pragma once
// A plane grid of calculation points: a task area of a room, or a
// room-surface grid (wall, ceiling, floor, obstacle face) of a lighting mode.
// Point (i, j) lies at Origin + i*Edge1 + j*Edge2 and is Points[i*Count2 + j].
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "model/point_calc.h"
#include "model/view_settings.h"

namespace orvia::model {

class RecordIO;

inline constexpr std::size_t kStatisticsSlots = 15;

// CWorkSystem::SurfaceKind: 0 to 3 are walls 1 to 4, then the ceiling, the
// floor, and an obstacle face or task area.
inline constexpr std::int32_t kSurfaceKindLastWall = 3, kSurfaceKindCeiling = 4, kSurfaceKindFloor = 5,
                              kSurfaceKindObstacle = 6;

// CWorkSystem::AreaKind of the surroundings of a task area (made by the
// task-surroundings command); any other value is an ordinary task area.
inline constexpr std::int32_t kAreaKindSurroundings = 4;

struct CWorkSystem {
    std::string Name;
    CVector Origin{0, 0, 0.75};
    CVector Edge1{1, 0, 0};
    CVector Edge2{0, 1, 0};
    CVector ViewDirection{1, 0, 0};  // last used by glare and reflection; stored
    CVector Normal;                  // used when NormalFromEdges is 0
    CVector CameraPoint;
    std::int32_t Count1 = 0;
    std::int32_t Count2 = 0;
    double Reflectance = 0.5;
    double EffectiveMaintenanceFactor = 0.9;
    std::int32_t PlaneCode = 112;
    std::int32_t QuantityCode = 94;  // horizontal illuminance
    std::int32_t SurfaceKind = kSurfaceKindObstacle;
    std::int32_t ObstacleIndex = -1;
    std::int32_t SurfaceNumber = -1;
    std::int32_t Excluded = 0;
    std::int32_t NormalFromEdges = 1;
    std::int32_t SkipPointTest = 0;
    std::int32_t HideExcludedPoints = 0;
    std::uint32_t Colour = 0xFFFFFF;
    std::vector<CPointCalc> Points;
    std::array<double, kStatisticsSlots> MinValues{};
    std::array<double, kStatisticsSlots> MaxValues{};
    std::array<double, kStatisticsSlots> MeanValues{};
    double GRMin = 0;
    double GRAux1 = 0;
    double GRMean = 0;
    double GRAux2 = 0;
    double GRMax = 0;
    double TI = 0;
    double AreaAuxValue1 = 0;
    double AreaAuxValue2 = 0;
    double AreaAuxValue3 = 0;
    std::int32_t ViewElevation = 0;
    std::int32_t ViewAzimuth = 0;
    std::int32_t ViewCount = 4;
    std::int32_t ViewStep = 90;
    std::int32_t ViewAux = 0;
    std::int32_t Mode = 0;  // lighting mode of a task area
    std::int32_t AreaKind = 0;  // kAreaKindSurroundings or an ordinary task area
    std::int32_t SurroundedArea = 0;
    CVector SurroundOffset;
    std::string AuxText;
    std::int32_t AuxFlag = 1;
    std::int32_t Reflected = 1;
    std::int32_t CalcTI = 0;
    std::int32_t RoadDirection = 1;
    double UniformityLongitudinal = 0;
    double Uniformity = 0;
    CViewSettings ViewSettings;

    explicit CWorkSystem(std::uint32_t colour = 0xFFFFFF) : Colour(colour) {}

    bool operator==(const CWorkSystem&) const = default;
    void Serialize(RecordIO& io);

private:
    void StatisticsRecord(RecordIO& io);
    void DeriveViewDirections();
};

// The smallest record any version writes: rows 1-3, 9, 17 and 18.
inline constexpr std::size_t kWorkSystemMinRecord = 1 + 12 + 12 + 39 * 8 + 4 + 5 * 24;

}  // namespace orvia::model
