/*
 * Checks how the document copies lamp systems by shift and by mirror, comparing the geometry of
 * the copies. The round-trip tests build a source with Sample, copy it twice so that the second
 * copy undoes the first, and compare through ExpectSameGeometry, which holds positions to a tight
 * tolerance and directions to a looser one. The other tests pin absolute results, since a mirror
 * that did nothing would pass a round trip too. Luminaires 7 and 8, set up with different Symmetry
 * values, matter because the rotation after a Y mirror depends on that value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "document/tests/doc_fixture.h"

namespace orvia::document::test {
namespace {

using model::AimingAngles;
using model::AnglesFromAxes;
using model::AxesFromAngles;
using model::UnitVector;

class Transforms : public DocFixture {
protected:
    void SetUp() override {
        DocFixture::SetUp();
        loader.AddLuminaire(1, 7).Symmetry = 3;
        loader.AddLuminaire(1, 8).Symmetry = 0;
    }

    // Sets both axes from one triple of angles in degrees, so that the C0 axis fits the optical
    // axis.
    static void Aim(CVector& axis, CVector& c0, double tilt, double heading, double rotation) {
        const auto axes = AxesFromAngles(tilt, heading, rotation);
        axis = axes.OpticalAxis;
        c0 = axes.C0Axis;
    }

    // A system with a spacing in both directions, aimed tilted, and single
    // luminaires aimed straight down and tilted.
    static CLampSystem Sample(int record) {
        CLampSystem s = SystemWith(record, 3);
        s.Origin = {1.5, 2.0, 2.8};
        s.Spacing1 = {2, 0.5, 0};
        s.Spacing2 = {-0.25, 3, 0.1};
        Aim(s.OpticalAxis, s.C0Axis, 20, 30, 75);
        s.Luminaires.resize(3);
        s.Luminaires[0].Position = {1, 1, 2.8};
        // At tilt 0 heading and rotation both turn about the vertical and cannot be told apart;
        // the two tilted luminaires below cover the case where they differ.
        Aim(s.Luminaires[0].OpticalAxis, s.Luminaires[0].C0Axis, 0, 0, 40);
        s.Luminaires[1].Position = {4, 2, 3};
        Aim(s.Luminaires[1].OpticalAxis, s.Luminaires[1].C0Axis, 35, 200, 250);
        s.Luminaires[2].Position = {6, 5, 2.5};
        Aim(s.Luminaires[2].OpticalAxis, s.Luminaires[2].C0Axis, 60, 0, 90);
        return s;
    }

    static void ExpectNear(const CVector& a, const CVector& b, double eps = 1e-9) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }
    // Lengths drop out through UnitVector. A full turn with that pi falls short by 2 * 0.00000065
    // = 1.3e-6 radians, so two mirrors stay well under 1e-5 but could miss the 1e-9 used for
    // positions.
    static void ExpectSameDirection(const CVector& a, const CVector& b) {
        // 360 degrees with pi = 3.141592 is not a full turn: each mirror
        // may turn a direction by about 1e-6 radians.
        ExpectNear(UnitVector(a), UnitVector(b), 1e-5);
    }

    static void ExpectSameGeometry(const CLampSystem& a, const CLampSystem& b) {
        ExpectNear(a.Origin, b.Origin);
        ExpectNear(a.Spacing1, b.Spacing1);
        ExpectNear(a.Spacing2, b.Spacing2);
        ExpectSameDirection(a.OpticalAxis, b.OpticalAxis);
        ExpectSameDirection(a.C0Axis, b.C0Axis);
        // A failed ASSERT leaves only this helper, not the calling test; it keeps the loop from
        // indexing past the end of a shorter list.
        ASSERT_EQ(a.Luminaires.size(), b.Luminaires.size());
        for (std::size_t i = 0; i < a.Luminaires.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectNear(a.Luminaires[i].Position, b.Luminaires[i].Position);
            ExpectSameDirection(a.Luminaires[i].OpticalAxis, b.Luminaires[i].OpticalAxis);
            ExpectSameDirection(a.Luminaires[i].C0Axis, b.Luminaires[i].C0Axis);
        }
    }
};

using Copy = CLampSystem (COrviaDoc::*)(CLampSystem, CVector, int);

TEST_F(Transforms, EachMirrorTwiceIsTheIdentity) {
    const CVector shift(10, 6, 0);
    for (int record : {7, 8}) {
        // The first pair spells out its type so that the braced pairs after it take the same one.
        for (auto [copy, kind] : {std::pair<Copy, int>{&COrviaDoc::CopySystemsMirrorX, 0},
                                  {&COrviaDoc::CopySystemsMirrorY, 1},
                                  {&COrviaDoc::CopySystemsMirrored, 2}}) {
            SCOPED_TRACE(::testing::Message() << "luminaire " << record << ", kind " << kind);
            const CLampSystem source = Sample(record);
            const CLampSystem once = (doc.get()->*copy)(source, shift, kind);
            // The shift has to be the same both times, as it places the mirror. For the Y mirror,
            // x = 1 goes to 2 * 10 - 1 = 19 and back to 2 * 10 - 19 = 1.
            const CLampSystem twice = (doc.get()->*copy)(once, shift, kind);
            ExpectSameGeometry(twice, source);
            EXPECT_EQ(twice.Name, source.Name);
            EXPECT_EQ(twice.Luminaires[1].ModeFactors, source.Luminaires[1].ModeFactors);
        }
    }
}

TEST_F(Transforms, ShiftThenShiftBackIsTheIdentity) {
    const CLampSystem source = Sample(7);
    const CVector shift(1.25, -3.5, 0.4);
    const CLampSystem moved = doc->CopySystemsShifted(source, shift, 3);
    // 6 + 1.25, 5 - 3.5 and 2.5 + 0.4. This catches a wrong sign, which the way back would cancel.
    ExpectNear(moved.Luminaires[2].Position, CVector(7.25, 1.5, 2.9));
    EXPECT_EQ(moved.OpticalAxis, source.OpticalAxis);
    EXPECT_EQ(moved.Spacing2, source.Spacing2);
    // The way back is a method of its own that takes the same vector, not its negative.
    const CLampSystem back = doc->CopySystemShifted(moved, shift, 3);
    ExpectSameGeometry(back, source);
    EXPECT_EQ(back.LinkKind, 3);
}

TEST_F(Transforms, WorkedExamples) {
    CLampSystem s = SystemWith(8, 3);
    s.Luminaires.resize(1);
    s.Luminaires[0].Position = {1, 1, 2.8};
    s.Origin = {1, 1, 2.8};

    // The X mirror about y = 0 maps y to -y.
    const CLampSystem x = doc->CopySystemsMirrorX(s, CVector(0, 0, 0), 0);
    ExpectNear(x.Luminaires[0].Position, CVector(1, -1, 2.8));
    // The diagonal symmetry over a 10 x 6 room maps (1, 1) to (9, 5).
    const CLampSystem d = doc->CopySystemsMirrored(s, CVector(10, 6, 0), 2);
    ExpectNear(d.Luminaires[0].Position, CVector(9, 5, 2.8));
    EXPECT_EQ(d.LinkKind, 2);
    EXPECT_EQ(d.LinkShift, CVector(10, 6, 0));

    // Kind -1 keeps the copy's own link and ignores the shift passed.
    s.LinkKind = 1;
    s.LinkShift = {4, 0, 0};
    // The Y mirror takes the shift's x as the place of its plane: 2 * 4 - 1 = 7. The shift passed
    // in would give 2 * 99 - 1 = 197.
    const CLampSystem own = doc->CopySystemsMirrorY(s, CVector(99, 99, 99), -1);
    EXPECT_EQ(own.LinkKind, 1);
    EXPECT_EQ(own.LinkShift, CVector(4, 0, 0));
    ExpectNear(own.Origin, CVector(7, 1, 2.8));
}

TEST_F(Transforms, XMirrorOfALuminairePointingDown) {
    CLampSystem s = SystemWith(8, 3);
    Aim(s.OpticalAxis, s.C0Axis, 0, 0, 0.005);
    // Kept, not turned to 359.995 (the angle from the axes may read as 0).
    const CLampSystem small = doc->CopySystemsMirrorX(s, CVector(), 0);
    // The tolerance accepts both 0 and 0.005 but not 359.995.
    EXPECT_NEAR(small.Rotation, 0, 0.01);
    Aim(s.OpticalAxis, s.C0Axis, 0, 0, 90);
    const CLampSystem turned = doc->CopySystemsMirrorX(s, CVector(), 0);
    // Away from 0 the rotation is reversed: 360 - 90 = 270.
    EXPECT_NEAR(turned.Rotation, 270, 1e-6);
}

TEST_F(Transforms, YMirrorOfATiltedLuminaireDependsOnItsSymmetry) {
    // Luminaire 7 has Symmetry 3 and its rotation becomes 360 - 90 = 270. Luminaire 8 has Symmetry
    // 0 and keeps 90, and one that cannot be loaded gives the same result as 8.
    for (auto [record, rotation] : {std::pair{7, 270.0}, std::pair{8, 90.0}, std::pair{55, 90.0}}) {
        SCOPED_TRACE(record);
        // Just opened: the cache index is not set yet; 55 cannot be loaded.
        CLampSystem s = SystemWith(record, 3);
        ASSERT_EQ(s.LuminaireIndex, -1);
        Aim(s.OpticalAxis, s.C0Axis, 30, 30, 90);
        const CLampSystem m = doc->CopySystemsMirrorY(s, CVector(5, 0, 0), 1);
        EXPECT_NEAR(m.Tilt, 30, 1e-6);
        // Reversing x turns heading 30 into 180 - 30 = 150 and leaves the tilt alone.
        EXPECT_NEAR(m.Heading, 150, 1e-6);
        EXPECT_NEAR(m.Rotation, rotation, 1e-6);
    }
    // Failing to load 55 has to stay silent: the copy falls back without a message to the user.
    EXPECT_TRUE(recording.messages.shown.empty());
}

}  // namespace
}  // namespace orvia::document::test
