#include "app/core/get_token.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvia::shell {
namespace {

struct Case {
    const char* text;
    int index;
    const char* separator;
    const char* field;
    bool separatorKept;
};

TEST(GetTokenTest, FieldsAndEndSignal) {
    const Case cases[] = {
        {"a;b;;c", 0, ";", "a", true},
        {"a;b;;c", 1, ";", "b", true},
        {"a;b;;c", 2, ";", "", true},   // empty fields count
        {"a;b;;c", 3, ";", "c", true},
        {"a;b;;c", 4, ";", "", false},  // past the last field
        {"a;b", 1, ";", "b", true},
        {"a;b", 2, ";", "", false},
        {"abc", 0, ";", "abc", true},    // no separator: one field
        {"abc", 1, ";", "", false},
        {"", 0, ";", "", true},
        {"a;", 1, ";", "", true},        // a trailing separator ends in an empty field
        {"a  b", 1, "  ", "b", true},    // a longer separator matches as a whole
        {"a b  c", 1, "  ", "c", true},
        {"a;b", 0, "", "", false},       // empty separator: nothing
        {"a;b", -1, ";", "", false},     // negative index: nothing
    };
    for (const Case& c : cases) {
        std::string separator = c.separator;
        EXPECT_EQ(GetToken(c.text, c.index, separator), c.field) << c.text << " [" << c.index << "]";
        EXPECT_EQ(separator, c.separatorKept ? std::string(c.separator) : std::string())
            << c.text << " [" << c.index << "]";
    }
}

TEST(GetTokenTest, CallerLoopEndsOnEmptiedSeparator) {
    std::vector<std::string> fields;
    std::string separator = ";";
    for (int i = 0;; ++i) {
        std::string field = GetToken("x;;y", i, separator);
        if (separator.empty()) break;
        fields.push_back(field);
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"x", "", "y"}));
}

}  // namespace
}  // namespace orvia::shell
