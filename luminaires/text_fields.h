#pragma once
// Small text helpers of the photometry readers: numbers read the way the C
// runtime's atoi/atof read them (leading blanks, stop at the first character
// that cannot continue the number), but independent of the C locale, never
// overflowing and never giving NaN or infinity, so that hostile files cannot
// drive a conversion into undefined behaviour.
#include <string>
#include <string_view>
#include <vector>

namespace orvia::luminaires {

// Integer like atoi; saturates at the int range; 0 without a number.
int ParseLeadingInt(std::string_view text);

// Real like atof with a decimal point only ("12,5" reads as 12);
// 0 without a number or for a non-finite value.
double ParseLeadingDouble(std::string_view text);

// The same after every ',' has been replaced by '.'.
double ParseLeadingDoubleComma(std::string_view text);

// Splits at every occurrence of the separator; "a;;b" gives three fields and
// an empty text gives one empty field.
std::vector<std::string_view> SplitFields(std::string_view text, char separator);

// Truncates towards zero into the int range (NaN gives 0).
int ClampToInt(double value);

}  // namespace orvia::luminaires
