/*
 * Refreshes per-system values of a room in the document itself, using the lumen estimate of the
 * dialogs, and marks cached luminaires and lamps that the room refers to. RecalculateRoom loads
 * luminaire and lamp before it calculates.
 */
#include "report/core/report_preparation.h"

#include "dialogs/core/document_lumen_estimate.h"

namespace orvia::report {

ReportPreparation::ReportPreparation(document::COrviaDoc& doc, std::string dataFolder)
    : doc_(doc), dataFolder_(std::move(dataFolder)) {}

int ReportPreparation::RecalculateRoom(int roomIndex) {
    if (roomIndex < 0 || roomIndex >= static_cast<int>(doc_.Rooms().size())) return 0;
    dialogs::DocumentLumenEstimate calc(doc_, dataFolder_);
    const auto& header = doc_.Header();
    int skipped = 0;
    const std::size_t count = doc_.Rooms()[static_cast<std::size_t>(roomIndex)].LampSystems.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Looked up by index every time: a message box may let the model change.
        auto& rooms = doc_.Rooms();
        if (static_cast<std::size_t>(roomIndex) >= rooms.size()) break;
        model::CRoom& room = rooms[static_cast<std::size_t>(roomIndex)];
        if (i >= room.LampSystems.size()) break;
        model::CLampSystem& system = room.LampSystems[i];
        if (doc_.GetSystemLuminaire(system, 0) == 0) {
            ++skipped;
            continue;
        }
        // The last argument is 1 until a lamp has once failed to load and 0 from then on, for
        // later rooms of the same preparation too.
        if (doc_.GetSystemLamp(system, warned_ ? 0 : 1) == 0) {
            warned_ = true;
            ++skipped;
            continue;
        }
        // A system without a mounting height is left as it was and does not count as skipped.
        if (system.MountingHeight <= 0.00001) continue;
        // Runs regardless of the print options, whereas the two evaluations after it depend on the
        // header switches.
        calc.CalcMaintenanceFactor(room, system);
        if (header.PrintStream == 1) calc.CalcLumenMethod(system, room, 0);
        if (header.LuminanceLimitMethod == 1) calc.CalcLuminanceLimitGlare(room, system);
    }
    return skipped;
}

void MarkUsedLuminaires(document::COrviaDoc& doc, int roomIndex) {
    // Clearing comes before the index test, so an invalid room leaves everything unmarked.
    for (auto& l : doc.LuminaireCache) l.Used = 0;
    for (auto& l : doc.LampCache) l.Used = 0;
    if (roomIndex < 0 || roomIndex >= static_cast<int>(doc.Rooms().size())) return;
    for (const model::CLampSystem& s : doc.Rooms()[static_cast<std::size_t>(roomIndex)].LampSystems) {
        if (s.LuminaireIndex >= 0 && s.LuminaireIndex < static_cast<int>(doc.LuminaireCache.size()))
            doc.LuminaireCache[static_cast<std::size_t>(s.LuminaireIndex)].Used = 1;
        if (s.LampIndex >= 0 && s.LampIndex < static_cast<int>(doc.LampCache.size()))
            doc.LampCache[static_cast<std::size_t>(s.LampIndex)].Used = 1;
    }
}

}  // namespace orvia::report
