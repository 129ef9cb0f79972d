// gtest main for every test binary: a lookup of a string id that the
// string table lacks fails the running test instead of showing "#id".
#include <gtest/gtest.h>

#include "platform/string_table.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    orvia::SetMissingStringHandler([](int id) {
        ADD_FAILURE() << "string table has no text with id " << id;
    });
    return RUN_ALL_TESTS();
}
