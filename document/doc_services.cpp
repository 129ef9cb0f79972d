// Small services of the document that the view, the editors, the report
// and the project commands share.
#include <algorithm>
#include <cmath>

#include "calc/not_computed.h"
#include "document/document.h"
#include "model/quantity_codes.h"
#include "platform/format.h"

namespace orvia::document {
namespace {

namespace quantity = model::quantity;

// The area's result for its quantity: the largest value for the glare
// ratings (higher is worse), the mean otherwise; the smallest value when
// minimum is set.
double AreaResult(const CWorkSystem& area, bool minimum) {
    const int code = area.QuantityCode;
    if (code == quantity::kGR) return minimum ? area.GRMin : area.GRMax;
    const std::size_t slot = quantity::StatisticsSlot(code);
    double value =
        minimum ? area.MinValues[slot] : (code == quantity::kUGR ? area.MaxValues[slot] : area.MeanValues[slot]);
    // Luminance of a diffusely reflecting surface from its illuminance.
    if (quantity::IsDiffuseLuminance(code)) value *= area.Reflectance * quantity::kOneOverPi;
    return value;
}

}  // namespace

CVector COrviaDoc::GetAxisAimPoint(const COneLampSystem& luminaire) {
    const CVector& p = luminaire.Position;
    const CVector& a = luminaire.OpticalAxis;
    if (std::abs(a.z) > 0.001) return {p.x - a.x * p.z / a.z, p.y - a.y * p.z / a.z, 0};
    return a;
}

std::string COrviaDoc::FormatLength(double metres) const {
    if (Settings.Unitmm == 1) return Format("%1.0lf", metres * 1000);
    return Format("%1.3lf", metres);
}

std::string COrviaDoc::GetDatabaseName(int manufacturer) const {
    const std::size_t n = std::min(ManufacturerNumbers.size(), ManufacturerNames.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (static_cast<long>(StrToDouble(ManufacturerNumbers[i])) == manufacturer) {
            return ManufacturerNames[i];
        }
    }
    return Format("%ld", static_cast<long>(manufacturer));
}

std::string COrviaDoc::FormatNumberAuto(double value) {
    if (!(value >= 2)) return Format("%1.2lf", value);  // also not a number
    if (value >= 20) return Format("%1.0lf", value);
    return Format("%1.1lf", value);
}

std::string COrviaDoc::FormatResultValue(const CWorkSystem& area) {
    const double value = AreaResult(area, false);
    // A glare rating that could not be computed is no value, least of all a pass.
    if ((area.QuantityCode == quantity::kUGR || area.QuantityCode == quantity::kGR) && calc::IsNotComputed(value))
        return "–";
    return FormatNumberAuto(value);
}

double COrviaDoc::GetResultValue(const CWorkSystem& area) { return AreaResult(area, true); }

void COrviaDoc::PushUndo(const CRoom& room) {
    if (UndoStack.size() >= kMaxUndoSnapshots) {
        UndoStack.erase(UndoStack.begin(),
                        UndoStack.begin() + static_cast<std::ptrdiff_t>(UndoStack.size() -
                                                                        kMaxUndoSnapshots + 1));
    }
    UndoStack.push_back(CUndoData{room.LampSystems});
    UndoIndex = static_cast<int>(UndoStack.size() - 1);
}

bool COrviaDoc::PopUndo(CRoom& room) {
    if (UndoStack.empty()) return false;
    room.LampSystems = std::move(UndoStack.back().LampSystems);
    UndoStack.pop_back();
    UndoIndex = std::max(0, static_cast<int>(UndoStack.size()) - 1);
    return true;
}

void COrviaDoc::DropUnchangedUndo(const CRoom& room) {
    if (UndoStack.empty() || UndoStack.back().LampSystems != room.LampSystems) return;
    UndoStack.pop_back();
    UndoIndex = std::max(0, static_cast<int>(UndoStack.size()) - 1);
}

void COrviaDoc::SortRoomsByNumber() {
    // Equal numbers keep their order; a number that is not a number counts as 0.
    std::stable_sort(Rooms().begin(), Rooms().end(), [](const CRoom& a, const CRoom& b) {
        return StrToDouble(a.RoomNumber) < StrToDouble(b.RoomNumber);
    });
}

}  // namespace orvia::document
