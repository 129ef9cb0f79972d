/*
 * Checks the document's services one by one: the list of luminaire types, undo, number and result
 * texts, sorting, and the storing of single objects. The type tests fill a fake loader with two
 * luminaires, one lamp and a legend, then add systems to the first room and rebuild the list. The
 * other document tests act on a fresh document or on its static helpers, and the last two tests
 * need no document at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "document/object_file.h"
#include "document/tests/doc_fixture.h"
#include "model/quantity_codes.h"

namespace orvia::document::test {
namespace {

class LuminaireTypes : public DocFixture {
protected:
    void SetUp() override {
        DocFixture::SetUp();
        loader.AddLuminaire(1, 7).Protection = "54";
        loader.AddLuminaire(1, 8).Protection = "IP20";
        loader.AddLamp(2, 3, 3350);
        // The same code appears twice with different names, so the resulting mark shows which of
        // the two matches was taken.
        loader.legendCodes = {"1-7", "1-7"};
        loader.legendNames = {"A", "B"};
        doc->NewDocument(model::kProjectInterior);
    }
    // The returned reference points into the room's vector, so it holds only until the next
    // AddSystem, which may move the systems.
    CLampSystem& AddSystem(int record, int lampRecord, int luminaires) {
        CLampSystem s = SystemWith(record, lampRecord);
        s.Count1 = luminaires;
        // The totals count single luminaires, not Count1, so the system has to be expanded before
        // it is added.
        s.ExpandToLuminaires();
        auto& systems = doc->Rooms()[0].LampSystems;
        systems.push_back(s);
        return systems.back();
    }
};

TEST_F(LuminaireTypes, OneEntryPerLuminaireLampAndFlux) {
    // Starts without systems, so that the totals come only from those added below.
    doc->Rooms()[0].LampSystems.clear();
    AddSystem(7, 3, 2);
    AddSystem(7, 3, 3);
    CLampSystem& own = AddSystem(7, 3, 1);
    // Without this flag the rebuild would overwrite 3000 with the lamp's 3350, and the system
    // would join the first entry.
    own.UseOwnFlux = 1;
    own.OwnFlux = 3000;
    // One of four luminaires is off, which leaves the total of 3 expected for the third entry.
    AddSystem(8, 3, 4).Luminaires[0].Off = 1;
    AddSystem(0, 3, 5);  // no luminaire: left out silently
    ASSERT_EQ(doc->RebuildLuminaireLampList(), 1);
    const auto& entries = doc->LuminaireLamps();
    ASSERT_EQ(entries.size(), 3u);
    // The first two systems share a type, so their 2 and 3 luminaires add up in one entry.
    EXPECT_EQ(entries[0].LuminaireTotal, 5);
    EXPECT_EQ(entries[0].Flux, 3350);
    EXPECT_EQ(entries[0].Marking, "B");  // the last matching legend lamp
    EXPECT_EQ(entries[0].Protection, "IP54");
    // No manufacturer's name is known for workbook 1, so the number stands in for it.
    EXPECT_EQ(entries[0].Manufacturer, "1");
    EXPECT_EQ(entries[1].Flux, 3000);
    EXPECT_EQ(entries[1].LuminaireTotal, 1);
    EXPECT_EQ(entries[2].Protection, "IP20");
    EXPECT_EQ(entries[2].Marking, "*");
    EXPECT_EQ(entries[2].LuminaireTotal, 3);
    EXPECT_TRUE(recording.messages.shown.empty());

    // One tolerance for matching entries and labels.
    CLampSystem probe = doc->Rooms()[0].LampSystems[2];
    // A difference of 0.0009 from the entry's 3000 still matches, while 0.005 below does not.
    probe.OwnFlux = 3000.0009;
    EXPECT_EQ(doc->GetLuminaireLampLabel(probe), "B");
    probe.OwnFlux = 3000.005;
    EXPECT_EQ(doc->GetLuminaireLampLabel(probe), "");
}

TEST_F(LuminaireTypes, SwitchedOffTypesStayUntilUnusedAreRemoved) {
    doc->Rooms()[0].LampSystems.clear();
    AddSystem(7, 3, 2);
    AddSystem(8, 3, 1);
    doc->RebuildLuminaireLampList();
    // The rebuild skips the excluded system but keeps its entry, now with zeros; only the removal
    // afterwards drops it and leaves record 8.
    doc->Rooms()[0].LampSystems[0].Excluded = 1;
    doc->RebuildLuminaireLampList();
    ASSERT_EQ(doc->LuminaireLamps().size(), 2u);
    EXPECT_EQ(doc->LuminaireLamps()[0].LuminaireTotal, 0);
    EXPECT_EQ(doc->LuminaireLamps()[0].Used, 0);
    doc->RemoveUnusedLuminaireLamps();
    ASSERT_EQ(doc->LuminaireLamps().size(), 1u);
    EXPECT_EQ(doc->LuminaireLamps()[0].LuminaireRecord, 8);
}

TEST_F(LuminaireTypes, SortByMarkingKeepsEqualMarksInOrder) {
    auto& entries = doc->LuminaireLamps();
    entries.clear();
    // The record number tells the two "B" entries apart: 2 must stay ahead of 4.
    for (auto [mark, record] : std::initializer_list<std::pair<const char*, int>>{
             {"Č", 1}, {"B", 2}, {"A", 3}, {"B", 4}, {"Z", 5}}) {
        CLuminaireLamp e;
        e.Marking = mark;
        e.LuminaireRecord = record;
        entries.push_back(e);
    }
    doc->SortLuminaireLamps();
    std::vector<int> order;
    for (const auto& e : entries) order.push_back(e.LuminaireRecord);
    // "Č" is 0xC8 in Windows-1250, after the ASCII letters.
    EXPECT_EQ(order, (std::vector<int>{3, 2, 4, 5, 1}));
}

using DocServices = DocFixture;

TEST_F(DocServices, EleventhSnapshotDropsTheFirst) {
    CRoom room;
    // Pushes "0" to "10", eleven snapshots. The stack keeps ten, so "0" is gone and the index of
    // the newest is 9.
    for (int i = 0; i < 11; ++i) {
        room.LampSystems[0].Name = std::to_string(i);
        doc->PushUndo(room);
    }
    ASSERT_EQ(doc->UndoStack.size(), kMaxUndoSnapshots);
    EXPECT_EQ(doc->UndoIndex, 9);
    EXPECT_EQ(doc->UndoStack.front().LampSystems[0].Name, "1");
    EXPECT_EQ(doc->UndoStack.back().LampSystems[0].Name, "10");
}

TEST_F(DocServices, UndoReturnsThroughTheSnapshotsNewestFirstAndThenHasNone) {
    CRoom room;
    for (const char* name : {"a", "b", "c"}) {
        room.LampSystems[0].Name = name;
        doc->PushUndo(room);  // the state before the next change
    }
    room.LampSystems[0].Name = "d";
    // A command that changed nothing leaves no step.
    doc->PushUndo(room);
    // The newest snapshot equals the room, so it is dropped. The second call then compares "c"
    // with the room's "d" and must leave it.
    doc->DropUnchangedUndo(room);
    ASSERT_EQ(doc->UndoStack.size(), 3u);
    doc->DropUnchangedUndo(room);  // "c" differs from "d": kept
    for (const char* name : {"c", "b", "a"}) {
        ASSERT_TRUE(doc->CanUndo());
        // Each pop overwrites the room with the snapshot, so the names run back from "c" to "a".
        ASSERT_TRUE(doc->PopUndo(room));
        EXPECT_EQ(room.LampSystems[0].Name, name);
    }
    EXPECT_FALSE(doc->CanUndo());
    // A pop from an empty stack reports false and leaves the room as the last undo made it, which
    // the next check confirms.
    EXPECT_FALSE(doc->PopUndo(room));
    EXPECT_EQ(room.LampSystems[0].Name, "a");
}

TEST_F(DocServices, NumberAndLengthTexts) {
    // The number of decimals follows the value: no zeros are added to 19.5 or 20.
    EXPECT_EQ(COrviaDoc::FormatNumberAuto(1.95), "1.95");
    EXPECT_EQ(COrviaDoc::FormatNumberAuto(19.5), "19.5");
    EXPECT_EQ(COrviaDoc::FormatNumberAuto(20), "20");
    doc->Settings.Unitmm = 1;
    // The same length shows as whole millimetres or with three decimals, depending on the setting.
    EXPECT_EQ(doc->FormatLength(2.5), "2500");
    doc->Settings.Unitmm = 0;
    EXPECT_EQ(doc->FormatLength(2.5), "2.500");
}

TEST_F(DocServices, ResultValueByQuantityCode) {
    CWorkSystem area;
    area.MeanValues[5] = 500;
    // Minimum, mean and maximum differ, so each check shows which one was read: here the text
    // gives the mean 500, while GetResultValue gives the minimum 300.
    area.MinValues[5] = 300;
    area.MaxValues[12] = 19.4;
    area.MinValues[12] = 16;
    area.MeanValues[9] = 314.1592;
    area.Reflectance = 0.5;
    area.GRMax = 45;
    area.GRMin = 30;
    area.QuantityCode = model::quantity::kHorizontal;
    EXPECT_EQ(COrviaDoc::FormatResultValue(area), "500");
    EXPECT_EQ(COrviaDoc::GetResultValue(area), 300);
    area.QuantityCode = model::quantity::kUGR;
    // For glare the text shows the maximum instead of the mean; GetResultValue still returns the
    // minimum.
    EXPECT_EQ(COrviaDoc::FormatResultValue(area), "19.4");
    EXPECT_EQ(COrviaDoc::GetResultValue(area), 16);
    area.QuantityCode = model::quantity::kGR;
    EXPECT_EQ(COrviaDoc::FormatResultValue(area), "45");
    EXPECT_EQ(COrviaDoc::GetResultValue(area), 30);
    // With the values above, 314.1592 * 0.5 / pi gives 50.
    area.QuantityCode = 166;  // luminance of the surface in front: E * rho / pi
    EXPECT_EQ(COrviaDoc::FormatResultValue(area), "50");
    area.QuantityCode = model::quantity::kEntered;  // no statistics of its own: the main illuminance
    EXPECT_EQ(COrviaDoc::FormatResultValue(area), "500");
    // Glare ratings that could not be computed.
    area.MaxValues[12] = area.GRMax = -1;
    for (const int code : {89, 161}) {
        area.QuantityCode = code;
        EXPECT_EQ(COrviaDoc::FormatResultValue(area), "–") << code;
    }
}

TEST_F(DocServices, AimPointOnTheFloorOrTheAxisItself) {
    COneLampSystem l;
    l.Position = {1, 2, 3};
    // From height 3 the axis falls 1 for each 1 along x, so it meets the floor 3 further on, at x
    // = 1 + 3 = 4.
    l.OpticalAxis = {1, 0, -1};
    EXPECT_EQ(COrviaDoc::GetAxisAimPoint(l), CVector(4, 2, 0));
    // A horizontal axis never reaches the floor, so the axis vector itself comes back instead of a
    // point.
    l.OpticalAxis = {0, 1, 0};
    EXPECT_EQ(COrviaDoc::GetAxisAimPoint(l), CVector(0, 1, 0));
}

TEST_F(DocServices, DatabaseNameByNumber) {
    // The two lists run in parallel: "12" is second in the numbers, so the second name is
    // returned. An unlisted 5 comes back as its own text.
    doc->ManufacturerNumbers = {"3", "12"};
    doc->ManufacturerNames = {"Alfa", "Beta"};
    EXPECT_EQ(doc->GetDatabaseName(12), "Beta");
    EXPECT_EQ(doc->GetDatabaseName(5), "5");
}

TEST_F(DocServices, RoomsSortByNumberStably) {
    doc->Rooms().clear();
    // As text "10" would come before "2"; by number it comes after. The empty and the non-numeric
    // one go to the front in their given order.
    for (const char* number : {"10", "2", "", "x"}) {
        CRoom r;
        r.RoomNumber = number;
        doc->Rooms().push_back(r);
    }
    doc->SortRoomsByNumber();
    std::vector<std::string> numbers;
    for (const auto& r : doc->Rooms()) numbers.push_back(r.RoomNumber);
    EXPECT_EQ(numbers, (std::vector<std::string>{"", "x", "2", "10"}));
}

// The luminaire at (i, j) has index i * Count2 + j and stands at Origin + i * Spacing1 + j *
// Spacing2. Index 5 is i = 1, j = 2, hence (1 + 2, 1 + 6, 3) = (3, 7, 3).
TEST(ExpandToLuminaires, RegularArrayFirstIndexOuter) {
    CLampSystem s;
    s.Origin = {1, 1, 3};
    s.Spacing1 = {2, 0, 0};
    s.Spacing2 = {0, 3, 0};
    s.Count1 = 2;
    s.Count2 = 3;
    s.OpticalAxis = {0, 1, -1};
    s.Luminaires.resize(1);
    // Expanding replaces the luminaires there were, so this switched-off state must not survive.
    s.Luminaires[0].Off = 1;
    s.ExpandToLuminaires();
    ASSERT_EQ(s.Luminaires.size(), 6u);
    EXPECT_EQ(s.Luminaires[1].Position, CVector(1, 4, 3));
    EXPECT_EQ(s.Luminaires[3].Position, CVector(3, 1, 3));
    EXPECT_EQ(s.Luminaires[5].Position, CVector(3, 7, 3));
    EXPECT_EQ(s.Luminaires[0].Off, 0);
    EXPECT_EQ(s.Luminaires[0].OpticalAxis, s.OpticalAxis);
    EXPECT_EQ(s.Luminaires[0].ModeFactors, std::vector<double>{1.0});
}

TEST(ObjectFile, RoundTripAndDamagedFileLeavesTheObject) {
    namespace fs = std::filesystem;
    const fs::path path = fs::temp_directory_path() / "orvia_doc_object_file.bin";
    model::CViewSettings view;
    view.IzoE = {"50", "100"};
    ASSERT_TRUE(StoreObjectToFile(path.string(), view));
    model::CViewSettings loaded;
    ASSERT_TRUE(LoadObjectFromFile(path.string(), loaded));
    EXPECT_EQ(loaded, view);

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(path.string(), bytes));
    // Half the record makes the reader run short. Loading must then fail with the path in its text
    // and leave the target at its defaults.
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(WriteFileAtomic(path.string(), bytes));
    model::CViewSettings untouched;
    const Status damaged = LoadObjectFromFile(path.string(), untouched);
    EXPECT_FALSE(damaged);
    EXPECT_NE(damaged.Text().find(path.string()), std::string::npos) << damaged.Text();
    EXPECT_EQ(untouched, model::CViewSettings());
    fs::remove(path);
}

}  // namespace
}  // namespace orvia::document::test
