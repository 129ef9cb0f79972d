// The layout tools' rater: the program's direct calculation on a task area,
// checked against the inverse-square law, and its refusal of a luminaire
// that does not load.
#include <gtest/gtest.h>

#include <cmath>

#include "app/core/layout_rating.h"
#include "app/core/tests/project_fixture.h"
#include "calc/engine/tests/synthetic_luminaires.h"

namespace orvia::shell::test {
namespace {

class LayoutRating : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        model::CRoom& room = Room();
        room.Length = room.Width = 4;
        room.Height = 3;
        model::CLampSystem system = calc::test::DownlightSystem({{2, 2, 3}}, 7);
        system.LuminaireDatabase = 1;
        system.LampDatabase = 1;
        system.Name = "Svítidla";
        room.LampSystems = {system};
        // Two floor points: under the luminaire and 1 m aside.
        room.WorkSystems = {calc::test::HorizontalArea({2, 2, 0}, 2, 1, 1)};
        tree.Rebuild(doc->Rooms());
    }
};

TEST_F(LayoutRating, RatesTheDirectIlluminanceOfTheTaskArea) {
    loader.luminaires[{1, 7}] = calc::test::Isotropic(1000);  // 1000 cd/klm
    loader.lamps[{1, 7}] = calc::test::Lamp(1000);            // 1000 lm: 1000 cd
    DirectRater rater;
    ASSERT_TRUE(MakeDirectRater(*doc, LayoutTarget{0, 0, 0}, 2, rater));
    const shell::LayoutRating r = rater.rate(Room(), 0);
    ASSERT_FALSE(r.stopped);
    const double below = 1000.0 / 9;                    // I / h²
    const double aside = 1000.0 * 3 / std::pow(10, 1.5);  // I cos / d², d² = 10
    EXPECT_NEAR(r.minimum, aside, aside * 1e-3);
    EXPECT_NEAR(r.mean, (below + aside) / 2, below * 1e-3);
}

TEST_F(LayoutRating, ALuminaireThatDoesNotLoadIsNamed) {
    DirectRater rater;
    const Status made = MakeDirectRater(*doc, LayoutTarget{0, 0, 0}, 1, rater);
    ASSERT_FALSE(made);
    EXPECT_EQ(made.Message(), "Svítidlo soustavy Svítidla nelze načíst.");
    EXPECT_FALSE(rater.rate);
}

}  // namespace
}  // namespace orvia::shell::test
