/*
 * Shares out point indices to worker threads through one atomic counter while the calling thread
 * pumps the host and watches for a stop. A failing point, an exception or a user stop raises the
 * same stop signal, which workers test before taking another index. The caller waits for the
 * running count to reach zero, joins the threads and only then reports the outcome.
 */
#include "calc/evaluations/point_runner.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace orvia::calc {
namespace {

constexpr auto kPumpInterval = std::chrono::milliseconds(15);

// The core count may be reported as 0, which becomes one worker. More workers than points would be
// idle: 3 points on 8 cores start 3.
unsigned WorkerCount(std::size_t count, unsigned threads) {
    unsigned n = threads != 0 ? threads : std::thread::hardware_concurrency();
    if (n == 0) n = 1;
    return static_cast<unsigned>(std::min<std::size_t>(n, count));
}

}  // namespace

bool PumpAndCheckStop(BusyHost* busy) {
    if (!busy) return false;
    busy->PumpMessages();
    return busy->Aborted();
}

RunOutcome ForEachPoint(std::size_t count, unsigned threads, BusyHost* busy,
                        const std::function<bool(std::size_t, const StopSignal&)>& work) {
    if (count == 0) return RunOutcome::Completed;

    StopSignal stop{false};
    std::atomic<bool> failed{false};
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    unsigned running = 0;

    // No exception may leave a worker: it would end the program.
    const auto loop = [&] {
        try {
            while (!stop.load(std::memory_order_relaxed)) {
                // The atomic increment gives an index to one worker only; the counter may end
                // above count, which does no harm.
                const std::size_t i = next.fetch_add(1);
                if (i >= count) break;
                if (!work(i, stop)) {
                    failed = true;
                    stop = true;
                }
            }
        } catch (...) {
            failed = true;
            stop = true;
        }
    };

    std::vector<std::thread> pool;
    const unsigned wanted = WorkerCount(count, threads);
    for (unsigned k = 0; k < wanted; ++k) {
        // Held until the thread is counted: a worker that finishes at once must wait for this
        // lock, otherwise it could decrement the unsigned count below zero. A failed start leaves
        // the count unchanged.
        std::lock_guard lock(mutex);
        try {
            pool.emplace_back([&] {
                loop();
                std::lock_guard done(mutex);
                --running;
                finished.notify_all();
            });
            ++running;
        } catch (...) {
            break;  // fewer threads than asked for; the others do the work
        }
    }

    bool userStop = false;
    if (pool.empty()) {
        // No thread could be started: compute here, pumping between points.
        while (!stop && next.load() < count) {
            const std::size_t i = next.fetch_add(1);
            bool ok = false;
            try {
                ok = work(i, stop);
            } catch (...) {
            }
            if (!ok) {
                failed = true;
                stop = true;
            }
            if (PumpAndCheckStop(busy)) {
                userStop = true;
                stop = true;
            }
        }
    } else {
        // Pumped once at the start as well: workers that finish before this
        // thread first waits would otherwise leave a stop request unseen.
        if (PumpAndCheckStop(busy)) {
            userStop = true;
            stop = true;
        }
        std::unique_lock lock(mutex);
        while (running > 0) {
            // The timeout keeps the interface responsive during long points, and a spurious
            // wake-up is harmless because the loop tests the count again. The lock is released
            // while pumping so that finishing workers are not held up.
            finished.wait_for(lock, kPumpInterval);
            lock.unlock();
            if (PumpAndCheckStop(busy)) {
                userStop = true;
                stop = true;
            }
            lock.lock();
        }
        lock.unlock();
        // A zero count means the work is over, but destroying a thread that was not joined would
        // end the program.
        for (auto& t : pool) t.join();
    }

    // A failure takes precedence over a stop request made in the same run.
    if (failed) return RunOutcome::Failed;
    return userStop ? RunOutcome::Stopped : RunOutcome::Completed;
}

}  // namespace orvia::calc
