/*
 * Applies two independent tests to a task area: one by its quantity kind and the drawing mode, the
 * other by the lighting mode. Neither calls the other, so a caller that needs both must combine
 * them.
 */
#include "view/core/area_filter.h"

#include "view/core/quantity.h"

namespace orvia::view {

bool IsObjectVisible(int drawingMode, const model::CViewSettings& s, const model::CWorkSystem& area) {
    const QuantityKind kind = KindOf(area.QuantityCode);
    switch (drawingMode) {
        case kDrawScreen:
            switch (kind) {
                case QuantityKind::UGR: return s.ShowUGR == 1;
                case QuantityKind::RoadLuminance: return s.ShowRoadLuminance == 1;
                case QuantityKind::GR: return s.ShowGR == 1;
                case QuantityKind::Illuminance: return s.ShowE == 1;
            }
            return false;
        case kDrawReportIlluminance: return kind == QuantityKind::Illuminance;
        case kDrawReportUGR: return kind == QuantityKind::UGR;
        case kDrawReportRoad: return kind == QuantityKind::RoadLuminance;
        case kDrawReportGR: return kind == QuantityKind::GR;
        // A drawing mode outside 1 to 5 hides nothing.
        default: return true;
    }
}

bool AreaInMode(const model::CRoom& room, const model::CWorkSystem& area, int m) {
    // An empty mode list also lands here, where area.Mode and m play no part.
    if (room.Modes.size() <= 1) return area.Excluded != 1;
    return area.Mode == m;
}

}  // namespace orvia::view
