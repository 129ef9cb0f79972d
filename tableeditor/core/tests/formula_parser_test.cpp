/*
 * Feeds formulas to CFormulaParser::Evaluate and checks its three outputs together: the value, the
 * fault position and the text. Position 0 means the syntax was accepted; a mathematical fault also
 * leaves it at 0 and shows up only in the text, so a caller has to look at both. Eval builds a new
 * parser for each formula, which keeps the table rows independent, while the last test reuses one
 * parser to show that nothing carries over. Texts are compared in full, so rewording a message
 * breaks these tests.
 */
#include "tableeditor/core/formula_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tabulo {
namespace {

struct Result {
    double value;
    int position;
    std::string text;
};

// The default locale separates thousands with a no-break space, written as its two UTF-8 bytes. A
// plain blank is therefore no separator here and ends a number, as in "1 2".
Result Eval(const std::string& formula, double x = 1, NumberLocale locale = {',', "\xC2\xA0", 1}) {
    CFormulaParser parser(locale);
    Result r{};
    r.value = parser.Evaluate(formula, x, r.position, r.text);
    return r;
}

// The leading blank belongs to the note, because notes are put straight behind other text: with a
// syntax fault they land between the position and the "!".
constexpr const char* kDomain = " (Ein Error wurde abgefangen)";

TEST(FormulaParser, EvaluatesTheLanguage) {
    struct Case {
        const char* formula;
        double x;
        double want;
    };
    // Powers group from the left, so 2^3^2 is 8^2 = 64 and not 2^9 = 512. A function without
    // parentheses takes just the next factor: SIN 2*X with X = 3 is sin(2)*3. INT cuts toward
    // zero, so -2,7 gives -2 where rounding down would give -3.
    const Case cases[] = {
        {"2+3*4", 1, 14},
        {"2^3^2", 1, 64},    // left to right
        {"-2^2", 1, 4},      // the minus belongs to the factor
        {"2^-1", 1, 0.5},
        {"SIN -1", 1, -1},   // SIN(0) - 1: a minus is no factor
        {"(1+2", 1, 3},      // open parentheses may stay open
        {"", 1, 0},
        {"x*2", 3, 6},
        {"sin(X)+Sin 0", 0.5, std::sin(0.5)},
        {"SIN 2*X", 3, std::sin(2.0) * 3},
        {"SINH 1 + COSH 0 + TANH 0", 1, std::sinh(1.0) + 1},
        {"1,5+1.5", 1, 3},   // the locale's comma and the point
        {"1 2", 1, 1},       // the run is taken, the number is read up to the blank
        {"ABS -3", 1, 0},    // ABS(0) then "-3"? no: ABS 0 - 3
        {"INT(-2,7)", 1, -2},
        {"DEG(RAD(90))", 1, 90},
        {"(-2)^3", 1, -8},
        {"0^2", 1, 0},
        {"ARCCOS(1)", 1, 0},
        {"LOG 1000", 1, 3},
        {"EXP 0", 1, 1},
        {"ARTANH 0 + ARSINH 0 + ARCOSH 1", 1, 0},
    };
    for (const Case& c : cases) {
        const Result r = Eval(c.formula, c.x);
        if (std::string(c.formula) == "ABS -3") {
            EXPECT_DOUBLE_EQ(r.value, -3) << c.formula;
        } else {
            // The tolerance absorbs rounding in results such as DEG(RAD(90)), which passes through
            // pi and back.
            EXPECT_NEAR(r.value, c.want, 1e-12) << c.formula;
        }
        EXPECT_EQ(r.position, 0) << c.formula;
        EXPECT_EQ(r.text, "") << c.formula;
    }
}

TEST(FormulaParser, SyntaxFaultsReportTheirPosition) {
    struct Case {
        const char* formula;
        int position;
        double value;
        const char* text;
    };
    // Positions count from 1 in the trimmed formula, inner blanks included: "  1 + y" becomes "1 +
    // y" with the y at 5. The value is what had been worked out before the fault, so "1+2)" still
    // gives 3.
    const Case cases[] = {
        {"1+2)", 4, 3, "Chyba ve vzorci na pozici 4!"},
        {"SQRT(X)", 4, 0, "Chyba ve vzorci na pozici 4!"},
        {"  1 + y", 5, 1, "Chyba ve vzorci na pozici 5!"},  // trimmed; other variable letters are refused
        {"10/0#", 5, 10, "Chyba ve vzorci na pozici 5 (Division durch Null)!"},
        {"B+1", 1, 0, "Chyba ve vzorci na pozici 1!"},
        {"2*×", 3, 0, "Chyba ve vzorci na pozici 3!"},  // positions count characters
    };
    for (const Case& c : cases) {
        const Result r = Eval(c.formula);
        EXPECT_EQ(r.position, c.position) << c.formula;
        EXPECT_DOUBLE_EQ(r.value, c.value) << c.formula;
        EXPECT_EQ(r.text, c.text) << c.formula;
    }
}

TEST(FormulaParser, MathematicalFaultsAreNotedAndEvaluationGoesOn) {
    struct Case {
        const char* formula;
        double value;
        const char* note;
    };
    // An operation that cannot be done hands back its left operand or its argument: 10/0 stays 10
    // and SQR(-4) stays -4. The rest of the formula then goes on with that number.
    const Case cases[] = {
        {"10/0", 10, " (Division durch Null)"},
        {"SQR(-4)", -4, kDomain},
        {"ARCSIN(1)", 1, kDomain},
        {"(-8)^0,5", -8, " (keine Wurzel aus neg. Zahl)"},
        {"0^1", 0, " (keine Wurzel aus neg. Zahl)"},
        {"EXP 42", 42, kDomain},
        {"ARCOSH 0,5", 0.5, kDomain},
    };
    for (const Case& c : cases) {
        const Result r = Eval(c.formula);
        EXPECT_DOUBLE_EQ(r.value, c.value) << c.formula;
        EXPECT_EQ(r.position, 0) << c.formula;
        EXPECT_EQ(r.text, c.note) << c.formula;
    }
}

TEST(FormulaParser, NonFiniteResultsCarryTheNote) {
    // Here the infinite result itself is returned, not the argument; the note is what marks it.
    // SINH 1000 gets the same note because it overflows a double.
    const Result ln0 = Eval("LN(0)");
    EXPECT_TRUE(std::isinf(ln0.value));
    EXPECT_EQ(ln0.text, kDomain);
    EXPECT_EQ(Eval("SINH 1000").text, kDomain);
}

TEST(FormulaParser, XOfZeroIsTiny) {
    // X = 0 is replaced by 1e-99, so 1/X gives 1e99 without the division note that a literal 0
    // causes.
    EXPECT_DOUBLE_EQ(Eval("X", 0).value, 1e-99);
    const Result r = Eval("1/X", 0);
    EXPECT_DOUBLE_EQ(r.value, 1e99);
    EXPECT_EQ(r.text, "");
}

TEST(FormulaParser, ThousandsSeparatorsAreRemovedFirst) {
    EXPECT_DOUBLE_EQ(Eval("1,5", 1, {'.', ",", 1}).value, 15);
    EXPECT_DOUBLE_EQ(Eval("1 000+1", 1, {',', " ", 1}).value, 1001);
}

TEST(FormulaParser, DeepNestingAndLongFormulasStopWithAPosition) {
    // Open parentheses may stay open, so only the depth limit can stop this formula. The reported
    // position is the first parenthesis beyond it.
    const std::string deep = std::string(1000, '(') + "1";
    const Result r = Eval(deep);
    EXPECT_EQ(r.position, CFormulaParser::kMaxDepth + 1);
    std::string functions;
    // Functions nest without parentheses too, each one being the argument of the one before, so
    // they need a limit as well.
    for (int i = 0; i < 1000; ++i) functions += "SIN ";
    EXPECT_GT(Eval(functions + "1").position, 0);

    // One character more than allowed: the "1" and kMaxLength zeros. The position names the first
    // character past the limit.
    const std::string longFormula = "1" + std::string(CFormulaParser::kMaxLength, '0');
    const Result l = Eval(longFormula);
    EXPECT_EQ(l.position, static_cast<int>(CFormulaParser::kMaxLength) + 1);
}

TEST(FormulaParser, OneObjectEvaluatesManyFormulas) {
    CFormulaParser parser({',', " ", 1});
    int pos = 0;
    std::string text;
    parser.Evaluate("1/0", 1, pos, text);
    EXPECT_FALSE(text.empty());
    EXPECT_DOUBLE_EQ(parser.Evaluate("X+1", 2, pos, text), 3);
    EXPECT_EQ(text, "");  // the note of the previous formula is gone
}

}  // namespace
}  // namespace tabulo
