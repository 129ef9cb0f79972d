// gtest main for every test binary: a lookup of a string id that the
// string table lacks fails the running test instead of showing "#id".
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gui_environment.h"
#include "platform/string_table.h"

namespace {

// The exit status ctest counts as a skip (SKIP_RETURN_CODE of the tests).
constexpr int kSkipped = 77;

// Takes "--orvia-gui", with which ctest starts the GUI test binaries, out
// of the arguments; true when it was there.
bool TakeGuiFlag(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--orvia-gui") != 0) continue;
        for (int k = i; k + 1 < argc; ++k) argv[k] = argv[k + 1];
        --argc;
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Without a display a GUI binary would skip every case and pass: ctest
    // must see it as skipped on a workstation and as failed in CI, where
    // the tests run under a virtual display.
    if (TakeGuiFlag(argc, argv) && !orvia::HasUsableDisplay()) {
        const bool ci = std::getenv("CI") != nullptr;
        std::fprintf(stderr, "%s: no display; GUI tests %s (run them under xvfb-run -a)\n", argv[0],
                     ci ? "cannot run in CI" : "skipped");
        return ci ? 1 : kSkipped;
    }
    ::testing::InitGoogleTest(&argc, argv);
    orvia::SetMissingStringHandler([](int id) {
        ADD_FAILURE() << "string table has no text with id " << id;
    });
    const int status = RUN_ALL_TESTS();
    // A binary whose every case skipped (missing data, no tool) is a skip.
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    if (status == 0 && run.skipped_test_count() > 0 && run.successful_test_count() == 0) return kSkipped;
    return status;
}
