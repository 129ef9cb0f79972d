#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/core/edit_steps.h"

namespace orvia::dialogs {
namespace {

// One event of a page: typing in a field (its id), the start ('(') or end
// (')') of a command, or an undo ('u').
struct Event {
    char kind;  // 't', '(', ')', 'u'
    int field = 0;
};

// The events that begin a new step, by position.
std::vector<int> NewSteps(const std::vector<Event>& events) {
    EditSteps steps;
    std::vector<int> fresh;
    for (int i = 0; i < static_cast<int>(events.size()); ++i) {
        const Event& e = events[static_cast<std::size_t>(i)];
        bool begins = false;
        if (e.kind == 't') {
            begins = steps.Begin(e.field);
            steps.End(e.field);
        }
        if (e.kind == '(') begins = steps.Begin(-1);
        if (e.kind == ')') steps.End(-1);
        if (e.kind == 'u') steps.Reset();
        if (begins) fresh.push_back(i);
    }
    return fresh;
}

TEST(EditSteps, OneStepPerUserActionTakenBeforeIt) {
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::vector<int> fresh;
    };
    const Case cases[] = {
        {"keystrokes in one field are one step", {{'t', 1}, {'t', 1}, {'t', 1}}, {0}},
        {"another field begins another", {{'t', 1}, {'t', 2}, {'t', 1}}, {0, 1, 2}},
        {"a command after typing joins it; the next typing is new",
         {{'t', 7}, {'('}, {')'}, {'t', 7}, {'('}, {')'}},
         {0, 3}},
        {"a command alone is a step; its own writes into fields are not",
         {{'('}, {'t', 1}, {'t', 2}, {')'}, {'('}, {')'}},
         {0, 4}},
        {"a command running another is one step", {{'('}, {'('}, {')'}, {'t', 3}, {')'}, {'t', 3}}, {0, 5}},
        {"after an undo the same field begins anew", {{'t', 1}, {'u'}, {'t', 1}}, {0, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(NewSteps(c.events), c.fresh) << c.what;
}

}  // namespace
}  // namespace orvia::dialogs
