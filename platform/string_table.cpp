// The string table: every text the programs quote by number.
//
// The texts live in platform/strings/<subsystem>.inc, one entry a line:
//     {61711, "O.K."},
// (UTF-8, C++ string-literal escapes). To add a subsystem's texts, create
// its .inc file there and add one #include line for it to kEntries below,
// keeping the list in alphabetical order. An id may appear only once in
// the whole table; the string table tests fail on a duplicate.
#include "platform/string_table.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

namespace orvia {
namespace {

constexpr StringEntry kEntries[] = {
#include "platform/strings/cad.inc"
#include "platform/strings/calc.inc"
#include "platform/strings/calc_engine.inc"
#include "platform/strings/calc_eval.inc"
#include "platform/strings/commands.inc"
#include "platform/strings/common.inc"
#include "platform/strings/dbui.inc"
#include "platform/strings/dialogs.inc"
#include "platform/strings/generators.inc"
#include "platform/strings/import.inc"
#include "platform/strings/document.inc"
#include "platform/strings/luminaires.inc"
#include "platform/strings/model.inc"
#include "platform/strings/report.inc"
#include "platform/strings/shell.inc"
#include "platform/strings/room_sheets.inc"
#include "platform/strings/small_dialogs.inc"
#include "platform/strings/view.inc"
};

// Sorted once, at the first lookup, so that the .inc files can keep the
// order that reads best.
const std::vector<StringEntry>& SortedEntries() {
    static const std::vector<StringEntry> sorted = [] {
        std::vector<StringEntry> v(std::begin(kEntries), std::end(kEntries));
        std::stable_sort(v.begin(), v.end(),
                         [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; });
        return v;
    }();
    return sorted;
}

const StringEntry* Find(int id) {
    const auto& entries = SortedEntries();
    auto it = std::lower_bound(entries.begin(), entries.end(), id,
                               [](const StringEntry& e, int key) { return e.id < key; });
    return (it != entries.end() && it->id == id) ? &*it : nullptr;
}

struct MissingHandler {
    std::mutex mutex;
    std::function<void(int)> handler;
};

MissingHandler& Missing() {
    static MissingHandler instance;
    return instance;
}

void ReportMissing(int id) {
    std::function<void(int)> handler;
    {
        std::lock_guard lock(Missing().mutex);
        handler = Missing().handler;
    }
    // Called outside the lock: a handler may well look up another string.
    if (handler) handler(id);
}

}  // namespace

std::string LoadString(int id) {
    if (const StringEntry* entry = Find(id)) return entry->text;
    ReportMissing(id);
    return "#" + std::to_string(id);
}

bool HasString(int id) { return Find(id) != nullptr; }

void SetMissingStringHandler(std::function<void(int)> handler) {
    ExchangeMissingStringHandler(std::move(handler));
}

std::function<void(int)> ExchangeMissingStringHandler(std::function<void(int)> handler) {
    std::lock_guard lock(Missing().mutex);
    std::swap(Missing().handler, handler);
    return handler;
}

std::span<const StringEntry> AllStrings() { return SortedEntries(); }

}  // namespace orvia
