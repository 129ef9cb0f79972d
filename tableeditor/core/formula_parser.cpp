/*
 * Evaluates a formula while reading it: no tree is built, each Parse method returns the value of
 * what it has just read. ParseExpression calls ParseTerm, ParsePower, ParseSigned and ParseFactor
 * in turn, from the loosest binding to the tightest, and ParseFactor goes back to ParseExpression
 * for a parenthesis. They share the text, the position, the fault note and the nesting depth,
 * which Evaluate resets before it starts. A Parse method begins on the first character of its
 * operand and leaves the position on the first one it did not use, so Evaluate finds a syntax
 * fault simply by checking whether the end was reached.
 */
#include "tableeditor/core/formula_parser.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>

#include "platform/format.h"
#include "platform/text.h"
#include "tableeditor/core/text_utils.h"

namespace tabulo {

namespace {

// The notes are assigned, not collected: when a formula has several faults, the one met last is
// reported.
constexpr const char* kDivisionNote = " (Division durch Null)";
constexpr const char* kDomainNote = " (Ein Error wurde abgefangen)";
constexpr const char* kRootNote = " (keine Wurzel aus neg. Zahl)";

// Index 0 is never matched; longer names stand before their prefixes.
constexpr const char* kFunctions[] = {"",    "ABS", "SQR", "SINH",   "COSH",   "TANH",   "ARCTAN",
                                      "LN",  "LOG", "EXP", "SIN",    "COS",    "TAN",    "ARCSIN",
                                      "ARCCOS", "INT", "RAD", "DEG", "ARSINH", "ARCOSH", "ARTANH"};
// Counts the empty entry too, so the search in ParseFactor runs from 1 to 20.
constexpr int kFunctionCount = static_cast<int>(sizeof kFunctions / sizeof kFunctions[0]);

// NaN fails both comparisons, so it does not fit either.
bool FitsInt32(double v) {
    return v >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
           v <= static_cast<double>(std::numeric_limits<std::int32_t>::max());
}

// Truncation toward zero to a 32-bit integer; values outside the range
// saturate.
double TruncInt32(double v) {
    // NaN and values out of range are handled before the cast, because converting them to an
    // integer is undefined in C++.
    if (std::isnan(v)) return 0;
    if (!FitsInt32(v)) return v < 0 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    return static_cast<double>(static_cast<std::int32_t>(v));
}

// 3.0 is integral; 2.5, 3e9 and NaN are not.
bool IsIntegral(double v) { return FitsInt32(v) && v == std::trunc(v); }

// Characters (UTF-8 code points) in the first `bytes` bytes.
std::size_t CharCount(const std::string& text, std::size_t bytes) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < bytes && i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted: "äb" has three
        // bytes and gives 2.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
    }
    return n;
}

}  // namespace

double Arsinh(double x) { return std::log(x + std::sqrt(x * x + 1)); }
double Arcosh(double x) { return std::log(x + std::sqrt(x * x - 1)); }
double Artanh(double x) { return 0.5 * std::log((1 + x) / (1 - x)); }
double ToDegrees(double x) { return x * 57.29577951308232; }
double ToRadians(double x) { return x * 0.017453292519943295; }

CFormulaParser::CFormulaParser(NumberLocale locale) : locale_(std::move(locale)) {}

double CFormulaParser::Evaluate(std::string formula, double x, int& errorPosition, std::string& errorText) {
    try {
        // An empty separator would be found at every position with nothing to erase, and the loop
        // would not end.
        if (!locale_.thousands.empty()) {
            for (std::size_t p = formula.find(locale_.thousands); p != std::string::npos;
                 p = formula.find(locale_.thousands, p)) {
                formula.erase(p, locale_.thousands.size());
            }
        }
        note_.clear();
        text_ = orvia::Trim(formula);
        // X = 0 becomes a tiny number, so that 1/X gives 1e99 instead of the division note.
        x_ = x == 0 ? 1e-99 : x;
        pos_ = 0;
        depth_ = 0;
        tooDeep_ = false;
        double value = 0;
        if (text_.size() > kMaxLength) {
            // Nothing beyond the longest formula is taken.
            pos_ = kMaxLength + 1;
        } else {
            NextToken();
            value = ParseExpression();
        }
        // Catches what the single rules let through, such as LN(0) or an overflowing power, and
        // replaces an earlier note.
        if (!std::isfinite(value)) note_ = kDomainNote;
        if (AtEnd() && text_.size() <= kMaxLength) {
            errorText = note_;
            errorPosition = 0;
        } else {
            // pos_ counts bytes, the message counts characters. In "2+?" the reading stops at pos_
            // 3; two characters stand before it, so 3 is reported.
            errorPosition = static_cast<int>(CharCount(text_, pos_ - 1) + 1);
            char head[64];
            std::snprintf(head, sizeof head, "Chyba ve vzorci na pozici %d", errorPosition);
            errorText = head + note_ + "!";
        }
        return value;
    } catch (const std::exception& e) {
        errorText = std::string("Error in Calculation() weil ") + std::string(e.what()).substr(0, 255);
        return 0;
    }
}

// Steps at least once, then over blanks. Past the end Token() gives '\0', which stops the loop.
void CFormulaParser::NextToken() {
    do {
        ++pos_;
    } while (Token() == ' ');
}

bool CFormulaParser::IsNumberChar(char ch) const {
    return (ch >= '0' && ch <= '9') || ch == '.' || ch == ',';
}

// Works from left to right: 8-3-2 is (8-3)-2 = 3.
double CFormulaParser::ParseExpression() {
    double value = ParseTerm();
    while (Token() == '+' || Token() == '-') {
        const char op = Token();
        NextToken();
        const double right = ParseTerm();
        value = op == '+' ? value + right : value - right;
    }
    return value;
}

double CFormulaParser::ParseTerm() {
    double value = ParsePower();
    while (Token() == '*' || Token() == '/') {
        const char op = Token();
        NextToken();
        const double right = ParsePower();
        if (op == '*') {
            value *= right;
        } else if (right == 0) {
            // The division is left out and the left side goes on: 6/0+1 gives 7, with the note.
            note_ = kDivisionNote;
        } else {
            value /= right;
        }
    }
    return value;
}

// Powers also group from the left: 2^3^2 is 8^2 = 64. The sign is read first by ParseSigned, so
// -2^2 is (-2)^2 = 4.
double CFormulaParser::ParsePower() {
    double base = ParseSigned();
    while (Token() == '^') {
        NextToken();
        const double exponent = ParseSigned();
        if (base > 0) {
            base = std::pow(base, exponent);
        } else if (IsIntegral(exponent) && std::fabs(exponent) > 1) {
            // A zero or negative base is raised only to whole exponents beyond 1 or -1. 0^-2
            // becomes infinite here and gets its note in Evaluate.
            base = std::pow(base, exponent);
        } else {
            // The base stays as it was: -8^0.5 gives -8 with the note.
            note_ = kRootNote;
        }
    }
    return base;
}

double CFormulaParser::ParseSigned() {
    if (Token() == '-') {
        NextToken();
        return -ParseFactor();
    }
    return ParseFactor();
}

double CFormulaParser::ParseNumber() {
    // pos_ is 1-based while substr counts from 0, hence the minus one here and below.
    const std::size_t start = pos_ - 1;
    while (IsNumberChar(Token())) NextToken();
    const std::string run = text_.substr(start, (pos_ - 1) - start);
    // Digits, then one decimal separator ("." or the locale's), then
    // digits; the reading stops at the first character it cannot use.
    std::string number;
    bool separator = false;
    for (char ch : run) {
        if (ch >= '0' && ch <= '9') {
            // With a decimal comma "1,5" is collected as "1.5", the form StrToDouble is given.
            number += ch;
        } else if (!separator && (ch == '.' || ch == locale_.decimalPoint)) {
            number += '.';
            separator = true;
        } else {
            break;
        }
    }
    if (number.empty() || number == ".") return 0;
    return orvia::StrToDouble(number);
}

double CFormulaParser::ParseFactor() {
    const char token = Token();
    if (IsNumberChar(token)) return ParseNumber();
    if (token == '(') {
        if (depth_ >= kMaxDepth) return 0;  // not consumed: reported as a syntax fault
        ++depth_;
        NextToken();
        const double value = ParseExpression();
        if (Token() == ')') NextToken();
        --depth_;
        return value;
    }
    if (token == 'x' || token == 'X') {
        NextToken();
        return x_;
    }
    // A function can take another one without parentheses, as in SIN COS X, so names count toward
    // the depth as well and the recursion stays bounded.
    if (depth_ >= kMaxDepth) return 0;
    for (int i = 1; i < kFunctionCount; ++i) {
        const std::string name = kFunctions[i];
        if (pos_ - 1 + name.size() > text_.size()) continue;
        bool equal = true;
        for (std::size_t k = 0; k < name.size() && equal; ++k) {
            equal = std::toupper(static_cast<unsigned char>(text_[pos_ - 1 + k])) == name[k];
        }
        if (!equal) continue;
        // Moves to the last letter of the name; NextToken then steps past it and any blanks.
        pos_ += name.size() - 1;
        NextToken();
        ++depth_;
        // The argument is one factor, not an expression: SQR 9+7 is 3+7 = 10, SQR(9+7) is 4.
        const double argument = ParseFactor();
        --depth_;
        return ApplyFunction(i, argument);
    }
    // Nothing matched and the position has not moved. The callers return without using the
    // character, and Evaluate reports its place.
    return 0;
}

// The case numbers are the indexes of kFunctions, so the table and this switch must change
// together. On a fault the argument is returned unchanged: SQR(-4) gives -4 and the note.
double CFormulaParser::ApplyFunction(int index, double x) {
    bool fault = false;
    double value = x;
    switch (index) {
        case 1: value = std::fabs(x); break;
        case 2: fault = x < 0; if (!fault) value = std::sqrt(x); break;
        case 3: value = std::sinh(x); break;
        case 4: value = std::cosh(x); break;
        case 5: value = std::tanh(x); break;
        case 6: value = std::atan(x); break;
        case 7: fault = x < 0; if (!fault) value = std::log(x); break;
        case 8: fault = x < 0; if (!fault) value = std::log10(x); break;
        case 9: fault = x > 41; if (!fault) value = std::exp(x); break;
        case 10: value = std::sin(x); break;
        case 11: value = std::cos(x); break;
        case 12: fault = std::cos(x) == 0; if (!fault) value = std::tan(x); break;
        case 13: fault = std::fabs(x) >= 1; if (!fault) value = std::asin(x); break;
        case 14: fault = std::fabs(x) > 1; if (!fault) value = std::acos(x); break;
        // INT cuts toward zero: INT(-2.7) is -2.
        case 15: value = TruncInt32(x); break;
        case 16: value = ToRadians(x); break;
        case 17: value = ToDegrees(x); break;
        case 18: value = Arsinh(x); break;
        case 19: fault = std::fabs(x) < 1; if (!fault) value = Arcosh(x); break;
        case 20: fault = std::fabs(x) > 1; if (!fault) value = Artanh(x); break;
        default: break;
    }
    if (fault) note_ = kDomainNote;
    return value;
}

}  // namespace tabulo
