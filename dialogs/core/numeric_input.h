#pragma once
// How the editing dialogs read and show numbers. Every reader works in the
// "C" locale whatever the user's locale is, and none refuses text: what is
// not a number reads as 0, and a number followed by other text reads as
// that number (a typed "12 m" is 12). Qt's own toDouble rejects trailing
// text and would break that rule, so the dialogs never use it.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/format.h"

namespace orvia::dialogs {

// A real with a decimal point or comma: the leading number, 0 without one.
using orvia::StrToDouble;

// The leading number as strtod/atof read it in the "C" locale: a comma ends
// it ("1,5" reads 1). Callers that accept a comma replace it first.
double AtofPrefix(std::string_view text);

// The leading whole number as atol reads it: blanks, a sign, digits; "312,7"
// reads 312, "abc" 0. Values beyond 32 bits are clamped.
long AtolPrefix(std::string_view text);

// A length in the document's unit: with millimetres "%1.0lf" of the value
// times 1000, otherwise "%1.3lf" metres.
std::string FormatLength(double metres, bool millimetres);

// Lengths given in millimetres, each as FormatLength shows it: the entries
// of a length list in the unit the document shows.
std::vector<std::string> LengthList(std::initializer_list<int> millimetreValues, bool millimetres);

// A typed length to metres: "," becomes ".", StrToDouble, times 0.001 when
// the document shows millimetres.
double ReadLength(std::string_view text, bool millimetres);

// A typed real: "," becomes "." and StrToDouble.
double ReadReal(std::string_view text);

}  // namespace orvia::dialogs
