#pragma once
// The program's string table: the Czech texts that the program quotes by
// number. The texts live in platform/strings/*.inc, one file per subsystem.
#include <functional>
#include <span>
#include <string>
#include <utility>

namespace orvia {

// Text of a string id (UTF-8). A missing id calls the missing-string
// handler and returns "#<id>".
std::string LoadString(int id);
bool HasString(int id);

// Called with the id of every lookup that misses. Tests install a handler
// that fails the running test; the programs log it.
void SetMissingStringHandler(std::function<void(int)> handler);

// Installs a handler and returns the one it replaces.
std::function<void(int)> ExchangeMissingStringHandler(std::function<void(int)> handler);

// Installs a handler for its own lifetime, then puts the previous one back;
// for a test that expects a lookup to miss.
class ScopedMissingStringHandler {
public:
    explicit ScopedMissingStringHandler(std::function<void(int)> handler)
        : previous_(ExchangeMissingStringHandler(std::move(handler))) {}
    ~ScopedMissingStringHandler() { ExchangeMissingStringHandler(std::move(previous_)); }
    ScopedMissingStringHandler(const ScopedMissingStringHandler&) = delete;
    ScopedMissingStringHandler& operator=(const ScopedMissingStringHandler&) = delete;

private:
    std::function<void(int)> previous_;
};

// One entry of the table.
struct StringEntry {
    int id;
    const char* text;
};

// Every entry, sorted by id; lets the tests check the table as a whole
// (for instance that no id appears twice).
std::span<const StringEntry> AllStrings();

}  // namespace orvia
