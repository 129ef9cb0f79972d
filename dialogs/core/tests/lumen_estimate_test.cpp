/*
 * Runs RunLumenEstimate against a scripted service object and checks the order of the steps, the
 * values they are given and the texts that come back. The steps share one lamp system: the typed
 * value that drives the calculation is stored in it before the first lookup, and the lumen step
 * then works out the other value from it. The scripted service logs its calls and calculates with
 * 25 lux per luminaire, so both the log and the results can be predicted.
 */
#include <gtest/gtest.h>

#include "dialogs/core/lumen_estimate.h"

namespace orvia::dialogs {
namespace {

// Records the calls; each step answers as scripted.
class RecordingEstimate : public LumenEstimateServices {
public:
    bool GetSystemLuminaire(model::CLampSystem&) override { return Step("luminaire", luminaireOk); }
    bool GetSystemLamp(model::CLampSystem&) override { return Step("lamp", true); }
    bool CalcMaintenanceFactor(model::CRoom&, model::CLampSystem&) override { return Step("maintenance", true); }
    bool CalcLumenMethod(model::CLampSystem& s, const model::CRoom&, int mode) override {
        // Logged before the branches below change the system, so the entry shows what the
        // calculation was given, not what it returned.
        calls.push_back("lumen" + std::to_string(mode) + " N=" + std::to_string(s.LuminaireCount) +
                        " Em=" + std::to_string(static_cast<int>(s.RequiredIlluminance)));
        if (mode == 0) s.RequiredIlluminance = 25.0 * s.LuminaireCount;
        if (mode == 1) {
            // 312 / 25 is 12.48, cut to 12, and plus one gives 13 luminaires and 325 lux. An exact
            // multiple also gains one: 300 would give 13.
            s.LuminaireCount = static_cast<int>(s.RequiredIlluminance / 25) + 1;
            s.RequiredIlluminance = 25.0 * s.LuminaireCount;
        }
        return true;
    }
    bool CalcLuminanceLimitGlare(model::CRoom, model::CLampSystem&) override { return Step("glare", true); }

    bool Step(const std::string& name, bool ok) {
        calls.push_back(name);
        return ok;
    }
    bool luminaireOk = true;
    std::vector<std::string> calls;
};

TEST(LumenEstimate, ButtonsAndTypingComputeTheOtherValue) {
    struct Case {
        EstimateTrigger trigger;
        const char* lumenCall;
        // nullopt expects that edit to be left alone; for the typed triggers it is the edit being
        // typed in.
        std::optional<std::string> n, em;
    };
    // The log shows that just the driving text reaches the system: with the count given, Em is 300
    // and not the typed 312; with the illuminance given, N is 1 and not the typed 12.
    const Case cases[] = {
        {EstimateTrigger::EmButton, "lumen0 N=12 Em=300", "12", "300.0"},
        {EstimateTrigger::CountTyped, "lumen0 N=12 Em=300", std::nullopt, "300.0"},
        // Em is read as whole lux: "312,7" counts as 312.
        {EstimateTrigger::CountButton, "lumen1 N=1 Em=312", "13", "325.0"},
        {EstimateTrigger::EmTyped, "lumen1 N=1 Em=312", "13", std::nullopt},
    };
    for (const Case& c : cases) {
        RecordingEstimate services;
        model::CRoom room;
        model::CLampSystem system;
        const EstimateOutput out =
            RunLumenEstimate(services, room, system, c.trigger, {"12", "312,7", "2800", true});
        EXPECT_TRUE(out.computed);
        EXPECT_EQ(services.calls,
                  (std::vector<std::string>{"luminaire", "lamp", "maintenance", c.lumenCall, "glare"}));
        EXPECT_EQ(out.countText, c.n) << c.lumenCall;
        EXPECT_EQ(out.emText, c.em) << c.lumenCall;
        EXPECT_DOUBLE_EQ(system.Origin.z, 2.8);
        EXPECT_DOUBLE_EQ(system.MountingHeight, 2.8);
    }
}

TEST(LumenEstimate, AFailedStepLeavesBothEdits) {
    RecordingEstimate services;
    services.luminaireOk = false;
    model::CRoom room;
    model::CLampSystem system;
    const EstimateOutput out = RunLumenEstimate(services, room, system, EstimateTrigger::EmButton, {"25", "", "3", false});
    EXPECT_FALSE(out.computed);
    EXPECT_FALSE(out.countText || out.emText);
    // The log ends at the failed lookup, so no later step ran without a luminaire.
    EXPECT_EQ(services.calls, std::vector<std::string>{"luminaire"});
    EXPECT_EQ(system.LuminaireCount, 25);  // the input was taken before the lookup
}

}  // namespace
}  // namespace orvia::dialogs
