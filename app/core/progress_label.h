#pragma once
// Texts of the calculation's progress display: the elapsed-time label and
// the label that the progress bar fills with its percentage or position.
#include <span>
#include <string>

namespace orvia::shell {

// Label styles of the progress bar (window-style bits of the original control).
enum class LabelStyle { None = 0, Percent = 0x100, Position = 0x200 };

// Formats integers into a printf-like format: %d, %i, %u and %ld with the
// flags '-' and '0' and a width, and %% for a percent sign. Anything else,
// and a conversion without a value, is copied as it stands, so a format
// read from a table can never read beyond its values.
std::string FormatInts(const std::string& format, std::span<const long> values);

// "Čas výpočtu :HH:MM:SS" followed by "  - %d%%": the label format the
// calculation gives the progress bar, the percentage left to the bar.
std::string CalcProgressLabelFormat(int elapsedSeconds);

// What the bar writes over itself: the format (or "%d%%" / "%d" when it is
// empty) with the share done in percent or the position. Empty when no
// style is set, when the position lies outside the range, or when the
// range is empty.
std::string ProgressLabelText(const std::string& format, LabelStyle style, int lower, int upper,
                              int position);

// The filled length of a bar `length` pixels long: length × share done,
// truncated; 0 for an empty range or a position outside it.
int FilledExtent(int length, int lower, int upper, int position);

}  // namespace orvia::shell
