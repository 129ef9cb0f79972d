/*
 * Exercises the editing of irregular systems, in which each luminaire has its own position: the
 * grid's headers, texts, checks and cell writes, then adding, removing and moving luminaires, and
 * last the list of systems to choose from. In a grid row column 0 is the number, 1 to 3 the
 * position, 4 the tilt, and the mode factors begin at 7. The operations take the room, a system's
 * index and a working copy of that system. They act on the copy's SelectedLuminaire and carry the
 * change to other systems in the room where needed.
 */
#include <gtest/gtest.h>

#include "dialogs/core/irregular_system.h"

namespace orvia::dialogs {
namespace {

using model::CLampSystem;
using model::CVector;

CLampSystem Irregular(int count) {
    CLampSystem s;
    s.Irregular = 1;
    for (int i = 0; i < count; ++i) {
        model::COneLampSystem one;
        // The luminaires differ in x alone, which equals their index, so a test can tell them
        // apart.
        one.Position = {static_cast<double>(i), 1, 3};
        s.Luminaires.push_back(one);
    }
    s.SelectedLuminaire = 0;
    return s;
}

model::CRoom RoomOf(std::vector<CLampSystem> systems) {
    model::CRoom room;
    room.LampSystems = std::move(systems);
    return room;
}

TEST(IrregularGrid, ColumnsFollowTheLightingModes) {
    model::CRoom room;
    room.Modes.resize(3);
    room.Modes[0].Name = "Režim 1";
    room.Modes[1].Name = "Režim 2";
    room.Modes[2].Name = "Noc";
    // Seven fixed columns and one for each of the three modes make 10.
    EXPECT_EQ(IrregularColumnCount(room), 10);
    const auto headers = IrregularHeaders(room);
    ASSERT_EQ(headers.size(), 10u);
    EXPECT_EQ(headers[0], "Číslo");
    EXPECT_EQ(headers[4], "Úhel naklonění");
    EXPECT_EQ(headers[9], "Noc");

    model::COneLampSystem one;
    one.Position = {1.5, 0.25, 3};
    one.ModeFactors = {1, 0.5, 0};
    const auto mm = IrregularRowTexts(one, 1, true);
    // The row index is shown counted from 1, so 1 becomes "2". Positions are stored in metres: 1.5
    // reads "1500" in millimetres and "1.500" in metres.
    EXPECT_EQ(mm, (std::vector<std::string>{"2", "1500", "250", "3000", "0.0", "0.0", "0.0", "1.00", "0.50", "0.00"}));
    EXPECT_EQ(IrregularRowTexts(one, 1, false)[1], "1.500");
}

TEST(IrregularGrid, CellsApplyInTheDocumentUnit) {
    CLampSystem s = Irregular(2);
    s.Luminaires[1].ModeFactors = {1, 1};
    std::string azimuth;
    std::vector<std::string> row = {"2", "2500", "0", "0", "0", "0", "0", "1", "0,75"};
    // Column 1 is read in millimetres, so "2500" is stored as 2.5. The system's origin moves along
    // with the edited luminaire.
    ApplyCell(s, 1, 1, row, true, azimuth);
    EXPECT_DOUBLE_EQ(s.Luminaires[1].Position.x, 2.5);
    EXPECT_DOUBLE_EQ(s.Origin.x, 2.5);
    row[1] = "2,5";
    ApplyCell(s, 0, 1, row, false, azimuth);
    EXPECT_DOUBLE_EQ(s.Luminaires[0].Position.x, 2.5);
    // Column 8 is mode factor 8 - 7 = 1, and the decimal comma in "0,75" is accepted.
    ApplyCell(s, 1, 8, row, true, azimuth);
    EXPECT_DOUBLE_EQ(s.Luminaires[1].ModeFactors[1], 0.75);
    // A factor column beyond the luminaire's factors, a bad index: nothing.
    const CLampSystem before = s;
    row.push_back("9");
    // The luminaire has two factors, in columns 7 and 8, so column 9 has nothing to write to even
    // though the row now holds a text for it.
    ApplyCell(s, 1, 9, row, true, azimuth);
    ApplyCell(s, 5, 1, row, true, azimuth);
    ApplyCell(s, -1, 1, row, true, azimuth);
    EXPECT_EQ(s, before);
}

TEST(IrregularGrid, ATypedCellIsCheckedNamingItsColumnAndLuminaire) {
    model::CRoom room;
    room.Modes.resize(2);
    room.Modes[0].Name = "Režim 1";
    room.Modes[1].Name = "Noc";
    const std::vector<std::string> headers = IrregularHeaders(room);
    // The position limit is the same length in both units, 100000 m or 100000000 mm. Angles have
    // no range, so -725 is taken, but "30°" is refused because the whole text must be a number.
    // Mode factors run from 0 to 1. Messages count luminaires from 1, so index 3 is named as 4.
    const struct {
        int index;
        int column;
        const char* text;
        bool millimetres;
        const char* message;  // nullptr: taken
    } cases[] = {
        {0, 1, "1o00", true, "Chybná hodnota: X, svítidlo 1 ! Zadejte číslo od -100000000 do 100000000."},
        {2, 3, "", true, "Chybná hodnota: Z, svítidlo 3 ! Zadejte číslo od -100000000 do 100000000."},
        {0, 2, "-2500", true, nullptr},
        {0, 2, "100001", false, "Chybná hodnota: Y, svítidlo 1 ! Zadejte číslo od -100000 do 100000."},
        {0, 2, "2,5", false, nullptr},
        {1, 4, "30°", true, "Chybná hodnota: Úhel naklonění, svítidlo 2 ! Zadejte číslo."},
        {1, 6, "-725", true, nullptr},
        {3, 7, "abc", true, "Chybná hodnota: Režim 1, svítidlo 4 ! Zadejte číslo od 0 do 1."},
        {3, 8, "1.5", true, "Chybná hodnota: Noc, svítidlo 4 ! Zadejte číslo od 0 do 1."},
        {3, 8, "-0,1", true, "Chybná hodnota: Noc, svítidlo 4 ! Zadejte číslo od 0 do 1."},
        {3, 8, "0,5", true, nullptr},
        {3, 0, "x", true, nullptr},  // the number column is not applied
    };
    for (const auto& c : cases) {
        const Status s = CheckIrregularCell(headers, c.index, c.column, c.text, c.millimetres);
        EXPECT_EQ(s.ok(), c.message == nullptr) << c.text;
        if (c.message != nullptr) {
            EXPECT_EQ(s.Message(), c.message) << c.text;
        }
    }
    // What a refused cell shows again: the stored value in the unit shown.
    CLampSystem system = Irregular(2);
    system.Luminaires[1].ModeFactors = {1, 0.25};
    EXPECT_EQ(StoredCellText(system, 1, 1, true), "1000");
    EXPECT_EQ(StoredCellText(system, 1, 1, false), "1.000");
    EXPECT_EQ(StoredCellText(system, 1, 8, true), "0.25");
    // Index 2 lies past the two luminaires and gives an empty text.
    EXPECT_EQ(StoredCellText(system, 2, 1, true), "");
}

TEST(IrregularGrid, TiltLeavingStraightDownSwingsTheAzimuthOnce) {
    CLampSystem s = Irregular(1);
    s.Tilt = 0;
    std::string azimuth;
    std::vector<std::string> row = {"1", "0", "1000", "3000", "30", "0", "45"};
    // The tilt goes from 0 to 30, and the heading becomes 45 rather than the 0 in column 5. The
    // new azimuth comes back as text so that the caller can show it.
    ApplyCell(s, 0, 4, row, true, azimuth);
    EXPECT_EQ(azimuth, "45.0");
    EXPECT_DOUBLE_EQ(s.Heading, 45);
    EXPECT_DOUBLE_EQ(s.Tilt, 30);
    row = {"1", "0", "1000", "3000", "45", "10", "45"};
    // The tilt is already 30 here, so the heading follows column 5 and becomes 10. The text from
    // the first call is emptied, which tells the caller that there is no azimuth to replace.
    ApplyCell(s, 0, 4, row, true, azimuth);
    EXPECT_EQ(azimuth, "");
    EXPECT_DOUBLE_EQ(s.Heading, 10);
}

TEST(IrregularOperations, AddCopiesTheCurrentLuminaire) {
    model::CRoom room = RoomOf({Irregular(5)});
    CLampSystem working = room.LampSystems[0];
    working.SelectedLuminaire = 2;
    ASSERT_TRUE(AddLuminaire(room, 0, working));
    // Adding moves the selection to the new luminaire, so it must be set back to 2 to copy the
    // same one again. The copies are appended at the end, at 5 and 6.
    working.SelectedLuminaire = 2;
    ASSERT_TRUE(AddLuminaire(room, 0, working));
    ASSERT_EQ(working.Luminaires.size(), 7u);
    EXPECT_EQ(working.Luminaires[5], working.Luminaires[2]);
    EXPECT_EQ(working.Luminaires[6], working.Luminaires[2]);
    EXPECT_EQ(working.SelectedLuminaire, 6);
    // Nine is past the seven luminaires, so there is nothing to copy.
    working.SelectedLuminaire = 9;
    EXPECT_FALSE(AddLuminaire(room, 0, working));
}

TEST(IrregularOperations, AddAndRemoveReachTheLinkGroup) {
    CLampSystem derived = Irregular(3);
    derived.LinkSource = 0;
    derived.LinkKind = 3;
    // System 1 derives from system 0, so an add or a remove made on the source must change its
    // number of luminaires too: 3, then 4, then 3 again.
    model::CRoom room = RoomOf({Irregular(3), derived});
    CLampSystem working = room.LampSystems[0];
    working.SelectedLuminaire = 1;
    ASSERT_TRUE(AddLuminaire(room, 0, working));
    EXPECT_EQ(room.LampSystems[1].Luminaires.size(), 4u);
    working.SelectedLuminaire = 0;
    ASSERT_TRUE(RemoveLuminaire(room, 0, working));
    EXPECT_EQ(room.LampSystems[1].Luminaires.size(), 3u);
}

TEST(IrregularOperations, RemoveKeepsTheLastLuminaire) {
    model::CRoom room = RoomOf({Irregular(4)});
    CLampSystem working = room.LampSystems[0];
    // Index 3 is the last of four. After its removal the selection has to step back to 2, and the
    // origin follows to that luminaire.
    working.SelectedLuminaire = 3;
    ASSERT_TRUE(RemoveLuminaire(room, 0, working));
    ASSERT_EQ(working.Luminaires.size(), 3u);
    EXPECT_EQ(working.SelectedLuminaire, 2);
    EXPECT_EQ(working.Origin, working.Luminaires[2].Position);

    CLampSystem single = Irregular(1);
    const CLampSystem before = single;
    // A system may not become empty, so the only luminaire is kept and the copy stays exactly as
    // it was.
    EXPECT_FALSE(RemoveLuminaire(room, 0, single));
    EXPECT_EQ(single, before);
    CLampSystem stray = Irregular(3);
    stray.SelectedLuminaire = -1;  // a grid header row
    EXPECT_FALSE(RemoveLuminaire(room, 0, stray));
}

TEST(IrregularOperations, MoveToAnotherSystemLeavesOneCopyInTheRoom) {
    CLampSystem regular;
    regular.Name = "B";
    // The target starts as a regular system with two default luminaires. Taking in a luminaire
    // with its own position turns it into an irregular one.
    regular.Luminaires.resize(2);
    model::CRoom room = RoomOf({Irregular(3), regular});
    CLampSystem working = room.LampSystems[0];
    working.SelectedLuminaire = 1;
    const model::COneLampSystem moved = working.Luminaires[1];
    ASSERT_TRUE(MoveLuminaireTo(room, 0, working, 1));
    EXPECT_EQ(working.Luminaires.size(), 2u);
    EXPECT_EQ(room.LampSystems[0], working);  // the room has the removal already
    ASSERT_EQ(room.LampSystems[1].Luminaires.size(), 3u);
    EXPECT_EQ(room.LampSystems[1].Luminaires[2], moved);
    EXPECT_EQ(room.LampSystems[1].Irregular, 1);
    std::size_t copies = 0;
    for (const auto& s : room.LampSystems)
        for (const auto& l : s.Luminaires) copies += l == moved;
    // The moved luminaire must not remain in the source, nor arrive twice. The others differ from
    // it in position and add 0 to the sum.
    EXPECT_EQ(copies, 1u);

    EXPECT_FALSE(MoveLuminaireTo(room, 0, working, 0));  // into itself
    EXPECT_FALSE(MoveLuminaireTo(room, 0, working, 5));  // no such system
}

TEST(SystemChooser, ListsOtherSystemsThatAreNotDerived) {
    CLampSystem linked;
    linked.LinkSource = 0;
    model::CRoom room = RoomOf({CLampSystem{}, CLampSystem{}, linked});
    room.LampSystems[0].Name = "Hlavní";
    // System 1 is the one being edited and system 2 is derived, which leaves system 0. An entry
    // carries the index in the room, not its place in the list.
    const auto entries = ChooserEntries(room, 1);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].index, 0);
    EXPECT_EQ(entries[0].name, "Hlavní");
}

}  // namespace
}  // namespace orvia::dialogs
