// Records of older archive versions: hand-made where the layout itself is
// the point, written through the versioned store where only the loader's
// conversion is.
#include <gtest/gtest.h>

#include "model/archive_record_io.h"
#include "model/room.h"
#include "model/tests/test_project.h"

namespace orvia::model {
namespace {

using test::LoadExactly;
using test::RecordBytes;

// Writes 24 bytes in the order x, y, z, the same size as a stored CVector.
void WriteVector(ArchiveWriter& w, const CVector& v) {
    w.WriteDouble(v.x);
    w.WriteDouble(v.y);
    w.WriteDouble(v.z);
}

TEST(OldRecords, PointOf1006HasFifteenDoublesAndNoArrays) {
    ArchiveWriter w;
    w.WriteInt(1);
    // Each double equals its position in the record, so an expected value tells which slot it came
    // from: Ecyl is the seventh, UGR the fifteenth.
    for (int i = 1; i <= 15; ++i) w.WriteDouble(i);
    CPointCalc p;
    // The 1006 record has no Ecamera, so the loader must leave this preset value standing rather
    // than reset it to 0.
    p.Ecamera = 99;  // keeps what it had
    ASSERT_TRUE(LoadExactly(p, w.Data(), 1006));
    EXPECT_EQ(p.Excluded, 1);
    EXPECT_EQ(p.EvXPlus, 1);
    EXPECT_EQ(p.Ecyl, 7);
    EXPECT_EQ(p.Esph, 8);
    EXPECT_EQ(p.UGR, 15);
    EXPECT_EQ(p.Ecamera, 99);
    EXPECT_EQ(p.EnDirectInitial, 0);
    EXPECT_TRUE(p.UGRByDirection.empty());
}

TEST(OldRecords, PointArraysWithNegativeCountReadNothing) {
    CPointCalc p;
    p.UGRByDirection = {1, 2};
    auto bytes = RecordBytes(p);
    // The UGR count sits after the 23 doubles and Excluded.
    const std::size_t at = 4 + 23 * 8;
    // Four 0xFF bytes make the 32-bit count -1. They start at offset 188, after Excluded (4 bytes)
    // and 23 doubles (184 bytes).
    bytes[at] = 0xFF, bytes[at + 1] = 0xFF, bytes[at + 2] = 0xFF, bytes[at + 3] = 0xFF;
    // The two UGR values (16 bytes) have to go as well: a negative count reads no elements, so the
    // next array's count must follow at once or the rest of the record would be read out of step.
    bytes.erase(bytes.begin() + at + 4, bytes.begin() + at + 4 + 16);
    CPointCalc loaded;
    ASSERT_TRUE(LoadExactly(loaded, bytes, kCurrentFileVersion));
    EXPECT_TRUE(loaded.UGRByDirection.empty());
}

TEST(OldRecords, TaskAreaOf1006DerivesOneViewingDirection) {
    ArchiveWriter w;
    w.WriteText("Stůl");
    w.WriteInt(0), w.WriteInt(0), w.WriteDouble(0.4);
    // The 112 written here is expected back as QuantityCode 94, so the old code is converted and
    // not copied.
    w.WriteInt(112), w.WriteInt(0), w.WriteInt(1);
    // The doubles are numbered from 0 to show where each one lands. Slot 7 is not stored, so slots
    // 0-6 and 8-11 give 11 values per block: MinValues start at 0, MaxValues at 11, MeanValues at
    // 22. Slots 12 and 13 follow from 33, ending with MeanValues[13] = 38.
    for (int i = 0; i < 39; ++i) w.WriteDouble(i);
    w.WriteInt(0);  // no points
    WriteVector(w, {1, 2, 0.8});
    WriteVector(w, {1, 0, 0});
    WriteVector(w, {0, 1, 0});
    // The vector goes one unit along x and one unit down, which gives azimuth 0 and elevation -45
    // degrees. An area of this version has one viewing direction, hence ViewCount 1 and ViewStep
    // 0.
    WriteVector(w, {1, 0, -1});  // ViewDirection
    WriteVector(w, {0, 0, 1});
    CWorkSystem area;
    ASSERT_TRUE(LoadExactly(area, w.Data(), 1006));
    EXPECT_EQ(area.Name, "Stůl");
    EXPECT_EQ(area.Reflectance, 0.4);
    EXPECT_EQ(area.QuantityCode, 94);
    EXPECT_EQ(area.CameraPoint, CVector());
    EXPECT_EQ(area.MinValues[6], 6);
    EXPECT_EQ(area.MaxValues[0], 11);
    EXPECT_EQ(area.MinValues[12], 33);
    EXPECT_EQ(area.MeanValues[13], 38);
    EXPECT_EQ(area.ViewElevation, -45);
    EXPECT_EQ(area.ViewAzimuth, 0);
    EXPECT_EQ(area.ViewCount, 1);
    EXPECT_EQ(area.ViewStep, 0);
}

TEST(OldRecords, TaskAreaOf1014KeepsTheConvertedDirection) {
    CWorkSystem area;
    // A direction along y converts to azimuth 90 and elevation 0. The ViewCount of 4 must not
    // survive, because at 1014 the loader derives a single view from the vector.
    area.ViewDirection = {0, 1, 0};
    area.ViewCount = 4;
    CWorkSystem loaded;
    ASSERT_TRUE(LoadExactly(loaded, RecordBytes(area, 1014), 1014));
    EXPECT_EQ(loaded.ViewCount, 1);
    EXPECT_EQ(loaded.ViewStep, 0);
    EXPECT_EQ(loaded.ViewAzimuth, 90);
    EXPECT_EQ(loaded.ViewElevation, 0);
}

TEST(OldRecords, LampSystemOf1000KeepsDefaults) {
    ArchiveWriter w;
    w.WriteText("Stará");
    // LuminaireRecord takes the first of these ints and LampDatabase the last. LampSubgroup is
    // expected to be 0, which shows that neither the 2 nor the 9 landed in it.
    for (int v : {7, 2, 9, 3}) w.WriteInt(v);
    for (int i = 0; i < 7; ++i) w.WriteDouble(0.7);  // row 6
    w.WriteInt(1);
    for (int i = 0; i < 10; ++i) w.WriteDouble(0);  // rows 8, 9
    for (int v : {0, 0, 1, 1, 0, 1, 1}) w.WriteInt(v);
    // The third angle comes back as Rotation 30, yet the system's axes are expected at (0, 0, -1)
    // and (0, 1, 0): they are derived neither from these angles nor from the luminaire's own C0
    // axis (1, 0, 0).
    for (double v : {10.0, 20.0, 30.0}) w.WriteDouble(v);
    w.WriteInt(-1), w.WriteDouble(0), w.WriteDouble(0), w.WriteInt(0), w.WriteInt(0);
    for (int i = 0; i < 10; ++i) w.WriteDouble(0), w.WriteDouble(0), w.WriteInt(0);
    w.WriteInt(1);  // one luminaire: Off and three vectors
    w.WriteInt(1);
    WriteVector(w, {5, 5, 3});
    WriteVector(w, {0, 0, -1});
    WriteVector(w, {1, 0, 0});
    WriteVector(w, {5, 5, 3});  // Origin, Spacing1, Spacing2
    WriteVector(w, {});
    WriteVector(w, {});
    CLampSystem s;
    ASSERT_TRUE(LoadExactly(s, w.Data(), 1000));
    EXPECT_EQ(s.LuminaireRecord, 7);
    EXPECT_EQ(s.LampDatabase, 3);
    EXPECT_EQ(s.LampSubgroup, 0);
    EXPECT_EQ(s.OwnFlux, 0);
    EXPECT_EQ(s.UseOwnFlux, 0);
    EXPECT_EQ(s.Irregular, 1);
    EXPECT_EQ(s.Rotation, 30);
    EXPECT_EQ(s.OpticalAxis, CVector(0, 0, -1));
    EXPECT_EQ(s.C0Axis, CVector(0, 1, 0));
    EXPECT_EQ(s.LinkSource, -1);
    ASSERT_EQ(s.Luminaires.size(), 1u);
    EXPECT_EQ(s.Luminaires[0].Off, 1);
    // The old luminaire record carries no factors, so the loader must supply one factor of 1.0.
    EXPECT_EQ(s.Luminaires[0].ModeFactors, std::vector<double>{1.0});
    EXPECT_EQ(s.Origin, CVector(5, 5, 3));
}

TEST(OldRecords, ObstaclesOf1009And1017) {
    ArchiveWriter w;
    w.WriteText("P");
    w.WriteInt(2), w.WriteInt(1), w.WriteDouble(0.6), w.WriteDouble(0.2), w.WriteInt(1), w.WriteInt(0);
    // The x of each vector is its position among the six, so Origin gets 0 and Spacing2, the last,
    // gets 5. A vector read too early or too late would show at once.
    for (int i = 0; i < 6; ++i) WriteVector(w, {double(i), 0, 0});
    // The 1009 record holds no colour, so the one passed to the constructor must still be there
    // after loading.
    CXSystem x(0x0000FF);
    ASSERT_TRUE(LoadExactly(x, w.Data(), 1009));
    EXPECT_EQ(x.Excluded, 0);
    EXPECT_EQ(x.Colour, 0x0000FFu);
    EXPECT_EQ(x.Raster, 0);
    EXPECT_EQ(x.InCalculation, 1);
    EXPECT_EQ(x.Spacing2, CVector(5, 0, 0));

    // 1017 holds Raster..AuxVector but not AuxSwitch and InCalculation.
    ArchiveWriter v;
    v.WriteText("P");
    v.WriteInt(2), v.WriteInt(1), v.WriteDouble(0.6), v.WriteDouble(0.2), v.WriteInt(1), v.WriteInt(0);
    // These are Excluded and the colour, which the 1009 record above lacks. The next three ints
    // are Raster, AuxInt1's place and AuxInt2, so the 8 must arrive as AuxInt2.
    v.WriteInt(1), v.WriteUInt(0x00ABCDEF);
    v.WriteInt(1), v.WriteInt(7), v.WriteInt(8);
    WriteVector(v, {1, 2, 3});
    for (int i = 0; i < 6; ++i) WriteVector(v, {double(i), 0, 0});
    CXSystem y;
    ASSERT_TRUE(LoadExactly(y, v.Data(), 1017));
    EXPECT_EQ(y.Excluded, 1);
    EXPECT_EQ(y.Colour, 0x00ABCDEFu);
    EXPECT_EQ(y.Raster, 1);
    EXPECT_EQ(y.AuxInt2, 8);
    EXPECT_EQ(y.AuxVector, CVector(1, 2, 3));
    EXPECT_EQ(y.AuxSwitch, 1);
    EXPECT_EQ(y.InCalculation, 1);
    EXPECT_EQ(y.Origin, CVector(0, 0, 0));
    EXPECT_EQ(y.Spacing2, CVector(5, 0, 0));
}

TEST(OldRecords, LuminaireOf1015KeepsItsSingleFactor) {
    ArchiveWriter w;
    // The record is one int and nine doubles, 76 bytes. The current default record has 86: a
    // compact count of 2 bytes and one factor of 8 bytes come on top.
    w.WriteInt(0);
    WriteVector(w, {1, 2, 3});
    WriteVector(w, {0, 0, -1});
    WriteVector(w, {1, 0, 0});
    COneLampSystem l;
    ASSERT_TRUE(LoadExactly(l, w.Data(), 1015));
    EXPECT_EQ(l.ModeFactors, std::vector<double>{1.0});
    EXPECT_EQ(l.Position, CVector(1, 2, 3));
}

TEST(OldRecords, ViewSettingsOf1020SkipTheLateRow) {
    CViewSettings changed;
    // Both values differ from the defaults but have no place in a 1020 record. The loaded object
    // must therefore show the defaults 500 and 20000, and the record must be 92 bytes shorter than
    // the current one.
    changed.LimitE = 1000;
    changed.OutdoorIlluminance = 5000;
    const auto bytes = RecordBytes(changed, 1020);
    EXPECT_EQ(bytes.size(), 507u - 92u);
    CViewSettings loaded;
    ASSERT_TRUE(LoadExactly(loaded, bytes, 1020));
    EXPECT_EQ(loaded.LimitE, 500);
    EXPECT_EQ(loaded.LimitL, 1);
    EXPECT_EQ(loaded.LimitUGR, 19);
    EXPECT_EQ(loaded.LimitGR, 50);
    EXPECT_EQ(loaded.OutdoorIlluminance, 20000);
}

TEST(OldRecords, RoomOf1015BuildsItsOnlyModeFromTheSurfaces) {
    CRoom room;
    // The mode's name is not part of a 1015 room, so it must come back as the default name while
    // the surfaces themselves are kept.
    room.Modes[0].Name = "jiný";
    room.Modes[0].Surfaces = {test::GridWithPoints(2, 2, 1), test::GridWithPoints(1, 3, 2)};
    CRoom loaded;
    // Three modes are put in beforehand to show that loading replaces the list and does not add to
    // it or leave old entries behind.
    loaded.Modes.resize(3);
    ASSERT_TRUE(LoadExactly(loaded, RecordBytes(room, 1015), 1015));
    ASSERT_EQ(loaded.Modes.size(), 1u);
    EXPECT_EQ(loaded.Modes[0].Name, "Režim 1");
    ASSERT_EQ(loaded.Modes[0].Surfaces.size(), 2u);
    // The second surface is the 1 x 3 grid, so it has three points; the first has four. This also
    // checks that the order is kept.
    EXPECT_EQ(loaded.Modes[0].Surfaces[1].Points.size(), 3u);
}

// At 1017..1020 the room held a list of view settings that nothing used.
class StoreWithDroppedViews : public ArchiveStoreIO {
public:
    using ArchiveStoreIO::ArchiveStoreIO;
    // Lets the store write a list that the current CRoom no longer has. The array without a name
    // stands for that list; named arrays go to the base class unchanged.
    std::size_t BeginArray(const char* name, std::size_t count, std::size_t minSize) override {
        if (name != nullptr) return ArchiveStoreIO::BeginArray(name, count, minSize);
        // The count and both records are written here in full, so 0 is returned and no elements
        // are left to be stored by the caller.
        w_.WriteInt(2);
        CViewSettings other;
        other.LimitE = 1;
        // This colour differs from the room's 0x00AABBCC, so a loader that took a dropped entry
        // for the room's own view would fail the check on Color1.
        other.Color1 = 0x010203;
        other.IzoE = {"7"};
        StoreRecord(other, w_, Version());
        StoreRecord(other, w_, Version());
        return 0;
    }
};

TEST(OldRecords, RoomOf1018DropsItsViewSettingsList) {
    CRoom room;
    room.ViewSettings.LimitE = 300;
    room.ViewSettings.Color1 = 0x00AABBCC;
    ArchiveWriter w;
    StoreWithDroppedViews io(w, 1018);
    // The room is serialized straight into the subclass so that its BeginArray is the one called.
    room.Serialize(io);
    CRoom loaded;
    ASSERT_TRUE(LoadExactly(loaded, w.Data(), 1018));
    EXPECT_EQ(loaded.ViewSettings.LimitE, 300);  // from the room's own copy
    EXPECT_EQ(loaded.ViewSettings.Color1, 0x00AABBCCu);
    EXPECT_EQ(loaded.ViewSettings.IzoE, room.ViewSettings.IzoE);
    EXPECT_EQ(loaded.LampSystems.size(), 1u);
}

TEST(OldRecords, RoomOf1002LacksReflectancesAndMaintenance) {
    CRoom room;
    // These values differ from the defaults but are not in a 1002 record, so the load has to give
    // 0.2 back as 0.7 and the interval of 6 back as 12.
    room.CeilingReflectance = 0.2;
    room.FloorReflectance = 0.1;
    room.CleaningInterval = 6;
    room.EnvironmentClass = 5;
    const auto bytes = RecordBytes(room, 1002);
    // Comparing the two versions pins down where the fields entered: 1003 adds exactly 96 bytes to
    // the same room.
    EXPECT_EQ(RecordBytes(room, 1003).size() - bytes.size(), 96u);
    CRoom loaded;
    ASSERT_TRUE(LoadExactly(loaded, bytes, 1002));
    EXPECT_EQ(loaded.CeilingReflectance, 0.7);
    EXPECT_EQ(loaded.WallReflectance3, 0.5);
    EXPECT_EQ(loaded.FloorReflectance, 0.3);
    EXPECT_EQ(loaded.CleaningInterval, 12);
    EXPECT_EQ(loaded.EnvironmentClass, 2);
}

}  // namespace
}  // namespace orvia::model
