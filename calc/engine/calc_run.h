#pragma once
// The point calculation of one room: checks, room-surface grids, luminaires
// and maintenance factors, then per lighting mode the direct light, the
// reflection passes and the task areas with their evaluations, and last the
// upward flux ratio and the statistics. Every step is written to the log;
// progress and the stop button are served between the steps and, while the
// workers compute a grid, by the calling thread.
//
// A step that fails (its message shown) does not end the run: the next
// steps go on, and the run ends with errors. Only the stop button, or a
// luminaire, light source or maintenance factor that cannot be had, ends it
// early.
//
// The run computes on its own copy of the room and writes each grid's
// results back into `room` when the grid's step ends, so that the view can
// draw the room while it is being computed but never sees half a copy.
#include <cstddef>
#include <string>

#include "calc/calc_services.h"
#include "model/room.h"
#include "platform/host.h"

namespace orvia::calc {

enum class CalcOutcome {
    Busy,       // a run was already going on: nothing done
    Declined,   // the user chose to stop at the element-size question
    Refused,    // a luminaire lies above the room, or the room has no size
    Stopped,    // stop button, or a luminaire could not be loaded: no statistics, no "O.K."
    Completed,  // normal end: results current, document modified
    // Every step was run, but some failed (their messages shown): the other
    // grids have their results and the statistics are taken; the grids of
    // the failed steps keep "not computed" values, the results are not
    // current and the log ends "Výpočet skončil s chybami !".
    CompletedWithErrors,
};

inline constexpr std::size_t kDefaultTransferBudgetBytes = std::size_t{1} << 30;  // 1 GB
inline constexpr std::size_t kDefaultMemoryBudgetBytes = std::size_t{1} << 30;    // 1 GB

struct RunOptions {
    int threads = 0;            // worker threads; 0 = one per hardware thread
    bool restorePanes = true;   // re-enable the editing panes at the end
    // Memory the reflection passes may keep their transfer factors in;
    // the rows beyond it compute their rays as they go (slower, the same
    // results to rounding).
    std::size_t transferBudgetBytes = kDefaultTransferBudgetBytes;
    // Memory the whole run may take: the grids it builds and copies (the
    // room surfaces of every mode, the task areas) must fit, or the run is
    // refused before it starts with the room and the limit named; the
    // transfer factors take at most what the grids leave. The obstacle
    // test takes memory per obstacle system, not per box.
    std::size_t memoryBudgetBytes = kDefaultMemoryBudgetBytes;
};

// What the run's grids take in memory, estimated before they are built:
// the room surfaces of every mode (twice when the run builds them: in the
// document's room and in its working copy) and the copies of the task
// areas and of surfaces kept from an earlier run.
double RunGridBytes(const model::CRoom& room, bool buildsSurfaces);

struct RunReport {
    CalcOutcome outcome = CalcOutcome::Busy;
    int progressRange = 0;     // the step count the progress bar runs to
    int progressPosition = 0;  // where it stood at the end
};

RunReport RunPointCalculation(CalcServices& services, const CalcEvaluations& evaluations, const Host& host,
                              model::CRoom& room, const RunOptions& options = {});

// "Čas výpočtu :hh:mm:ss  - p%": the label of the progress display.
std::string CalculationProgressLabel(int elapsedSeconds, int percent);

}  // namespace orvia::calc
