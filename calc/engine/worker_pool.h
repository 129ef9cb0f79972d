#pragma once
// Threads that compute the points of one grid at a time. Every point is
// computed by one thread from start to end, so its result does not depend
// on how many threads there are. The calling thread meanwhile keeps the
// user interface alive: it polls (events, stop button, progress) while the
// workers run, and only it ever touches the host.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace orvia::calc {

enum class StepResult { Done, Stopped, Failed };

class WorkerPool {
public:
    // threads <= 0: one per hardware thread.
    explicit WorkerPool(int threads = 0);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Threads() const { return static_cast<int>(threads_.size()); }

    // Runs body(i) for every i in [0, count). body returns false on a
    // failure, which stops the remaining points. The calling thread calls
    // poll() at once and then about every 20 ms until the points are done;
    // poll() returning true stops the run (the points under way finish).
    // Stopped wins over Done when the stop came before the last point.
    StepResult Run(int count, const std::function<bool(int)>& body, const std::function<bool()>& poll);

    // Raised while a run is being stopped; long loops inside a point may
    // test it to end sooner.
    const std::atomic<bool>& StopFlag() const { return stop_; }

private:
    void WorkerLoop();

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::uint64_t generation_ = 0;
    bool quit_ = false;
    int busyWorkers_ = 0;
    int count_ = 0;
    const std::function<bool(int)>* body_ = nullptr;
    std::atomic<int> next_{0};
    std::atomic<bool> stop_{false};
    std::atomic<bool> failed_{false};
};

}  // namespace orvia::calc
