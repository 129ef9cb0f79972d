#include "tableeditor/core/column_info.h"

#include <gtest/gtest.h>

#include "tableeditor/core/column_dialog_rules.h"
#include "tableeditor/core/language_pack.h"

namespace tabulo {
namespace {

TEST(TypeText, TypeAndDecimals) {
    struct Case {
        const char* text;
        int type;
        int decimals;
    };
    const Case cases[] = {
        {"dbLong;5", 4, 5},
        {"dbText", 10, -2},
        {"dbText;", 10, -2},           // trailing ";": no decimals
        {";3dbDouble", 7, -2},          // ";" first: no decimals
        {"Price", -1, -2},
        {"dbDate dbBoolean", 1, -2},    // the first name of the search order wins
        {"dbdouble", -1, -2},           // letter case matters
        {"dbCurrency;x;4", 5, 4},       // the last ";"
        {"dbMemo;12abc", 12, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DaoTypeFromName(c.text), c.type) << c.text;
        EXPECT_EQ(DecimalsFromTypeName(c.text), c.decimals) << c.text;
    }
    EXPECT_EQ(DaoTypeToName(7, 2, true), "dbDouble;2");
    EXPECT_EQ(DaoTypeToName(10, 2, true), "dbText");
    EXPECT_EQ(DaoTypeToName(7, -2, true), "dbDouble");
    EXPECT_EQ(DaoTypeToName(9, 0, false), "dbText");
    EXPECT_EQ(DaoTypeToName(2, 0, true), "dbByte;0");
}

TEST(ColumnInfo, Classes) {
    for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 10, 12}) {
        const CColumnInfo c(type, 0, 0);
        EXPECT_EQ(c.IsNumeric(), type >= 2 && type <= 7) << type;
        EXPECT_EQ(c.IsFloat(), type >= 5 && type <= 7) << type;
        EXPECT_EQ(c.IsDate(), type == 8) << type;
        EXPECT_EQ(c.IsText(), type == 10 || type == 12) << type;
    }
}

TEST(ColumnDialogRules, OpeningChoosesTheEntryAndTheDefaultBox) {
    ColumnDialogRules d(3, 2);
    d.Open("Power", 7, 0, -2);
    EXPECT_EQ(d.Entry(), 7);
    EXPECT_TRUE(d.DefaultDecimals());
    EXPECT_EQ(d.DecimalsField(), 3);  // the option default shown
    EXPECT_EQ(d.Type(), 7);
    EXPECT_FALSE(d.DecimalsEnabled());
    EXPECT_TRUE(d.DefaultBoxEnabled());
    EXPECT_TRUE(d.OkEnabled());
    EXPECT_EQ(d.Decimals(), -2);

    d.Open("Price", 5, 0, -2);
    EXPECT_EQ(d.DecimalsField(), 2);  // "moneyDecimals" for Currency

    d.Open("", 8, 0, 0);
    EXPECT_EQ(d.Entry(), 2);
    EXPECT_FALSE(d.OkEnabled());
    EXPECT_FALSE(d.SizeEnabled());
    EXPECT_FALSE(d.DecimalsEnabled());
    EXPECT_EQ(d.Descriptions(), (std::array<int, 3>{1077, 1078, 0}));
}

// Only a change of a type control changes the type: a Double column with
// 0 decimals (a workbook's numbers) renamed stays Double, an Integer stays
// Integer.
TEST(ColumnDialogRules, RenamingKeepsTheType) {
    ColumnDialogRules d(2, 2);
    for (int type : {7, 4, 3, 6}) {
        d.Open("Power", type, 0, 0);
        d.SetName("Watts");
        EXPECT_EQ(d.Type(), type);
    }
    d.Open("Power", 7, 0, 0);
    EXPECT_EQ(d.Descriptions(), (std::array<int, 3>{1079, 1080, 1081}));  // shown as what it is
    d.SelectEntry(7);
    EXPECT_EQ(d.Type(), 4);  // the user chose the entry: its rule applies
}

TEST(ColumnDialogRules, SizeAndDecimalsSwitchTheType) {
    ColumnDialogRules d(2, 2);
    d.Open("Name", 10, 255, 0);
    d.SetSize(300);
    EXPECT_EQ(d.Type(), 12);  // text above 255 becomes memo
    EXPECT_EQ(d.Entry(), 5);
    EXPECT_EQ(d.Size(), 300);
    d.SetSize(100);
    EXPECT_EQ(d.Type(), 10);

    d.Open("Power", 7, 0, 2);
    d.SetDecimals(0);
    EXPECT_EQ(d.Type(), 4);  // Double with 0 decimals is Long
    EXPECT_EQ(d.Descriptions(), (std::array<int, 3>{1084, 1085, 0}));
    d.SetDecimals(1);
    EXPECT_EQ(d.Type(), 7);

    d.SelectEntry(1);
    EXPECT_EQ(d.Type(), 6);
    d.SetDecimals(0);
    EXPECT_EQ(d.Type(), 3);
    d.SetDefaultDecimals(true);  // option default 2: back to Single
    EXPECT_EQ(d.Type(), 6);
    EXPECT_EQ(d.DecimalsField(), 2);

    d.SelectEntry(6);  // Byte clears decimals and the default box
    EXPECT_EQ(d.Type(), 2);
    EXPECT_EQ(d.DecimalsField(), 0);
    EXPECT_FALSE(d.DefaultDecimals());

    d.SelectEntry(5);
    EXPECT_EQ(d.Size(), 256);  // memo of 255 or less becomes 256
    d.SelectEntry(0);
    EXPECT_EQ(d.Size(), 255);
    EXPECT_TRUE(d.SizeEnabled());

    d.Reset();
    EXPECT_EQ(d.Name(), "");
    EXPECT_EQ(d.Type(), 10);
    EXPECT_FALSE(d.OkEnabled());
}

TEST(ColumnDialogRules, ADuplicateNameIsRefused) {
    LanguagePack pack;
    pack.strings[1093] = "Sloupec %s už existuje.";
    SetCurrentPack(pack);
    ColumnDialogRules d(2, 2);
    d.Open("Name", 10, 255, 0);
    const std::vector<std::string> headers = {"Name", "Power"};
    EXPECT_TRUE(d.Accept(headers).ok());  // its own name is kept
    d.SetName("Power");
    const orvia::Status refused = d.Accept(headers);
    EXPECT_EQ(refused.MessageId(), 1093);
    EXPECT_EQ(refused.Text(), "Sloupec Power už existuje.");
    d.SetName("power");  // compared exactly
    EXPECT_TRUE(d.Accept(headers).ok());
    SetCurrentPack({});
}

}  // namespace
}  // namespace tabulo
