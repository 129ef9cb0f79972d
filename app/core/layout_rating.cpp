/*
 * Prepares a function that calculates the direct component on one work system and returns its
 * minimum and mean. Luminaires, lamp flux and worker pool are set up once and shared by all later
 * calls, while geometry is read from the room passed to each call. A caller may therefore move
 * luminaires between calls, but the lamp systems must keep their number and order, because the
 * photometry is matched to them by index.
 */
#include "app/core/layout_rating.h"

#include <memory>

#include "calc/engine/direct_component.h"
#include "calc/engine/statistics.h"
#include "document/calc_adapter.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::shell {

namespace {

// What the rater keeps between layouts: its own copies of the luminaires
// (the document's cache may move them), the photometry and the workers.
struct RaterState {
    // Held by pointer so that each copy keeps its address while the vector grows; the photometry
    // table points at these objects.
    std::vector<std::unique_ptr<luminaires::CLuminaire>> luminaires;
    calc::PhotometryTable photometry;
    std::unique_ptr<calc::WorkerPool> pool;
    int projectType = 0;
    BusyHost* busy = nullptr;
};

constexpr int kIlluminanceSlot = 5;

}  // namespace

Status MakeDirectRater(document::COrviaDoc& doc, const LayoutTarget& target, unsigned threads, DirectRater& out) {
    auto& rooms = doc.Rooms();
    if (target.room < 0 || static_cast<std::size_t>(target.room) >= rooms.size()) return Status::Error(kIdsLayoutNoSystem);
    model::CRoom& room = rooms[static_cast<std::size_t>(target.room)];
    auto state = std::make_shared<RaterState>();
    // Every lamp system gets an entry, skipped ones too, so that index s means the same system
    // here and in the room.
    state->photometry.assign(room.LampSystems.size(), calc::SystemPhotometry{});
    document::DocumentCalcServices services(doc);
    for (std::size_t s = 0; s < room.LampSystems.size(); ++s) {
        model::CLampSystem& system = room.LampSystems[s];
        const bool worked = static_cast<int>(s) == target.system;
        // The system being laid out is rated even when it is marked as excluded.
        if (system.Excluded == 1 && !worked) continue;
        const luminaires::CLuminaire* luminaire = services.GetSystemLuminaire(system, 0);
        const luminaires::CLamp* lamp = luminaire ? services.GetSystemLamp(system, 0) : nullptr;
        if (luminaire == nullptr || lamp == nullptr) {
            if (!worked) continue;  // another system that gives no light
            const std::string text = LoadString(kIdsLayoutLuminaire);
            return Status::Error(kIdsLayoutLuminaire, Format(text.c_str(), system.Name.c_str()));
        }
        state->luminaires.push_back(std::make_unique<luminaires::CLuminaire>(*luminaire));
        // Points at the copy just stored, not at the luminaire the service returned.
        state->photometry[s] = {state->luminaires.back().get(),
                                calc::TotalLampFlux(system, *state->luminaires.back(), lamp->Flux)};
        if (worked) {
            out.luminaireLength = luminaire->Length;
            out.luminaireWidth = luminaire->Width;
        }
    }
    state->pool = std::make_unique<calc::WorkerPool>(static_cast<int>(threads));
    state->projectType = doc.Header().ProjectType;
    state->busy = doc.HostServices().busy;
    // The captured shared pointer keeps the state alive for as long as a copy of the function
    // exists. The busy host is held only as a raw pointer and has to outlive it.
    out.rate = [state](model::CRoom& r, int area) {
        LayoutRating rating;
        if (area < 0 || static_cast<std::size_t>(area) >= r.WorkSystems.size()) {
            rating.stopped = true;
            return rating;
        }
        model::CWorkSystem& grid = r.WorkSystems[static_cast<std::size_t>(area)];
        const calc::ObstacleScene obstacles(r);
        BusyHost* busy = state->busy;
        calc::GridStepContext context{&state->photometry, &obstacles, state->pool.get(), [busy] {
                                          if (busy == nullptr) return false;
                                          busy->PumpMessages();
                                          return busy->Aborted();
                                      }};
        calc::ClearGridResults(grid);
        const calc::StepResult result = calc::CalcDirectComponent(r, grid, 0, context);
        // The stop flag is asked once more after a finished calculation, so a late stop also
        // discards the rating.
        if (result != calc::StepResult::Done || (busy != nullptr && busy->Aborted())) {
            rating.stopped = true;
            return rating;
        }
        calc::CalcStatistics(r, state->projectType);
        // These values are read after the statistics call, which has to follow the calculation of
        // the same grid.
        rating.minimum = grid.MinValues[kIlluminanceSlot];
        rating.mean = grid.MeanValues[kIlluminanceSlot];
        return rating;
    };
    return Status::Ok();
}

}  // namespace orvia::shell
