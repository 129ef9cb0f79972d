// Which luminaire a new road's row gets: one chosen from the catalogues,
// the one remembered from the last road, a project type, or none (refused).
#include <gtest/gtest.h>

#include "dialogs/core/road_luminaire_choice.h"
#include "platform/string_table.h"

namespace orvia::dialogs {
namespace {

using shell::RoadLuminaire;

// One workbook number serves for both the luminaire and its lamp; the flux fields keep their
// defaults.
RoadLuminaire Luminaire(int workbook, int record, int lampRecord, const char* text) {
    RoadLuminaire l;
    l.luminaireDatabase = workbook;
    l.luminaireRecord = record;
    l.lampDatabase = workbook;
    l.lampRecord = lampRecord;
    l.text = text;
    return l;
}

// A project with one luminaire type: its list entry as the dialog makes it.
model::CLuminaireLamp ProjectType() {
    model::CLuminaireLamp type;
    type.Marking = "A";
    type.Type = "SV-1";
    type.Name = "Uliční";
    type.LampText = "1x SON 250 W";
    type.LuminaireDatabase = 12;
    type.LuminaireRecord = 7;
    type.LampDatabase = 12;
    type.LampRecord = 3;
    // Equal to the flux of the lamp in the first test, so the type does not count as having a flux
    // of its own.
    type.Flux = 33200;
    return type;
}

TEST(RoadLuminaireChoice, LastChosenFirstThenTheProjectsTypes) {
    const model::CLuminaireLamp a = ProjectType();
    model::CLuminaireLamp b = a;
    b.Marking = "B";
    b.LuminaireRecord = 8;
    b.Flux = 0;
    luminaires::CLamp lamp;
    // Workbook 12 and record 3 are the numbers the project types carry for their lamp, which ties
    // this light source to them.
    lamp.LampWorkbookNo = 12;
    lamp.LampRecordNo = 3;
    lamp.Flux = 33200;

    EXPECT_TRUE(RoadLuminaireChoices({}, {}, std::nullopt).empty());
    const auto types = RoadLuminaireChoices({a, b}, {lamp}, std::nullopt);
    ASSERT_EQ(types.size(), 2u);
    // Built from the marking, the type and the name, then a comma and the lamp text.
    EXPECT_EQ(types[0].text, "A SV-1 Uliční, 1x SON 250 W");
    EXPECT_EQ(types[0].luminaireRecord, 7);
    EXPECT_EQ(types[0].useOwnFlux, 0) << "the light source's own flux";
    EXPECT_EQ(types[1].luminaireRecord, 8);
    EXPECT_EQ(types[1].useOwnFlux, 0) << "a type without a flux of its own";

    // The last one chosen comes first and is not offered twice.
    const auto withLast = RoadLuminaireChoices({a, b}, {lamp}, types[1]);
    // Still two entries: the remembered one has moved to the front and its place among the types
    // is dropped.
    ASSERT_EQ(withLast.size(), 2u);
    EXPECT_EQ(withLast[0], types[1]);
    EXPECT_EQ(withLast[1], types[0]);
}

// Each row replays what the dialog does: build the list, perhaps add a catalogue choice, settle
// the selection, then ask for the row's luminaire. The expected entry and the length of the list
// are checked together, so an entry offered twice would show.
TEST(RoadLuminaireChoice, TheRowGetsTheChosenTheRememberedOrNoneIsRefused) {
    const RoadLuminaire remembered = Luminaire(27, 5, 2, "remembered");
    const RoadLuminaire catalogue = Luminaire(1040, 11, 4, "catalogue");
    const RoadLuminaire typeA = RoadLuminaireChoices({ProjectType()}, {}, std::nullopt).at(0);
    RoadLuminaire sameAsType = typeA;
    // Just the text differs from the project's type. The list must still hold one entry
    // afterwards, which shows that the text plays no part in recognising a luminaire already
    // listed.
    sameAsType.text = "the same luminaire from the catalogue";
    const struct Case {
        const char* what;
        bool remember;
        bool projectType;
        std::optional<RoadLuminaire> fromCatalogue;
        int selected;                           // -1: the entry the dialog selects itself
        std::optional<RoadLuminaire> expected;  // none: refused
        std::size_t listed;
    } cases[] = {
        {"empty project, nothing remembered, nothing chosen", false, false, std::nullopt, -1, std::nullopt, 0},
        {"empty project, chosen from the catalogue", false, false, catalogue, -1, catalogue, 1},
        {"remembered from the last road, preselected", true, false, std::nullopt, -1, remembered, 1},
        {"remembered first, then the project's types", true, true, std::nullopt, -1, remembered, 2},
        {"the project's type picked below the remembered", true, true, std::nullopt, 1, typeA, 2},
        {"the catalogue's choice comes before the remembered", true, true, catalogue, -1, catalogue, 3},
        {"a catalogue choice already listed is selected, not added", false, true, sameAsType, -1, typeA, 1},
        {"an entry the list does not hold", true, false, std::nullopt, 5, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<RoadLuminaire> offered =
            RoadLuminaireChoices(c.projectType ? std::vector{ProjectType()} : std::vector<model::CLuminaireLamp>{},
                                 {}, c.remember ? std::optional(remembered) : std::nullopt);
        // The first entry is the default, so a remembered luminaire, which stands first, is
        // preselected.
        int selected = 0;
        // May lengthen the list and returns the index of the entry to select. It comes before the
        // next line so that a pick made by hand overrides it.
        if (c.fromCatalogue) selected = AddCatalogueChoice(offered, *c.fromCatalogue);
        if (c.selected >= 0) selected = c.selected;
        if (offered.empty()) selected = -1;  // the dialog's list shows only its hint
        EXPECT_EQ(offered.size(), c.listed);
        std::optional<RoadLuminaire> row;
        // Index -1 on an empty list and index 5 on a list of one are both refused, and the row
        // then stays without a luminaire.
        const Status picked = PickRoadLuminaire(offered, selected, row);
        if (!c.expected) {
            EXPECT_FALSE(picked.ok());
            EXPECT_EQ(picked.Message(), "Zvolte svítidlo vozovky v poli Svítidlo (tlačítko Katalog...) !");
            EXPECT_FALSE(row.has_value());
            continue;
        }
        ASSERT_TRUE(picked.ok()) << picked.Message();
        ASSERT_TRUE(row.has_value());
        EXPECT_TRUE(SameRoadLuminaire(*row, *c.expected)) << row->text;
    }
}

TEST(RoadLuminaireChoice, TheCatalogueWindowGivesItsLuminaireSourceAndFluxOrRefuses) {
    model::CLampSystem page;  // as the selection page leaves it
    page.LuminaireDatabase = 1040;
    page.LuminaireRecord = 11;
    // The fields are separated by commas, and the road's text takes the first two of them, then
    // the first field of the lamp text: "UL-150 Uliční LED, LED-60".
    page.LuminaireText = "UL-150,Uliční LED,IP66,LED 60W,92%";
    page.LampDatabase = 1040;
    page.LampRecord = 4;
    page.LampText = "LED-60,Modul 60 W,60W,7800lm,50000 h";
    page.OwnFlux = 7000;
    // Decides whether the 7000 above counts. With 0 here the result has an own flux of 0, although
    // OwnFlux still holds 7000.
    page.UseOwnFlux = 1;

    const struct Case {
        const char* what;
        // The lambdas capture nothing and so convert to a plain function pointer. They change a
        // copy of the page, so no case affects the next.
        void (*change)(model::CLampSystem&);
        int refusedWith;  // 0: taken
        const char* text;
        int lampRecord;
        double ownFlux;
    } cases[] = {
        {"luminaire, source and own flux", [](model::CLampSystem&) {}, 0, "UL-150 Uliční LED, LED-60", 4, 7000},
        {"the source's own flux", [](model::CLampSystem& s) { s.UseOwnFlux = 0; }, 0, "UL-150 Uliční LED, LED-60",
         4, 0},
        {"no source row selected", [](model::CLampSystem& s) { s.LampRecord = 0; }, 0, "UL-150 Uliční LED", 0,
         7000},
        {"no luminaire row selected", [](model::CLampSystem& s) { s.LuminaireRecord = 0; },
         kIdsNoCatalogueLuminaire, "", 0, 0},
        {"no catalogue open", [](model::CLampSystem& s) { s.LuminaireDatabase = 0; }, kIdsNoCatalogueLuminaire, "",
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model::CLampSystem system = page;
        c.change(system);
        RoadLuminaire out;
        const Status taken = CatalogueRoadLuminaire(system, out);
        if (c.refusedWith != 0) {
            EXPECT_EQ(taken.MessageId(), c.refusedWith);
            // Both refusals share this text: no row selected and no catalogue open look the same
            // to the user.
            EXPECT_EQ(taken.Message(), "Vyberte svítidlo v seznamu svítidel katalogu !");
            continue;
        }
        ASSERT_TRUE(taken.ok());
        EXPECT_EQ(out.text, c.text);
        EXPECT_EQ(out.luminaireDatabase, 1040);
        EXPECT_EQ(out.luminaireRecord, 11);
        EXPECT_EQ(out.lampRecord, c.lampRecord);
        // Without a lamp record the workbook number is dropped as well, although the page still
        // holds 1040. A luminaire without a source is accepted, and its own flux is kept.
        EXPECT_EQ(out.lampDatabase, c.lampRecord > 0 ? 1040 : 0);
        EXPECT_DOUBLE_EQ(out.ownFlux, c.ownFlux);
        // The flag follows the flux: 1 when an own flux was taken over, 0 when the source's flux
        // applies.
        EXPECT_EQ(out.useOwnFlux, c.ownFlux > 0 ? 1 : 0);
        // The window reopens on what it gave.
        const model::CLampSystem again = CatalogueStart(&out);
        EXPECT_EQ(again.LuminaireRecord, 11);
        EXPECT_EQ(again.LampRecord, c.lampRecord);
    }
    // Without an earlier choice the window opens with no luminaire selected; record 0 is what
    // CatalogueRoadLuminaire refuses above.
    EXPECT_EQ(CatalogueStart(nullptr).LuminaireRecord, 0);
}

}  // namespace
}  // namespace orvia::dialogs
