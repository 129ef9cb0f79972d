#include "tableeditor/core/options_sheet.h"

#include <gtest/gtest.h>

#include "tableeditor/core/named_style_list.h"
#include "tableeditor/core/tests/tabulo_test_support.h"

namespace tabulo {
namespace {

TEST(OptionsSheet, ShownValuesTemplatesAndMargins) {
    EXPECT_EQ(WrapWidthShown(5), 10);
    EXPECT_EQ(WrapWidthShown(1001), 10);
    EXPECT_EQ(WrapWidthShown(50), 50);
    EXPECT_EQ(MillimetresFromPixels(96, 96.0), 25);  // an inch: 25.4 mm, truncated
    EXPECT_EQ(PixelsFromMillimetres(254, 96.0), 960);

    COptions record;
    record.breakTextWidth = 5;
    record.headerFooter = {"a\tb\tc\td", "x\ty\tz\tu\tv\tw"};
    OptionsSheet sheet(record);
    EXPECT_EQ(sheet.Values().breakTextWidth, 10);
    EXPECT_EQ(sheet.Fields(), (std::vector<std::string>{"a", "b", "c", "d", "", ""}));
    sheet.SelectTemplate(1);  // the first is stored with all six fields
    EXPECT_EQ(record.headerFooter[0], "a\tb\tc\td\t\t");
    sheet.Fields()[0] = "%PAGE%";
    sheet.Values().printMarginLeft = 3;
    sheet.Values().printMarginTop = 20;
    sheet.Ok({5, 5, 5, 5});
    EXPECT_EQ(record.headerFooter[1], "%PAGE%\ty\tz\tu\tv\tw");
    EXPECT_EQ(record.printMarginLeft, 5);
    EXPECT_EQ(record.printMarginTop, 20);
    EXPECT_EQ(record.breakTextWidth, 10);

    // Cancel gives the template list back as it was when the sheet opened.
    const std::vector<std::string> before = record.headerFooter;
    OptionsSheet cancelled(record);
    cancelled.Fields()[1] = "changed";
    cancelled.SelectTemplate(1);
    EXPECT_NE(record.headerFooter, before);
    cancelled.Cancel();
    EXPECT_EQ(record.headerFooter, before);
}

TEST(NamedStyleList, EntriesEditsAndCommit) {
    testing::UseCzechPack();
    StyleTable app;
    app.styles = {{"Nadpis", "000000|ffff99|T|2"}, {"Poznámka", "606060||K|-1"}, {"Skupina", "|dde8f5|T|0"}};
    app.rows = {{"Nadpis", 4}, {"Poznámka", 1}, {"Skupina", 2}};
    const StyleTable original = app;

    NamedStyleList list("/ff0000|||", true, app);
    ASSERT_EQ(list.Entries().size(), 4u);
    EXPECT_EQ(list.Entries()[0].name, "(styl výběru)");
    EXPECT_EQ(list.Entries()[1].name, "Poznámka");  // by row
    EXPECT_EQ(list.Entries()[3].name, "Nadpis");
    EXPECT_TRUE(list.MarkEnabled());
    list.StyleChanged("00ff00|||", true);
    EXPECT_EQ(list.ConcreteStyle("00ff00|||", true), "/00ff00|||");

    const orvia::Status taken = list.Add("Nadpis", "x|||");
    EXPECT_EQ(taken.MessageId(), 1256);
    EXPECT_EQ(list.Entries().size(), 4u);
    ASSERT_TRUE(list.Add("Nový", "0000ff|||").ok());
    EXPECT_EQ(list.Rename(4, "Skupina").MessageId(), 1256);
    ASSERT_TRUE(list.Rename(4, "Modrý").ok());
    list.Select(1);
    EXPECT_FALSE(list.MarkEnabled());
    list.Remove(2);  // Skupina
    // Cancel: the application's table is not touched.
    EXPECT_EQ(app.styles, original.styles);
    EXPECT_EQ(app.rows, original.rows);

    list.CommitTo(app);
    EXPECT_EQ(app.styles, (std::map<std::string, std::string>{
                              {"Poznámka", "606060||K|-1"}, {"Nadpis", "000000|ffff99|T|2"}, {"Modrý", "0000ff|||"}}));
    EXPECT_EQ(app.rows, (std::map<std::string, int>{{"Poznámka", 0}, {"Nadpis", 1}, {"Modrý", 2}}));
    EXPECT_TRUE(app.changed);

    // Named styles only: no concrete entry, and its style is empty.
    NamedStyleList only(kNoConcreteStyle, false, original);
    EXPECT_EQ(only.Entries().size(), 3u);
    EXPECT_EQ(only.ConcreteStyle("0000ff|||", false), "");
}

// At closing the edited style is what the controls show: the concrete
// entry's own, or a named style chosen in the list. In row mode the row's
// page break follows the "/" box while the concrete entry is shown, else
// the concrete entry as it was left.
TEST(NamedStyleList, TheStyleAtClosingIsTheShownOne) {
    testing::UseCzechPack();
    StyleTable app;
    app.styles = {{"Nadpis", "000000|ffff99|T|2"}};
    app.rows = {{"Nadpis", 0}};
    struct Case {
        const char* opened;  // the row's style
        bool rowMode;
        int select;        // 0 the concrete entry, 1 "Nadpis"
        bool unmark;       // the "/" box cleared on the concrete entry first
        const char* shown;  // the controls at OK
        bool markBox;
        const char* want;
    };
    const Case cases[] = {
        {"/ff0000|||", true, 1, false, "000000|ffff99|T|2", false, "/000000|ffff99|T|2"},
        {"/ff0000|||", true, 1, true, "000000|ffff99|T|2", false, "000000|ffff99|T|2"},
        {"ff0000|||", true, 1, false, "000000|ffff99|T|2", true, "000000|ffff99|T|2"},
        {"/ff0000|||", true, 0, false, "00ff00|||", false, "00ff00|||"},
        {"/ff0000|||", false, 1, false, "000000|ffff99|T|2", false, "000000|ffff99|T|2"},
        {"/ff0000|||", false, 0, false, "ff0000|||", true, "ff0000|||"},
        {"", true, 1, false, "000000|ffff99|T|2", false, "000000|ffff99|T|2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opened) + (c.rowMode ? " row" : " rows") + " entry " + std::to_string(c.select));
        NamedStyleList list(c.opened, c.rowMode, app);
        if (c.unmark) list.StyleChanged("ff0000|||", false);
        list.Select(c.select);
        EXPECT_EQ(list.ConcreteStyle(c.shown, c.markBox), c.want);
    }
}

}  // namespace
}  // namespace tabulo
