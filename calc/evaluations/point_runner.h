#pragma once
// Runs the per-point work of a grid on worker threads while the calling
// thread keeps the user interface alive: it dispatches the host's events and
// watches the stop flag, which only it may touch. Every point is computed by
// one thread from start to end in a fixed order, so its result does not
// depend on the number of threads.
#include <atomic>
#include <cstddef>
#include <functional>

#include "platform/host.h"

namespace orvia::calc {

enum class RunOutcome { Completed, Stopped, Failed };

// Raised when the run is being stopped; long loops inside a point test it
// (once per luminaire) to end sooner.
using StopSignal = std::atomic<bool>;

// Calls work(i, stop) for every i in [0, count). work returns false on a
// failure, which it records itself; the remaining points are then left out.
// Stopped: the host's stop flag was raised while the points ran (points
// already done keep their results). threads 0 uses every core.
RunOutcome ForEachPoint(std::size_t count, unsigned threads, BusyHost* busy,
                        const std::function<bool(std::size_t, const StopSignal&)>& work);

// Dispatches the host's events, then tells whether the stop flag is up.
bool PumpAndCheckStop(BusyHost* busy);

}  // namespace orvia::calc
