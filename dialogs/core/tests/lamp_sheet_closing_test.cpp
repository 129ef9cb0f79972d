#include "dialogs/core/lamp_sheet_closing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orvia::dialogs {
namespace {

using model::CLampSystem;

// Which differences between the systems the sheet opened with and those it
// leaves are the designer's edits.
TEST(LampSheetClosing, OnlyWhatTheDesignerSetsCountsAsAnEdit) {
    std::vector<CLampSystem> opened(2);
    opened[0].Name = "A";
    opened[0].Count1 = 4;
    opened[0].AuxState = -1;
    opened[0].LampRecord = 17;
    opened[1].Name = "B";
    const struct {
        const char* what;
        std::function<void(std::vector<CLampSystem>&)> change;
        bool edited;
    } cases[] = {
        {"nothing", [](auto&) {}, false},
        {"the page confirmed on", [](auto& s) { s[0].AuxState = 1; }, false},
        {"the light source's subgroup read from its record", [](auto& s) { s[0].LampSubgroup = 6; }, false},
        {"the catalogue rows' texts and cache indices",
         [](auto& s) { s[0].LuminaireText = "MŘÍŽKA 600 LED", s[0].LampText = "LED 3500 lm", s[0].LuminaireIndex = 0; },
         false},
        {"a count", [](auto& s) { s[0].Count1 = 5; }, true},
        {"a name", [](auto& s) { s[1].Name = "C"; }, true},
        {"another light source", [](auto& s) { s[0].LampRecord = 18, s[0].LampSubgroup = 6; }, true},
        {"a rotation", [](auto& s) { s[1].Rotation = 45; }, true},
        {"a system more", [](auto& s) { s.emplace_back(); }, true},
        {"a system less", [](auto& s) { s.pop_back(); }, true},
    };
    for (const auto& c : cases) {
        std::vector<CLampSystem> now = opened;
        c.change(now);
        EXPECT_EQ(SystemsEdited(now, opened), c.edited) << c.what;
    }
}

// The camera the designer left is kept; only one that looks nowhere is
// framed, and only after an edit.
TEST(LampSheetClosing, OkFramesOnlyACameraThatLooksNowhereAfterAnEdit) {
    model::CViewSettings kept;
    kept.Eye = {-3.5, -4.25, 7.5};
    kept.Target = {4.5, 2.75, 0.85};
    model::CViewSettings nowhere;
    nowhere.Eye = nowhere.Target = {4, 3, 1.5};
    model::CViewSettings almost = nowhere;
    almost.Target.z += 1e-6;  // a micrometre still gives a direction
    EXPECT_FALSE(ConfirmedSheetFramesCamera(kept, false));
    EXPECT_FALSE(ConfirmedSheetFramesCamera(kept, true));
    EXPECT_FALSE(ConfirmedSheetFramesCamera(nowhere, false));
    EXPECT_TRUE(ConfirmedSheetFramesCamera(nowhere, true));
    EXPECT_FALSE(ConfirmedSheetFramesCamera(almost, true));
}

}  // namespace
}  // namespace orvia::dialogs
