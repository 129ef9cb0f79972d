#pragma once
// The formula language of the table editor: one variable X, the four
// operations, powers, unary minus, parentheses, numbers with a decimal
// comma or point and twenty named functions. Evaluation never stops at a
// mathematical fault: the fault is noted and the value goes on. A syntax
// fault is reported as the 1-based position of the first character that
// no rule can use.
#include <string>

#include "tableeditor/core/number_text.h"

namespace tabulo {

class CFormulaParser {
public:
    // Longest formula and deepest nesting taken; beyond them the position
    // of the first character not taken is reported.
    static constexpr std::size_t kMaxLength = 65535;
    static constexpr int kMaxDepth = 200;

    explicit CFormulaParser(NumberLocale locale = {});
    virtual ~CFormulaParser() = default;

    // Evaluates the formula with X = x. errorPosition: 0 when the whole
    // formula was used, else the 1-based position (in characters, in the
    // trimmed formula without thousands separators) of the first character
    // not used. errorText: the note of a mathematical fault (with a leading
    // blank), or "Chyba ve vzorci na pozici N" + note + "!".
    double Evaluate(std::string formula, double x, int& errorPosition, std::string& errorText);

private:
    double ParseExpression();
    double ParseTerm();
    double ParsePower();
    double ParseSigned();
    double ParseFactor();
    double ParseNumber();
    double ApplyFunction(int index, double x);
    void NextToken();
    char Token() const { return pos_ >= 1 && pos_ <= text_.size() ? text_[pos_ - 1] : '\0'; }
    bool AtEnd() const { return pos_ > text_.size(); }
    bool IsNumberChar(char ch) const;

    NumberLocale locale_;
    std::string text_;
    std::string note_;
    double x_ = 0;
    std::size_t pos_ = 0;  // 1-based position of the current character
    int depth_ = 0;
    bool tooDeep_ = false;
};

// Helpers of the function table.
double Arsinh(double x);
double Arcosh(double x);
double Artanh(double x);
double ToDegrees(double x);
double ToRadians(double x);

}  // namespace tabulo
