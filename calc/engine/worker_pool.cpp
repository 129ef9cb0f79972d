/*
 * Runs one batch of numbered points at a time on threads that live as long as the pool. Run
 * publishes the batch under the mutex and raises the generation; each worker that sees a new
 * generation draws indices from a shared atomic counter until they run out or the stop flag is up.
 * Run returns only after every worker has checked out, so the batch state serves one Run call at a
 * time.
 */
#include "calc/engine/worker_pool.h"

#include <chrono>

namespace orvia::calc {

WorkerPool::WorkerPool(int threads) {
    if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
    if (threads <= 0) threads = 1;
    threads_.reserve(static_cast<std::size_t>(threads));
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { WorkerLoop(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void WorkerPool::WorkerLoop() {
    std::uint64_t seen = 0;
    for (;;) {
        const std::function<bool(int)>* body = nullptr;
        int count = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
            if (quit_) return;
            seen = generation_;
            body = body_;
            count = count_;
        }
        for (;;) {
            if (stop_.load(std::memory_order_relaxed)) break;
            const int i = next_.fetch_add(1, std::memory_order_relaxed);
            if (i >= count) break;
            bool ok = false;
            // An exception leaving a thread function would end the whole program, so it counts as
            // a failed point instead.
            try {
                ok = (*body)(i);
            } catch (...) {
                ok = false;
            }
            if (!ok) {
                failed_.store(true);
                stop_.store(true);
            }
        }
        {
            std::lock_guard lock(mutex_);
            --busyWorkers_;
        }
        idle_.notify_all();
    }
}

StepResult WorkerPool::Run(int count, const std::function<bool(int)>& body, const std::function<bool()>& poll) {
    // Cleared before the first poll, so that a stop or failure of the previous run does not end
    // this one.
    stop_.store(false);
    failed_.store(false);
    if (poll && poll()) return StepResult::Stopped;
    if (count <= 0) return StepResult::Done;
    {
        std::lock_guard lock(mutex_);
        body_ = &body;
        count_ = count;
        next_.store(0);
        // Counts all threads, even when there are fewer points: each must wake and check out
        // before body, which belongs to the caller, may go away.
        busyWorkers_ = static_cast<int>(threads_.size());
        ++generation_;
    }
    wake_.notify_all();
    bool stopRequested = false;
    {
        std::unique_lock lock(mutex_);
        while (busyWorkers_ > 0) {
            idle_.wait_for(lock, std::chrono::milliseconds(20));
            if (busyWorkers_ == 0) break;
            // poll runs unlocked, so that workers can check out meanwhile.
            lock.unlock();
            if (!stopRequested && poll && poll()) {
                stopRequested = true;
                stop_.store(true);
            }
            lock.lock();
        }
        body_ = nullptr;
    }
    if (failed_.load()) return StepResult::Failed;
    // Once next_ has reached count, every point was handed out and finished, so a late stop still
    // gives Done.
    if (stopRequested && next_.load() < count) return StepResult::Stopped;
    // A stop pressed during the last points still ends the run: the driver
    // reads the stop flag after every step.
    return StepResult::Done;
}

}  // namespace orvia::calc
