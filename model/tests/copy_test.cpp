/*
 * Checks that copied model objects share nothing with their source, then pins the defaults of a
 * new room, the label conversion, the system links and the record of a luminaire lamp. Several
 * tests start from the rooms of test::RichProject and depend on its contents, such as its two
 * luminaire systems, the second derived from the first.
 */
#include <gtest/gtest.h>

#include "model/luminaire_lamp.h"
#include "model/room.h"
#include "model/tests/test_project.h"

namespace orvia::model {
namespace {

// Assigning a shorter list over a longer one must shrink it: five nines become 1, 2, 3 with no
// nines left at the end.
TEST(Copies, AssignmentLeavesExactlyTheSourceElements) {
    CPointCalc three;
    three.UGRByDirection = {1, 2, 3};
    CPointCalc five;
    five.UGRByDirection = {9, 9, 9, 9, 9};
    five = three;
    EXPECT_EQ(five.UGRByDirection, (std::vector<double>{1, 2, 3}));

    CViewSettings few;
    few.IzoE = {"1", "2", "3"};
    CViewSettings many;
    many = few;
    EXPECT_EQ(many.IzoE.size(), 3u);
}

TEST(Copies, UndoSnapshotIsIndependentOfTheRoom) {
    CRoom room = test::RichProject().Rooms[0];
    // The fixture brings two systems; this third one is there to be removed after the snapshot.
    room.LampSystems.push_back(CLampSystem());
    ASSERT_EQ(room.LampSystems.size(), 3u);
    CUndoData snapshot{room.LampSystems};
    // The three edits reach different depths: a value inside a nested luminaire, a system's name
    // and the length of the list. A snapshot sharing any of these levels would change too.
    room.LampSystems[0].Luminaires[0].Position.x = 123;
    room.LampSystems[1].Name = "změněno";
    room.LampSystems.pop_back();
    ASSERT_EQ(snapshot.LampSystems.size(), 3u);
    EXPECT_NE(snapshot.LampSystems[0].Luminaires[0].Position.x, 123);
    EXPECT_EQ(snapshot.LampSystems[1].Name, "Nepravidelná");
}

TEST(Copies, RoomCopyShowsItsOwnCounterpartOfTheCurrentSettings) {
    CRoom room = test::RichProject().Rooms[0];
    room.CurrentViewSettingsIndex = 1;
    // The copy takes over index 1 and resolves it in its own WorkSystems, so the new limit must
    // show in the copy and not in the source.
    CRoom copy = room;
    copy.WorkSystems[1].ViewSettings.LimitE = 1234;
    EXPECT_EQ(copy.CurrentViewSettings().LimitE, 1234);
    EXPECT_NE(room.CurrentViewSettings().LimitE, 1234);
    copy.CurrentViewSettingsIndex = -1;
    // Comparing addresses proves that the room's own object is returned, not one with equal
    // values.
    EXPECT_EQ(&copy.CurrentViewSettings(), &copy.ViewSettings);
}

TEST(Rooms, NewRoomDefaults) {
    const CRoom room;
    EXPECT_EQ(room.Name, "Místnost");
    EXPECT_EQ(room.Length, 10);
    EXPECT_EQ(room.Width, 6);
    EXPECT_EQ(room.Height, 3);
    // Exact comparison works for 0.7 because both sides are the same double literal, with no
    // arithmetic between.
    EXPECT_EQ(room.CeilingReflectance, 0.7);
    EXPECT_EQ(room.FloorReflectance, 0.3);
    ASSERT_EQ(room.LampSystems.size(), 1u);
    EXPECT_TRUE(room.LampSystems[0].Luminaires.empty());
    EXPECT_EQ(room.LampSystems[0].Count1, 1);
    EXPECT_EQ(room.LampSystems[0].MaintenanceFactor, 0.8);
    EXPECT_EQ(room.LampSystems[0].RequiredIlluminance, 300);
    ASSERT_EQ(room.WorkSystems.size(), 1u);
    EXPECT_EQ(room.WorkSystems[0].Name, "Místo zrakového úkolu 1");
    EXPECT_TRUE(room.WorkSystems[0].Points.empty());
    EXPECT_EQ(room.WorkSystems[0].ViewSettings.ShowUGR, 0);
    ASSERT_EQ(room.Modes.size(), 1u);
    EXPECT_EQ(room.Modes[0].Name, "Režim 1");
    EXPECT_TRUE(room.XSystems.empty());
    EXPECT_EQ(room.Maxdel, 1.0);
    EXPECT_EQ(room.DelPom, 10);
    EXPECT_EQ(room.Numiter, 3);
    // The isoline levels are texts, so the last one is compared with "1500" and not with a number.
    EXPECT_EQ(room.ViewSettings.IzoE.size(), 18u);
    EXPECT_EQ(room.ViewSettings.IzoO.size(), 14u);
    EXPECT_EQ(room.ViewSettings.IzoJ.size(), 17u);
    EXPECT_EQ(room.ViewSettings.IzoG.size(), 9u);
    EXPECT_EQ(room.ViewSettings.IzoE.back(), "1500");
}

TEST(Rooms, LabelSplitsAtTheFirstColon) {
    CRoom room;
    // The trailing blanks test that GetLabel trims the stored number as well as the label.
    room.RoomNumber = "12  ";
    room.Name = "Hala";
    EXPECT_EQ(room.GetLabel(), "12 : Hala");
    EXPECT_EQ(room.RoomNumber, "12");
    room.SetLabel("12 : Hala");
    EXPECT_EQ(room.RoomNumber, "12");
    EXPECT_EQ(room.Name, "Hala");
    // A label without a colon must also clear the number left by the previous call.
    room.SetLabel("Sklad");
    EXPECT_EQ(room.Name, "Sklad");
    EXPECT_EQ(room.RoomNumber, "");
    room.SetLabel("3 : A: B");
    EXPECT_EQ(room.RoomNumber, "3");
    EXPECT_EQ(room.Name, "A: B");
}

TEST(Rooms, SystemLinks) {
    CRoom room = test::RichProject().Rooms[0];  // system 1 derives from 0
    EXPECT_EQ(room.IsSystemLinked(1, 1), 1);
    EXPECT_EQ(room.IsSystemLinked(0, 1), 0);
    EXPECT_EQ(room.IsSystemLinked(0, 0), 1);
    // Once the only derived system is cut loose, system 0 is no longer a source either.
    room.LampSystems[1].LinkSource = -1;
    EXPECT_EQ(room.IsSystemLinked(0, 0), 0);
}

TEST(LuminaireLamps, NewEntryAndItsRecord) {
    CLuminaireLamp lamp;
    EXPECT_EQ(lamp.Marking, "*");
    EXPECT_EQ(lamp.LuminaireRecord, -1);
    EXPECT_EQ(lamp.LampDatabase, -1);
    lamp.Name = "Název";
    lamp.Protection = "IP65";
    lamp.Flux = 1234.5;
    // Used and LuminaireTotal are set to non-zero values so that the zeros expected after loading
    // show that the record does not carry them.
    lamp.Used = 1;
    lamp.LuminaireTotal = 8;
    CLuminaireLamp loaded;
    ASSERT_TRUE(test::LoadExactly(loaded, test::RecordBytes(lamp), kCurrentFileVersion));
    EXPECT_EQ(loaded.Name, "Název");
    EXPECT_EQ(loaded.Protection, "IP65");
    EXPECT_EQ(loaded.Flux, 1234.5);
    EXPECT_EQ(loaded.Used, 0);
    EXPECT_EQ(loaded.LuminaireTotal, 0);
}

}  // namespace
}  // namespace orvia::model
