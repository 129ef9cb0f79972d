#pragma once
// Number formatting and parsing that never depend on the C locale.
// Qt switches the C locale to the user's, which would put a decimal comma
// into files, archives and reports; everything written goes through here.
#include <cstdarg>
#include <string>
#include <string_view>

namespace orvia {

// printf-style formatting in the "C" locale, whatever the process locale is
// ("%1.3lf", "%1.0lf", "%ld", "%02d", "%1.1lf %%", "%s", ...).
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* fmt, va_list args);

// One number with a one-number pattern ("%1.1lf", "%1.0f", "%.2lf", or
// any other Format takes), exactly as Format writes it; the fixed-point
// patterns skip printf's cost, which a report of 10^5 values feels.
std::string FormatDouble(const std::string& pattern, double value);

// Text to number, accepting a decimal point or a decimal comma and leading
// and trailing blanks; the number ends at the first character that cannot
// continue it (like atof). Returns 0 for text without a number.
double StrToDouble(std::string_view text);

// Strict variant: true only when the whole text (blanks aside) is a number.
bool ParseDouble(std::string_view text, double& value);

}  // namespace orvia
