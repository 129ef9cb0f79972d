#include "calc/engine/statistics.h"

#include <algorithm>
#include <array>

#include "calc/not_computed.h"
#include "model/project_file.h"
#include "model/quantity_codes.h"

namespace orvia::calc {

namespace {

constexpr int kMainSlot = 5;
constexpr int kUgrSlot = 12;
constexpr int kRoadLuminanceSlot = 13;
namespace quantity = model::quantity;

// Index ranges of a road room's lane areas: the carriageway area and its
// lanes, for each carriageway that has lanes.
struct Carriageway {
    int area;
    int firstLane;
    int laneCount;
};

std::vector<Carriageway> Carriageways(const model::CRoom& room) {
    std::vector<Carriageway> list;
    if (room.LanesB > 0) list.push_back({0, room.LanesA > 0 ? 2 : 1, room.LanesB});
    if (room.LanesA > 0) {
        list.push_back({room.LanesB > 0 ? 1 : 0, room.LanesB > 0 ? room.LanesB + 2 : 1, room.LanesA});
    }
    return list;
}

bool Exists(const model::CRoom& room, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < room.WorkSystems.size();
}

void FoldLanes(model::CRoom& room) {
    for (const Carriageway& c : Carriageways(room)) {
        if (!Exists(room, c.area)) continue;
        for (int lane = c.firstLane; lane < c.firstLane + c.laneCount; ++lane) {
            if (!Exists(room, lane) || lane == c.area) continue;
            auto& target = room.WorkSystems[static_cast<std::size_t>(c.area)].Points;
            const auto& source = room.WorkSystems[static_cast<std::size_t>(lane)].Points;
            const std::size_t n = std::min(target.size(), source.size());
            for (std::size_t p = 0; p < n; ++p) {
                target[p].RoadLuminance = std::min(target[p].RoadLuminance, source[p].RoadLuminance);
            }
        }
    }
}

// Column of the centre line along which an area's longitudinal uniformity
// is taken: lane i of a carriageway (three points across each lane) has its
// own centre line at column 3 (i - 1) + 1; any other area uses column 1.
int CentreColumn(const model::CRoom& room, bool road, int areaIndex) {
    if (!road) return 1;
    for (const Carriageway& c : Carriageways(room)) {
        if (areaIndex >= c.firstLane && areaIndex < c.firstLane + c.laneCount) {
            return 3 * (areaIndex - c.firstLane) + 1;
        }
    }
    return 1;
}

// A uniformity min / mean, 0 when the mean is too small to divide by.
double Ratio(double minimum, double mean) { return (mean > 0.001 || mean < -0.001) ? minimum / mean : 0; }

// Longitudinal uniformity of a lane: the lowest over the highest luminance
// on its centre line (EN 13201-2/-3), 0 when the line is dark.
double LongitudinalUniformity(const model::CWorkSystem& area, int column) {
    if (area.Count1 <= 0 || column < 0 || column >= area.Count2) return 0;
    double minimum = 1e7;
    double maximum = 0;
    for (int i = 0; i < area.Count1; ++i) {
        const std::size_t k = static_cast<std::size_t>(i) * static_cast<std::size_t>(area.Count2) +
                              static_cast<std::size_t>(column);
        if (k >= area.Points.size()) return 0;
        const double v = area.Points[k].RoadLuminance;
        minimum = std::min(minimum, v);
        maximum = std::max(maximum, v);
    }
    return maximum > 0.001 ? minimum / maximum : 0;
}

// Minimum, maximum and sum of a rating over the points that have one: a
// point whose rating is not computed must not pull the minimum below every
// real value nor the mean toward -1.
struct RatingStatistics {
    double minimum = kNoMinimum, maximum = 0, sum = 0;
    long counted = 0;

    void Add(double rating) {
        if (IsNotComputed(rating)) return;
        minimum = std::min(minimum, rating);
        maximum = std::max(maximum, rating);
        sum += rating;
        ++counted;
    }
    // Writes the three values; all "not computed" when no point had one.
    void Store(double& min, double& mean, double& max) const {
        if (counted == 0) {
            min = mean = max = kNotComputed;
            return;
        }
        min = minimum;
        mean = sum / counted;
        max = maximum;
    }
};

// The larger of two ratings, a computed one winning over "not computed".
double LargerRating(double a, double b) {
    if (IsNotComputed(b)) return a;
    if (IsNotComputed(a)) return b;
    return std::max(a, b);
}

void AreaStatistics(model::CWorkSystem& area, int centreColumn) {
    constexpr int kSlots = 14;
    for (int k = 0; k < kSlots; ++k) {
        area.MinValues[k] = kNoMinimum;
        area.MaxValues[k] = 0;
        area.MeanValues[k] = 0;
    }
    area.GRMin = kNoMinimum;
    area.GRMax = 0;
    area.GRMean = 0;
    std::array<double, model::kStatisticsSlots> sums{};
    RatingStatistics ugr;
    RatingStatistics gr;
    double maintained = 0;
    double initial = 0;
    long counted = 0;
    for (const model::CPointCalc& p : area.Points) {
        if (p.Excluded == 1) continue;
        const double values[kSlots] = {p.EvXPlus, p.EvXMinus, p.EvYPlus,   p.EvYMinus,  p.EhZPlus,
                                       MainValue(area, p), p.Ecyl, p.Ecamera, p.Esph, p.EnPlus,
                                       p.EnMinus, p.AuxValue1, p.UGR, p.RoadLuminance};
        for (int k = 0; k < kSlots; ++k) {
            if (k == kUgrSlot) continue;
            area.MinValues[k] = std::min(area.MinValues[k], values[k]);
            area.MaxValues[k] = std::max(area.MaxValues[k], values[k]);
            sums[k] += values[k];
        }
        ugr.Add(p.UGR);
        gr.Add(p.GR);
        ++counted;
        maintained += p.EnDirect + p.EnReflected;
        initial += p.EnDirectInitial + p.EnReflectedInitial;
    }
    if (counted == 0) return;
    for (int k = 0; k < kSlots; ++k) area.MeanValues[k] = sums[k] / counted;
    ugr.Store(area.MinValues[kUgrSlot], area.MeanValues[kUgrSlot], area.MaxValues[kUgrSlot]);
    gr.Store(area.GRMin, area.GRMean, area.GRMax);
    area.EffectiveMaintenanceFactor = initial > 0.0001 ? maintained / initial : 0;
    area.Uniformity = Ratio(area.MinValues[kMainSlot], area.MeanValues[kMainSlot]);
    if (area.QuantityCode == quantity::kRoadLuminance) {
        area.Uniformity = Ratio(area.MinValues[kRoadLuminanceSlot], area.MeanValues[kRoadLuminanceSlot]);
        area.UniformityLongitudinal = LongitudinalUniformity(area, centreColumn);
    }
}

void CombineCarriageways(model::CRoom& room) {
    for (const Carriageway& c : Carriageways(room)) {
        if (!Exists(room, c.area)) continue;
        model::CWorkSystem& target = room.WorkSystems[static_cast<std::size_t>(c.area)];
        for (int lane = c.firstLane; lane < c.firstLane + c.laneCount; ++lane) {
            if (!Exists(room, lane) || lane == c.area) continue;
            const model::CWorkSystem& l = room.WorkSystems[static_cast<std::size_t>(lane)];
            target.UniformityLongitudinal = std::min(target.UniformityLongitudinal, l.UniformityLongitudinal);
            target.Uniformity = std::min(target.Uniformity, l.Uniformity);
            target.TI = LargerRating(target.TI, l.TI);
        }
    }
}

}  // namespace

double MainValue(const model::CWorkSystem& area, const model::CPointCalc& point) {
    const model::CViewSettings& vs = area.ViewSettings;
    double m = vs.DaylightOnly != 0 ? 0 : point.Eh;
    if (vs.AddDaylight == 1) m += vs.OutdoorIlluminance * point.DaylightFactor * 0.01;
    return m;
}

bool HoldsRoad(const model::CRoom& room, int projectType) {
    if (projectType == model::kProjectRoads || room.LanesB > 0 || room.LanesA > 0) return true;
    return std::any_of(room.WorkSystems.begin(), room.WorkSystems.end(), [](const model::CWorkSystem& a) {
        return a.QuantityCode == quantity::kRoadLuminance;
    });
}

bool CalcStatistics(model::CRoom& room, int projectType, const ThresholdIncrementFn& thresholdIncrement) {
    // A road can stand in a project of any type ("Nová vozovka" is offered
    // in every one): its lanes and TI depend on the room, not the project.
    const bool road = HoldsRoad(room, projectType);
    if (road) FoldLanes(room);
    for (std::size_t a = 0; a < room.WorkSystems.size(); ++a) {
        AreaStatistics(room.WorkSystems[a], CentreColumn(room, road, static_cast<int>(a)));
    }
    bool ok = true;
    for (std::size_t a = 0; a < room.WorkSystems.size(); ++a) {
        model::CWorkSystem& area = room.WorkSystems[a];
        // Whatever an earlier run or the file left is no result of this one.
        area.TI = kNotComputed;
        if (!road || area.CalcTI == 0 || !thresholdIncrement) continue;
        // The increment reads only the room's luminaire systems and writes
        // only the area's own results: it works on the room itself.
        if (!thresholdIncrement(room, area, CentreColumn(room, road, static_cast<int>(a)))) {
            area.TI = kNotComputed;
            ok = false;
        }
    }
    if (road) CombineCarriageways(room);
    return ok;
}

}  // namespace orvia::calc
