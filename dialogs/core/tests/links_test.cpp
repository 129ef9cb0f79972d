/*
 * Checks linked luminaire systems, where one system is derived from another by a kind and a
 * vector. PresetForKind fills the dialog's fields for a kind, and TransformPoint with its inverse
 * maps single points. UpdateDerivedSystems carries a source's luminaires over to the systems that
 * name it in LinkSource, and UpdateSourceSystem takes an edited derived system back to its source.
 * Both leave names and link data where they belong, and change nothing when the link is not valid.
 */
#include <gtest/gtest.h>

#include "dialogs/core/links.h"
#include "document/tests/doc_fixture.h"

namespace orvia::dialogs {
namespace {

using model::CLampSystem;
using model::CVector;

TEST(LinkPresets, EachKindOffersItsValuesInTheDocumentUnit) {
    struct Case {
        int kind;
        bool mm;
        const char* x;
        const char* y;
        bool xOn, yOn, zOn;
    };
    const Case cases[] = {
        {0, true, "0", "3000", false, true, false},   {1, true, "5000", "0", true, false, false},
        {2, true, "10000", "6000", true, true, true}, {0, false, "0", "3.000", false, true, false},
        {1, false, "5.000", "0", true, false, false}, {2, false, "10.000", "6.000", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.mm ? " mm" : " m"));
        // The room measures 10 x 6 m. Kind 0 offers half the width, 3 m, as y, kind 1 half the
        // length, 5 m, as x, and kind 2 both full dimensions.
        const LinkPreset p = PresetForKind(c.kind, 10, 6, c.mm);
        EXPECT_TRUE(p.setX && p.setY);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.xEnabled, c.xOn);
        EXPECT_EQ(p.yEnabled, c.yOn);
        EXPECT_EQ(p.zEnabled, c.zOn);
    }
    const LinkPreset shift = PresetForKind(3, 10, 6, true);
    // Kind 3 has no preset: the texts in the fields stay, and all three fields are open.
    EXPECT_FALSE(shift.setX || shift.setY);
    EXPECT_TRUE(shift.xEnabled && shift.yEnabled && shift.zEnabled);
    EXPECT_EQ(DerivedNameSuffix(0) + DerivedNameSuffix(1) + DerivedNameSuffix(2) + DerivedNameSuffix(3),
              " sx sy sd sm");
}

class LinkedSystems : public document::test::DocFixture {
protected:
    // Room with source system 0 (one luminaire at (2, 1)) and system 1
    // derived from it by (vector, kind).
    model::CRoom RoomWith(int kind, CVector vector) {
        model::CRoom room;
        CLampSystem source;
        // The derived system starts without luminaires, so whatever a test finds in it was put
        // there by an update.
        source.Name = "A";
        source.Irregular = 1;
        source.Luminaires.resize(1);
        source.Luminaires[0].Position = {2, 1, 3};
        source.Origin = {2, 1, 3};
        CLampSystem derived;
        derived.Name = "A sx";
        derived.LinkSource = 0;
        derived.LinkKind = kind;
        derived.LinkShift = vector;
        room.LampSystems = {source, derived};
        return room;
    }
};

TEST_F(LinkedSystems, TheFourKindsPlaceALuminaireAndComeBack) {
    struct Case {
        int kind;
        CVector vector;
        CVector derived;
    };
    // From (2, 1), kind 0 gives y = 2 x 3 - 1 = 5 and kind 1 gives x = 2 x 5 - 2 = 8. Kind 2 gives
    // 10 - 2 = 8 and 6 - 1 = 5, so its vector is twice the centre. Kind 3 adds the vector: 2 + 1 =
    // 3.
    const Case cases[] = {{0, {0, 3, 0}, {2, 5, 3}}, {1, {5, 0, 0}, {8, 1, 3}}, {2, {10, 6, 0}, {8, 5, 3}},
                          {3, {1, 0, 0}, {3, 1, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(TransformPoint(c.kind, c.vector, {2, 1, 3}), c.derived);
        EXPECT_EQ(InverseTransformPoint(c.kind, c.vector, c.derived), (CVector{2, 1, 3}));

        model::CRoom room = RoomWith(c.kind, c.vector);
        UpdateDerivedSystems(*doc, room, 0, room.LampSystems[0]);
        const CLampSystem& d = room.LampSystems[1];
        ASSERT_EQ(d.Luminaires.size(), 1u);
        EXPECT_EQ(d.Luminaires[0].Position, c.derived);
        EXPECT_EQ(d.LinkSource, 0);
        EXPECT_EQ(d.LinkKind, c.kind);
        EXPECT_EQ(d.LinkShift, c.vector);
        // Each system keeps its own name through a rebuild.
        EXPECT_EQ(d.Name, "A sx");

        // Moving the derived luminaire back rebuilds the source by the inverse.
        CLampSystem edited = d;
        edited.Luminaires[0].Position = TransformPoint(c.kind, c.vector, {2.5, 1, 3});
        edited.Name = "B";
        UpdateSourceSystem(*doc, room, edited);
        EXPECT_EQ(room.LampSystems[0].Luminaires[0].Position, (CVector{2.5, 1, 3}));
        // The edited system carries a link and the name "B". Neither may reach the source, which
        // would otherwise become derived from itself.
        EXPECT_EQ(room.LampSystems[0].LinkSource, -1);
        EXPECT_EQ(room.LampSystems[0].LinkKind, -1);
        EXPECT_EQ(room.LampSystems[0].Name, "A");
    }
}

TEST_F(LinkedSystems, DraggingAYMirrorMovesItsSourceTheOtherWay) {
    model::CRoom room = RoomWith(1, {5, 0, 0});
    UpdateDerivedSystems(*doc, room, 0, room.LampSystems[0]);
    CLampSystem dragged = room.LampSystems[1];
    // The mirrored luminaire goes from x = 8 to 9, so its source lands at 2 x 5 - 9 = 1, one metre
    // the other way.
    dragged.Luminaires[0].Position.x += 1;
    UpdateSourceSystem(*doc, room, dragged);
    EXPECT_DOUBLE_EQ(room.LampSystems[0].Luminaires[0].Position.x, 1);
}

TEST_F(LinkedSystems, SystemsOutsideTheLinkAreLeftAlone) {
    model::CRoom room = RoomWith(0, {0, 3, 0});
    room.LampSystems[1].LinkKind = 7;  // a kind that does not exist
    const model::CRoom before = room;
    UpdateDerivedSystems(*doc, room, 0, room.LampSystems[0]);
    UpdateDerivedSystems(*doc, room, 1, room.LampSystems[1]);  // nobody derives from 1
    UpdateSourceSystem(*doc, room, room.LampSystems[0]);       // not derived
    UpdateSourceSystem(*doc, room, room.LampSystems[1]);       // unknown kind
    CLampSystem stray = room.LampSystems[1];
    // The kind is made valid again, so that the missing source system is the one reason left to do
    // nothing.
    stray.LinkKind = 0;
    stray.LinkSource = 9;  // names no system
    UpdateSourceSystem(*doc, room, stray);
    EXPECT_EQ(room.LampSystems, before.LampSystems);
}

TEST_F(LinkedSystems, LinkGroupOfASourceAndOfADerivedSystem) {
    model::CRoom room = RoomWith(0, {0, 3, 0});
    room.LampSystems.push_back(room.LampSystems[1]);  // a second derived system
    room.LampSystems.push_back(CLampSystem{});        // unlinked
    // The group lists the source first and then its derived systems, and is the same whichever
    // member is asked for. A system without links gives an empty group, not one holding itself.
    EXPECT_EQ(LinkGroup(room, 0, room.LampSystems[0]), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(LinkGroup(room, 2, room.LampSystems[2]), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(LinkGroup(room, 3, room.LampSystems[3]).empty());
}

}  // namespace
}  // namespace orvia::dialogs
