#pragma once
// Number texts as the user types and reads them: the decimal point and the
// thousands separator of the user's locale, injected rather than taken from
// the process locale, so that tests and the program agree.
#include <optional>
#include <string>

namespace tabulo {

struct NumberLocale {
    char decimalPoint = ',';
    std::string thousands = "\xC2\xA0";  // UTF-8 no-break space, as in Czech
    // Order of a negative number: 0 "(1,1)", 1 "-1,1", 2 "- 1,1", 3 "1,1-", 4 "1,1 -".
    int negativeOrder = 1;

    // The process's C locale (LC_NUMERIC), for the programs.
    static NumberLocale FromEnvironment();
};

// Trims blanks, removes the thousands separators, and when the text holds
// no decimal point, turns the first "." or "," of the mantissa into one.
// Returns 1 when nothing had to be replaced, 0 when a separator was.
int NormalizeNumberText(std::string& text, const NumberLocale& locale);

// The value of a number text as the user typed it in the locale (blanks,
// thousands separators, either decimal separator); nullopt when the text is
// no number. Independent of the process locale.
std::optional<double> ParseNumberText(std::string text, const NumberLocale& locale);

// Whether the text is a number in the locale (sign, digits, one decimal
// separator, an exponent with its own sign).
bool IsNumber(const std::string& text, const NumberLocale& locale);

// The value with `decimals` places (clamped to 0..9), rounded half away
// from zero on its eleven-decimal text (2.675 -> 2.68), digits grouped by
// three with `thousands`, the locale's negative order.
std::string FormatNumberLocale(double value, int decimals, char decimalChar, const std::string& thousands,
                               int negativeOrder = 1);

}  // namespace tabulo
