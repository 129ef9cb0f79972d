// Rules of the room sheet, its standards table and the irregular outline,
// with values worked by hand.
#include <gtest/gtest.h>

#include <filesystem>

#include "dbaccess/cdata.h"
#include "dbaccess/db_value.h"
#include "dialogs/core/room_sheet.h"
#include "model/project_file.h"

#include <unistd.h>

namespace orvia::dialogs {
namespace {

namespace fs = std::filesystem;

// Stores a project that holds just this room. Comparing two results therefore compares everything
// Store writes about the room, so a test can show that a refused sheet left it untouched without
// naming its fields. The argument of Store is fixed at 0, so that it cannot cause a difference
// between two calls.
std::string Bytes(const model::CRoom& room) {
    model::ProjectFile file;
    file.Rooms = {room};
    const std::vector<std::uint8_t> bytes = file.Store(0);
    return {bytes.begin(), bytes.end()};
}

// The upper limit is inclusive: 0.99 is taken, 0.991 and 1 are not. Both an empty and an
// unreadable text give 0 here, so ReadReflectance alone does not catch "abc"; ApplyRoomSheet does,
// as the test of the surface names below shows.
TEST(RoomSheetRules, Reflectances) {
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"0.99", true, 0.99}, {"0.991", false, 0}, {"-0.01", false, 0}, {"0,5", true, 0.5},
                 {"", true, 0},        {"abc", true, 0},    {"1", false, 0}};
    for (const auto& c : cases) {
        const std::optional<double> value = ReadReflectance(c.text);
        EXPECT_EQ(value.has_value(), c.ok) << c.text;
        // A refused text yields no value at all, so the 0 in its table row is only a filler and
        // must not be compared.
        if (value) {
            EXPECT_DOUBLE_EQ(*value, c.value) << c.text;
        }
    }
}

TEST(RoomSheetRules, LengthsInTheUnitShownAndBack) {
    model::CRoom room;
    // The flag selects millimetres: the default room's 10 m reads "10000" with it and "10.000"
    // without. ApplyRoomSheet must get the same flag as LoadRoomSheet, or the texts would be read
    // back in the wrong unit.
    RoomSheetTexts texts = LoadRoomSheet(room, true);
    EXPECT_EQ(texts.length, "10000");
    EXPECT_EQ(LoadRoomSheet(room, false).length, "10.000");
    texts.length = "12000";
    texts.height = "3020";
    texts.reflectance[kWall2] = "0,45";
    texts.cleaningInterval = " 6";
    texts.reliability = "0,9";
    // Index 1 is the entered maintenance mode, stored as method 2. The interval and the
    // reliability are disabled in this mode, yet readable texts in them still reach the room: " 6"
    // as 6 and "0,9" as 0.9, with the blank and the decimal comma accepted.
    texts.modeIndex = 1;
    ASSERT_TRUE(ApplyRoomSheet(texts, room, true).ok());
    EXPECT_DOUBLE_EQ(room.Length, 12);
    EXPECT_DOUBLE_EQ(room.Height, 3.02);
    EXPECT_DOUBLE_EQ(room.WallReflectance2, 0.45);
    EXPECT_EQ(room.CleaningInterval, 6);
    EXPECT_DOUBLE_EQ(room.LampSurvivalFactor, 0.9);
    EXPECT_EQ(room.MaintenanceMethod, 2);
}

TEST(RoomSheetRules, RefusedOkChangesNothing) {
    model::CRoom room;
    room.Name = "Kancelář";
    const std::string before = Bytes(room);
    RoomSheetTexts texts = LoadRoomSheet(room, true);
    // Name and length are valid and differ from the room's. If ApplyRoomSheet stored each field as
    // soon as it passed, these two would already be in the room when wall 4 is refused, and the
    // byte comparison would fail.
    texts.name = "Sklad";
    texts.length = "20000";
    texts.reflectance[kWall4] = "0.991";  // the last one checked
    const Status refused = ApplyRoomSheet(texts, room, true);
    EXPECT_EQ(refused.Message(), "Chybná hodnota: Stěna 4 (odraznost) ! Zadejte číslo od 0 do 0.99.");
    EXPECT_EQ(Bytes(room), before);
}

TEST(RoomSheetRules, ARefusedReflectanceNamesItsSurface) {
    model::CRoom room;
    const std::string before = Bytes(room);
    // The outdoor flag changes only how a surface is named in the message; the range stays 0 to
    // 0.99. Unlike ReadReflectance, the sheet refuses "abc", while an empty field still passes.
    const struct {
        Reflectance surface;
        const char* text;
        bool outdoor;
        const char* message;  // nullptr: taken
    } cases[] = {
        {kCeiling, "1.5", false, "Chybná hodnota: Strop (odraznost) ! Zadejte číslo od 0 do 0.99."},
        {kFloor, "-0.1", false, "Chybná hodnota: Podlaha (odraznost) ! Zadejte číslo od 0 do 0.99."},
        {kWall2, "abc", false, "Chybná hodnota: Stěna 2 (odraznost) ! Zadejte číslo od 0 do 0.99."},
        {kCeiling, "1,5", true, "Chybná hodnota: Horní hranice (odraznost) ! Zadejte číslo od 0 do 0.99."},
        {kFloor, "2", true, "Chybná hodnota: Terén (odraznost) ! Zadejte číslo od 0 do 0.99."},
        {kWall3, "0.995", true, "Chybná hodnota: Boční hranice 3 (odraznost) ! Zadejte číslo od 0 do 0.99."},
        {kWall1, "", false, nullptr},  // an empty field reads 0
        {kWall1, "0,99", true, nullptr},
    };
    for (const auto& c : cases) {
        RoomSheetTexts texts = LoadRoomSheet(room, true);
        texts.reflectance[c.surface] = c.text;
        // Each case works on its own copy, because the accepted ones may change the room and would
        // otherwise spoil the comparison with the stored bytes for the cases after them.
        model::CRoom copy = room;
        const Status s = ApplyRoomSheet(texts, copy, true, c.outdoor);
        EXPECT_EQ(s.ok(), c.message == nullptr) << c.text;
        if (c.message != nullptr) {
            EXPECT_EQ(s.Message(), c.message) << c.text;
            EXPECT_EQ(Bytes(copy), before) << c.text;
        }
    }
}

TEST(RoomSheetRules, ARoomSizeThatCannotBeIsRefusedWithItsFieldNamed) {
    model::CRoom room;
    room.Name = "Kancelář";
    const std::string before = Bytes(room);
    // The pointer to member lets one loop put a bad text into any field. Sizes must be finite
    // numbers above zero with nothing after them: "1e400" overflows a double and "3000 mm" has
    // trailing text. An origin need only be a number. The renewal interval takes no fraction, so
    // "12,5" fails, and a reliability of 0 or 1.2 is out of range.
    const struct {
        std::string RoomSheetTexts::*field;
        const char* text;
        const char* message;
    } cases[] = {
        {&RoomSheetTexts::length, "-5000", "Chybná hodnota: Délka !"},
        {&RoomSheetTexts::length, "0", "Chybná hodnota: Délka !"},
        {&RoomSheetTexts::width, "abc", "Chybná hodnota: Šířka !"},
        {&RoomSheetTexts::width, "", "Chybná hodnota: Šířka !"},
        {&RoomSheetTexts::height, "1e400", "Chybná hodnota: Výška !"},
        {&RoomSheetTexts::height, "3000 mm", "Chybná hodnota: Výška !"},
        {&RoomSheetTexts::originX, "x", "Chybná hodnota: Počátek X !"},
        // Maintenance by the standard with individual replacement (the room's default).
        {&RoomSheetTexts::cleaningInterval, "0", "Chybná hodnota: Interval čištění svítidel !"},
        {&RoomSheetTexts::renewalInterval, "12,5", "Chybná hodnota: Interval obnovy povrchů !"},
        {&RoomSheetTexts::reliability, "1.2", "Chybná hodnota: Funkční spolehlivost !"},
        {&RoomSheetTexts::reliability, "0", "Chybná hodnota: Funkční spolehlivost !"},
    };
    for (const auto& c : cases) {
        RoomSheetTexts texts = LoadRoomSheet(room, true);
        texts.name = "Sklad";
        texts.*c.field = c.text;
        // This loop applies the sheet to the room itself, not to a copy. That works because every
        // case is refused and must leave the room as it was; a field that slipped through would
        // also show in the cases that follow.
        const Status refused = ApplyRoomSheet(texts, room, true);
        EXPECT_EQ(refused.Message(), c.message) << c.text;
        EXPECT_EQ(Bytes(room), before) << c.text;
    }
    // Entered maintenance: the factor and the reduction are read, the
    // intervals (disabled) keep what they showed.
    const struct {
        std::string RoomSheetTexts::*field;
        const char* text;
        const char* message;  // empty: taken
    } entered[] = {
        {&RoomSheetTexts::factor, "0", "Chybná hodnota: Udržovací činitel přímý !"},
        {&RoomSheetTexts::factor, "abc", "Chybná hodnota: Udržovací činitel přímý !"},
        {&RoomSheetTexts::reduction, "-0.1", "Chybná hodnota: Snížení odraznosti !"},
        {&RoomSheetTexts::reduction, "1.5", "Chybná hodnota: Snížení odraznosti !"},
        {&RoomSheetTexts::lampInterval, "abc", ""},
    };
    for (const auto& c : entered) {
        RoomSheetTexts texts = LoadRoomSheet(room, true);
        texts.modeIndex = 1;
        // Both entered values get acceptable texts before the case overwrites one field, so the
        // message can only come from the field under test.
        texts.factor = "0.8";
        texts.reduction = "0";
        texts.*c.field = c.text;
        model::CRoom copy = room;
        EXPECT_EQ(ApplyRoomSheet(texts, copy, true).Message(), c.message) << c.text;
        // An accepted case has an empty message and does change the copy, at least in its
        // maintenance method, so the bytes are compared only after a refusal.
        if (*c.message != 0) {
            EXPECT_EQ(Bytes(copy), before) << c.text;
        }
    }
    // A room below the ground is a position, not a size.
    RoomSheetTexts texts = LoadRoomSheet(room, true);
    texts.originZ = "-3000";
    ASSERT_TRUE(ApplyRoomSheet(texts, room, true).ok());
    EXPECT_DOUBLE_EQ(room.Origin.z, -3);
}

TEST(RoomSheetRules, MaintenanceEnabling) {
    // The first argument is the maintenance mode and the second the kind of replacement. Under the
    // standard mode the two kinds exclude each other's field: individual replacement opens the
    // reliability, group replacement the lamp interval.
    const MaintenanceEnabling individual = MaintenanceControls(0, 0);
    EXPECT_FALSE(individual.lampInterval);
    EXPECT_TRUE(individual.reliability);
    EXPECT_TRUE(individual.environment);
    EXPECT_FALSE(individual.factor);
    const MaintenanceEnabling group = MaintenanceControls(0, 1);
    EXPECT_TRUE(group.lampInterval);
    EXPECT_FALSE(group.reliability);
    // In the entered mode even the choice of replacement is disabled, so the second argument no
    // longer opens anything checked here.
    const MaintenanceEnabling entered = MaintenanceControls(1, 0);
    EXPECT_FALSE(entered.cleaning || entered.lampInterval || entered.reliability || entered.replacement);
    EXPECT_TRUE(entered.factor && entered.reduction);
}

TEST(RoomSheetRules, HeightChangeLiftsSystemsWithALuminaire) {
    model::CRoom room;
    room.LampSystems.resize(2);
    // This reference points into the vector. It holds until the erase at the end of the test,
    // which moves the second system into this place, so lit must not be read as the first system
    // after that.
    model::CLampSystem& lit = room.LampSystems[0];
    lit.LuminaireDatabase = 27;
    lit.LuminaireRecord = 3;
    lit.LuminaireIndex = -1;  // not loaded yet: still a luminaire
    lit.Origin = {1, 1, 2.8};
    lit.MountingHeight = 2.8;
    lit.Luminaires.resize(2);
    for (auto& l : lit.Luminaires) l.Position.z = 2.8;
    room.LampSystems[1].Origin.z = 2.5;  // no luminaire chosen

    // A change of 5 mm is too small to ask about, while the 20 mm below is enough. The old height
    // is passed separately because the room already holds the new one.
    room.Height = 3.005;
    EXPECT_FALSE(NeedsLiftQuestion(room, 3.0));
    room.Height = 3.02;
    EXPECT_TRUE(NeedsLiftQuestion(room, 3.0));
    // The difference is added to the system's origin, its mounting height and each of its
    // luminaires: 2.8 + 0.02 = 2.82. The checks allow a tiny tolerance because 3.02 - 3.0 is not
    // exactly 0.02 in binary. The system without a luminaire stays at 2.5.
    LiftLuminaires(room, room.Height - 3.0);
    EXPECT_NEAR(lit.Origin.z, 2.82, 1e-12);
    EXPECT_NEAR(lit.MountingHeight, 2.82, 1e-12);
    EXPECT_NEAR(lit.Luminaires[1].Position.z, 2.82, 1e-12);
    EXPECT_DOUBLE_EQ(room.LampSystems[1].Origin.z, 2.5);

    room.LampSystems.erase(room.LampSystems.begin());
    EXPECT_FALSE(NeedsLiftQuestion(room, 3.0));  // no system has a luminaire: no question
}

TEST(RoomSheetRules, StandardChoiceReachesRoomSystemsAndAreas) {
    model::CRoom room;
    room.LampSystems.resize(2);
    room.WorkSystems.resize(2);
    // The name comes from cell 0, the illuminance from cell 4 and the glare limit from cell 5,
    // where a decimal comma is accepted.
    const StandardChoice choice = ChoiceOfRow({"Ukázková kancelář", "U1", "", "0,6", "500", "19,5"});
    EXPECT_DOUBLE_EQ(choice.glareLimit, 19.5);
    ApplyStandardChoice(choice, room, model::kProjectInterior, nullptr);
    EXPECT_EQ(room.ViewSettings.LimitE, 500);
    EXPECT_EQ(room.ViewSettings.LimitUGR, 19.5);
    for (const auto& s : room.LampSystems) EXPECT_EQ(s.RequiredIlluminance, 500);
    for (const auto& a : room.WorkSystems) {
        EXPECT_EQ(a.ViewSettings.LimitE, 500);
        EXPECT_EQ(a.ViewSettings.LimitUGR, 19.5);
    }
    // Outdoors the areas take it as GR, the room still as UGR.
    ApplyStandardChoice({"Venku", 20, 50}, room, model::kProjectOutdoor, nullptr);
    EXPECT_EQ(room.ViewSettings.LimitUGR, 50);
    EXPECT_EQ(room.WorkSystems[0].ViewSettings.LimitGR, 50);
    // The 19.5 is left over from the indoor choice above, which shows that an outdoor choice
    // writes the areas' GR limit and leaves their UGR limit alone.
    EXPECT_EQ(room.WorkSystems[0].ViewSettings.LimitUGR, 19.5);
    // A row shorter than the standard layout is allowed; the missing illuminance cell reads as 0
    // instead of being accessed out of range.
    EXPECT_EQ(ChoiceOfRow({"x"}).illuminance, 0);
}

TEST(RoomSheetRules, FindIgnoresCaseUnlessAsked) {
    StandardTable table;
    table.rows = {{"Chodba", "100"}, {"Sklad ABC", "200"}, {"Šatna", "abc"}};
    // The third argument is the row where the search starts, and a hit may lie inside a longer
    // text: "abc" matches "Sklad ABC" in row 1. Starting at row 2 skips that row and finds the
    // next one. A row of -1 means no hit.
    EXPECT_EQ(FindInTable(table, "abc", 0, false).row, 1);
    EXPECT_EQ(FindInTable(table, "abc", 0, false).column, 0);
    EXPECT_EQ(FindInTable(table, "abc", 2, false).column, 1);   // find next continues below
    EXPECT_EQ(FindInTable(table, "abc", 0, true).row, 2);       // match case
    EXPECT_EQ(FindInTable(table, "šatna", 0, false).row, 2);    // Czech letters fold too
    EXPECT_EQ(FindInTable(table, "xyz", 0, false).row, -1);
    // When case is ignored, the message shows the searched text in capitals; with match case it is
    // shown as typed.
    EXPECT_EQ(NotFoundMessage("xyz", false), "Text <XYZ> nenalezen !");
    EXPECT_EQ(NotFoundMessage("xyz", true), "Text <xyz> nenalezen !");
}

TEST(RoomSheetRules, StandardWorkbookIsFoundWhateverItsLetterCase) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    // Removing the folder first clears what an aborted run may have left, since a failed ASSERT
    // returns before the removal at the end.
    const fs::path folder = fs::temp_directory_path() / ("orvia-standards-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    StandardTable table;
    // The folder is still empty here, so the message has to name the expected file. The workbook
    // created next differs from that name in the case of both stem and extension.
    const Status missing = ReadStandardTable(folder.string(), 0, table);
    EXPECT_EQ(missing.MessageId(), 61446);
    EXPECT_NE(missing.Text().find("KVX-N12464-1.xls"), std::string::npos);
    {
        // The inner block ends the life of the writing object before ReadStandardTable opens the
        // same file.
        CData db;
        ASSERT_EQ(db.Create((folder / "kvx-n12464-1.XLS").string(), "Excel 8.0"), 1);
        // The columns have to be declared before CreateTable. Their order matters, because
        // ChoiceOfRow goes by position: the fifth holds the illuminance and the sixth the glare
        // limit.
        for (const char* name : {"Název", "B", "C", "D", "Em", "UGR"})
            db.AddColBeforeCreateTable(name, korvel::kDbText, 255, -2);
        ASSERT_EQ(db.CreateTable("Ukázka"), 1);
        ASSERT_EQ(db.AddRow(), 1);
        const char* cells[] = {"Sklad ABC", "", "", "", "200", "25"};
        // Empty texts are not written, so the row is read back with cells that were never set, and
        // the later cells must still keep their positions.
        for (int c = 0; c < 6; ++c)
            if (*cells[c] != 0) {
                ASSERT_EQ(db.SetValue(c, korvel::DbValue::Text(cells[c]), -1), 1);
            }
        ASSERT_EQ(db.CloseTable(), 1);
        ASSERT_EQ(db.Close(), 1);
    }
    ASSERT_TRUE(ReadStandardTable(folder.string(), 0, table).ok());
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.columns.front(), "Název");
    EXPECT_EQ(ChoiceOfRow(table.rows[0]).illuminance, 200);
    EXPECT_EQ(ChoiceOfRow(table.rows[0]).glareLimit, 25);
    fs::remove_all(folder);
}

// The shipped sample tables: marked as samples, and their rows reach the
// room through the same path as a real table's.
TEST(RoomSheetRules, ShippedSampleTablesReachTheRoom) {
    const std::string data = (fs::path(ORVIA_SOURCE_DIR) / "data").string();
    for (int type : {model::kProjectInterior, model::kProjectOutdoor}) {
        StandardTable table;
        ASSERT_TRUE(ReadStandardTable(data, type, table).ok()) << type;
        // This has to be an ASSERT, since the next line reads column 5 and would run past the end
        // of a narrower table.
        ASSERT_GE(table.columns.size(), 6u);
        EXPECT_EQ(table.columns[5], type == model::kProjectOutdoor ? "GR" : "UGR");
        for (const auto& row : table.rows) EXPECT_NE(row[2].find("Ukázková data"), std::string::npos);
    }
    StandardTable table;
    ASSERT_TRUE(ReadStandardTable(data, model::kProjectInterior, table).ok());
    const CellHit hit = FindInTable(table, "abc", 0, false);
    // Without a hit the row is -1, which the cast below would turn into a huge index, so the test
    // must stop here.
    ASSERT_GE(hit.row, 0);
    const StandardChoice choice = ChoiceOfRow(table.rows[static_cast<std::size_t>(hit.row)]);
    EXPECT_EQ(choice.name, "Ukázka – sklad ABC");
    model::CRoom room;
    room.LampSystems.resize(1);
    room.WorkSystems.resize(1);
    ApplyStandardChoice(choice, room, model::kProjectInterior, nullptr);
    EXPECT_EQ(room.ViewSettings.LimitE, 200);
    EXPECT_EQ(room.LampSystems[0].RequiredIlluminance, 200);
    EXPECT_EQ(room.WorkSystems[0].ViewSettings.LimitE, 200);
    EXPECT_EQ(room.WorkSystems[0].ViewSettings.LimitUGR, 25);
}

TEST(RoomSheetRules, OutlineWallsAndExtent) {
    model::CRoom room;
    room.XSystems.resize(1);
    // The row of blanks is dropped and the rest is converted from millimetres, leaving (2, 1), (8,
    // 1) and (8, 5) in metres.
    const std::vector<model::CVector> points =
        ReadOutlinePoints({{"2000", "1000", "0"}, {"8000", "1000", "0"}, {"", " ", ""}, {"8000", "5000", "0"}}, true);
    ASSERT_EQ(points.size(), 3u);
    OutlineWalls outline;
    ASSERT_TRUE(BuildOutlineWalls(points, 3.0, 0.2, room, outline).ok());
    // The extent is the span of the points: 8 - 2 = 6 along x and 5 - 1 = 4 along y. The origin is
    // their lowest corner, (2, 1, 0).
    EXPECT_DOUBLE_EQ(outline.length, 6);
    EXPECT_DOUBLE_EQ(outline.width, 4);
    EXPECT_EQ(outline.origin, (model::CVector{2, 1, 0}));
    // Three points give two walls, one between each pair of neighbours; no wall is added from the
    // last point back to the first.
    ASSERT_EQ(outline.walls.size(), 2u);
    EXPECT_EQ(outline.walls[0].Name, "Stěna 2");
    EXPECT_EQ(outline.walls[1].Name, "Stěna 3");
    EXPECT_EQ(outline.walls[0].Origin, (model::CVector{0, 0, 0}));
    // Wall origins are relative to the outline's origin: (8, 1) - (2, 1) = (6, 0).
    EXPECT_EQ(outline.walls[1].Origin, (model::CVector{6, 0, 0}));
    EXPECT_EQ(outline.walls[1].LengthVector, (model::CVector{0, 4, 0}));
    // Right of the way along +x seen from above is -y; along +y it is +x.
    EXPECT_NEAR(outline.walls[0].WidthVector.y, -0.2, 1e-12);
    EXPECT_NEAR(outline.walls[1].WidthVector.x, 0.2, 1e-12);
    EXPECT_EQ(outline.walls[0].HeightVector, (model::CVector{0, 0, 3}));

    // The new walls are appended to the entry the room already had, 1 + 2 = 3, and WallsCalc is 0
    // afterwards.
    ApplyOutline(outline, room);
    EXPECT_EQ(room.XSystems.size(), 3u);
    EXPECT_EQ(room.WallsCalc, 0);

    OutlineWalls refused;
    // A single point spans no wall, so the build is refused and hands back no walls.
    EXPECT_EQ(BuildOutlineWalls({{1, 1, 0}}, 3, 0.2, room, refused).MessageId(), kIdsOutlineTooShort);
    EXPECT_TRUE(refused.walls.empty());
}

}  // namespace
}  // namespace orvia::dialogs
