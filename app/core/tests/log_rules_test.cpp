#include "app/core/log_rules.h"

#include <gtest/gtest.h>

namespace orvia::shell {
namespace {

TEST(LogRulesTest, CharsPerLineFromSampleWidth) {
    EXPECT_EQ(CharsPerLine(300, 60), 50);  // the sample is ten characters wide
    EXPECT_EQ(CharsPerLine(305, 60), 50);  // integer arithmetic
    EXPECT_EQ(CharsPerLine(0, 60), 0);
    EXPECT_EQ(CharsPerLine(300, 0), -1);   // no measure: no wrapping
}

TEST(LogRulesTest, AddLineStartsWithABreak) {
    LogBuffer log;
    log.AddLine("Výpočet ...");
    log.AddLine("O.K.");
    EXPECT_EQ(log.Text(), "\nVýpočet ...\nO.K.");  // an empty first line
}

TEST(LogRulesTest, AddTextContinuesUntilTheLineIsWiderThanThePane) {
    LogBuffer log;
    log.AddLine("ab");
    log.AddText("cd", 3);   // line "ab" (2) fits: no break
    EXPECT_EQ(log.Text(), "\nabcd");
    log.AddText("ef", 3);   // line "abcd" (4) > 3: text, then a break
    EXPECT_EQ(log.Text(), "\nabcdef\n");
    log.AddText("gh", 3);   // a fresh empty line
    EXPECT_EQ(log.Text(), "\nabcdef\ngh");
}

TEST(LogRulesTest, LineLengthCountsCharactersNotBytes) {
    LogBuffer log;
    log.AddText("ččč", 3);  // 3 characters, 6 bytes: still fits
    log.AddText("x", 3);
    EXPECT_EQ(log.Text(), "čččx");
}

TEST(LogRulesTest, ReachingTheLimitStartsAfresh) {
    LogBuffer log(20);
    log.AddLine("0123456789");       // 11
    log.AddText("abcdefgh", 100);    // 19 < 20: appended
    EXPECT_EQ(log.Length(), 19u);
    log.AddText("X", 100);           // 20 reaches the limit
    EXPECT_EQ(log.Text(), "X");
    log.AddText("Y", 100);
    EXPECT_EQ(log.Text(), "XY");
}

TEST(LogRulesTest, AddLineAtTheLimitStartsAfreshInsteadOfDroppingTheLine) {
    LogBuffer log(20);
    log.AddLine("0123456789");       // 11
    log.AddLine("abcdefg");          // 11 + 8 = 19
    log.AddLine("O.K.");             // would be 24
    EXPECT_EQ(log.Text(), "O.K.");
}

TEST(LogRulesTest, TextGoesToTheInsertionPoint) {
    LogBuffer log;
    log.AddLine("first");
    log.AddLine("second");
    log.SetCaret(6);                 // end of "\nfirst"
    EXPECT_EQ(log.CaretLineLength(), 5u);
    log.AddText("!", 100);
    EXPECT_EQ(log.Text(), "\nfirst!\nsecond");
    log.Clear();
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(log.CaretLineLength(), 0u);
}

TEST(LogRulesTest, DecideAddTextTable) {
    struct Case { std::size_t log, text, line; int perLine; AddTextAction want; };
    const Case cases[] = {
        {0, 5, 0, 10, AddTextAction::Insert},
        {100, 5, 10, 10, AddTextAction::Insert},           // N = C: no break yet
        {100, 5, 11, 10, AddTextAction::InsertWithBreak},  // N > C
        {100, 5, 500, -1, AddTextAction::Insert},          // unmeasured pane
        {kLogTextLimit - 5, 5, 0, 10, AddTextAction::ReplaceAll},
        {kLogTextLimit - 6, 5, 0, 10, AddTextAction::Insert},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideAddText(c.log, c.text, c.line, c.perLine), c.want) << c.log << "/" << c.line;
}

}  // namespace
}  // namespace orvia::shell
