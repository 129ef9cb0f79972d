#pragma once
// A FIFO in place of a file, for the tests of readers that must refuse one
// at once instead of waiting for a writer that never comes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace orvia::testing {

class TestFifo {
public:
    explicit TestFifo(std::string path) : path_(std::move(path)) { made_ = ::mkfifo(path_.c_str(), 0600) == 0; }
    ~TestFifo() { ::unlink(path_.c_str()); }
    TestFifo(const TestFifo&) = delete;
    TestFifo& operator=(const TestFifo&) = delete;

    bool Made() const { return made_; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    bool made_ = false;
};

// Runs `use` and says whether it returned before anybody opened the FIFO's
// other end. A reader or writer stuck on the FIFO waits for ever, so the
// wait before the other end is opened only has to outlast a slow start: a
// program started under the sanitizers on a busy two-core machine can take
// seconds, and a bound of one second failed there with nothing wrong.
// After the wait a reader stuck on the FIFO is woken (a writer opens and
// closes it), and so is a writer (a reader opens it and takes what comes),
// so that the test ends either way.
inline bool ReturnsWithoutTheOtherEnd(const std::string& fifo, const std::function<void()>& use) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        use();
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const bool prompt = done;
    const int reader = prompt ? -1 : ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    char sink[4096];
    while (!done) {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        while (reader >= 0 && ::read(reader, sink, sizeof sink) > 0) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    worker.join();
    if (reader >= 0) ::close(reader);
    return prompt;
}

}  // namespace orvia::testing
