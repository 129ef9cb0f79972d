// Record sizes of default objects, worked out from the record layouts by
// hand (text = length byte + Windows-1250 bytes, compact count = 2 bytes).
#include <gtest/gtest.h>

#include "model/luminaire_lamp.h"
#include "model/room.h"
#include "model/tests/test_project.h"

namespace orvia::model {
namespace {

using test::LoadExactly;
using test::RecordBytes;

TEST(RecordSize, DefaultsOfEveryRecord) {
    CLampState mode;
    EXPECT_EQ(mode.Name, "Režim 1");
    CWorkSystem unnamed;
    CXSystem obstacles;
    EXPECT_EQ(obstacles.Name, "Soustava překážek 1");
    CLampSystem system;
    EXPECT_EQ(system.Name, "Soustava svítidel 1");
    CViewSettings view;
    EXPECT_EQ(view.Name, "Pojmenovaný pohled 1");

    EXPECT_EQ(RecordBytes(CVector(1, 2, 3)).size(), 24u);
    EXPECT_EQ(RecordBytes(Muj3dBod()).size(), 24u);
    EXPECT_EQ(RecordBytes(CPointCalc()), std::vector<std::uint8_t>(200, 0));
    EXPECT_EQ(RecordBytes(view).size(), 507u);
    EXPECT_EQ(RecordBytes(unnamed).size(), 1241u);
    EXPECT_EQ(RecordBytes(system).size(), 644u);
    EXPECT_EQ(RecordBytes(COneLampSystem()).size(), 86u);
    EXPECT_EQ(RecordBytes(obstacles).size(), 248u);
    EXPECT_EQ(RecordBytes(mode).size(), 12u);
    EXPECT_EQ(RecordBytes(CLuminaireLamp()).size(), 31u);
}

// The default room's task area is named "Místo zrakového úkolu 1" (23 bytes
// more than an unnamed one). 1023 appends WallsCalc and MinDimArray.
TEST(RecordSize, RoomAtTheCurrentAndThePreviousVersion) {
    const CRoom room;
    EXPECT_EQ(RecordBytes(room).size(), 3113u + 12u);
    const auto old = RecordBytes(room, kFileVersion1022);
    EXPECT_EQ(old.size(), 3113u);
    CRoom loaded;
    EXPECT_TRUE(LoadExactly(loaded, old, kFileVersion1022));
    EXPECT_EQ(loaded, room);
}

TEST(RecordSize, EmptyTextListIsTwoZeroBytes) {
    CViewSettings view;
    view.IzoE.clear();
    EXPECT_EQ(RecordBytes(view).size(), 507u - 67u + 2u);
    CViewSettings loaded;
    EXPECT_TRUE(LoadExactly(loaded, RecordBytes(view), kCurrentFileVersion));
    EXPECT_TRUE(loaded.IzoE.empty());
}

}  // namespace
}  // namespace orvia::model
