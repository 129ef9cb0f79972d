/*
 * Holds the process's one pair of window and automation services, built on first use with
 * implementations that find nothing and replaced later as a pair.
 */
#include "cad/cad_platform.h"

#include <thread>

namespace orvia::cad {
namespace {

struct Platform {
    std::shared_ptr<WindowSystem> windows = std::make_shared<NoWindowSystem>();
    std::shared_ptr<Automation> automation = std::make_shared<NoAutomation>();
};

Platform& Slot() {
    static Platform platform;
    return platform;
}

}  // namespace

void NoWindowSystem::Sleep(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

// Steady clock with no fixed epoch, so only the difference of two readings means anything.
std::chrono::milliseconds NoWindowSystem::Now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

WindowSystem& CurrentWindowSystem() { return *Slot().windows; }
Automation& CurrentAutomation() { return *Slot().automation; }

// A null argument puts the empty service back, so the accessors can dereference without a check. A
// reference taken earlier stays valid only while something else still owns the replaced object.
void SetCadPlatform(std::shared_ptr<WindowSystem> windows, std::shared_ptr<Automation> automation) {
    Slot().windows = windows ? std::move(windows) : std::make_shared<NoWindowSystem>();
    Slot().automation = automation ? std::move(automation) : std::make_shared<NoAutomation>();
}

}  // namespace orvia::cad
