#pragma once
// How the editing dialogs read and show numbers. Every reader works in the
// "C" locale whatever the user's locale is. The lenient readers refuse no
// text: what is not a number reads as 0, and a number followed by other
// text reads as that number (a typed "12 m" is 12); they serve the fields
// that follow each keystroke. A value that is stored or calculated with is
// read by the checked form below, where OK is pressed, and a bad text is
// refused with the field named. Qt's own toDouble is never used.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/format.h"
#include "platform/status.h"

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

// A typed length to metres: "," becomes ".", StrToDouble, divided by 1000 when
// the document shows millimetres.
double ReadLength(std::string_view text, bool millimetres);

// A typed real: "," becomes "." and StrToDouble.
double ReadReal(std::string_view text);

// ---- The checked form.

// What a quantity can be: any finite number, above zero (a room's length,
// width and height), or zero and above (a spacing, where zero keeps the
// meaning its field gives it).
enum class Allowed { Any, Positive, NonNegative };

// The refusal that names a field: "Chybná hodnota: <field> !".
Status BadValue(std::string_view field);

// The whole text as one finite number: blanks around it, a decimal comma or
// point, an exponent. Empty text, other text ("abc", "12 m"), a value beyond
// a double ("1e400") or outside `allowed` is refused with BadValue(field);
// `out` is written only on success.
Status CheckedReal(std::string_view text, std::string_view field, Allowed allowed, double& out);

// As CheckedReal, in the document's unit, to metres.
Status CheckedLength(std::string_view text, bool millimetres, std::string_view field, Allowed allowed,
                     double& metres);

// A whole number from `min` to `max` (blanks around it, a sign): "5.5",
// "abc" or "1024" with max 1023 are refused with BadValue(field).
Status CheckedCount(std::string_view text, std::string_view field, long min, long max, long& out);

// ---- The checked form that says what a field takes.

// What a field takes: any number, a number above `min`, at least `min`,
// from `min` to `max`, or above `min` and at most `max`; `whole` asks for a
// whole number.
struct NumberRule {
    enum class Kind { Any, Above, AtLeast, Between, AboveUpTo };
    Kind kind = Kind::Any;
    double min = 0;
    double max = 0;
    bool whole = false;

    static NumberRule AnyNumber() { return {}; }
    static NumberRule Above(double min) { return {Kind::Above, min, 0, false}; }
    static NumberRule AtLeast(double min) { return {Kind::AtLeast, min, 0, false}; }
    static NumberRule Between(double min, double max) { return {Kind::Between, min, max, false}; }
    static NumberRule AboveUpTo(double min, double max) { return {Kind::AboveUpTo, min, max, false}; }
    static NumberRule WholeAtLeast(long min) { return {Kind::AtLeast, static_cast<double>(min), 0, true}; }
    static NumberRule WholeBetween(long min, long max) {
        return {Kind::Between, static_cast<double>(min), static_cast<double>(max), true};
    }
};

// The rule as the refusal says it: "číslo", "číslo větší než 0", "číslo,
// nejméně 0", "číslo od 0 do 1", "číslo větší než 0 a nejvýše 1000",
// "celé číslo od 1 do 1023" (whole bounds as digits, others as "%g"
// writes them).
std::string DescribeRule(const NumberRule& rule);

// The refusal that names the field and what it takes:
// "Chybná hodnota: <field> ! Zadejte <DescribeRule(rule)>."
Status RefuseValue(std::string_view field, const NumberRule& rule);

// The whole text as one finite number (as CheckedReal reads it) within the
// rule; else RefuseValue(field, rule). `out` is written only on success.
Status ReadByRule(std::string_view text, std::string_view field, const NumberRule& rule, double& out);

}  // namespace orvia::dialogs
