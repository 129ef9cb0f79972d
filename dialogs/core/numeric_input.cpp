#include "dialogs/core/numeric_input.h"

#include <cctype>
#include <climits>
#include <string>

namespace orvia::dialogs {

double AtofPrefix(std::string_view text) {
    // A C atof stops at a comma; StrToDouble would take it as the decimal sign.
    return StrToDouble(text.substr(0, text.find(',')));
}

long AtolPrefix(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return static_cast<long>(value);
}

std::string FormatLength(double metres, bool millimetres) {
    return millimetres ? Format("%1.0lf", metres * 1000.0) : Format("%1.3lf", metres);
}

std::vector<std::string> LengthList(std::initializer_list<int> millimetreValues, bool millimetres) {
    std::vector<std::string> list;
    for (int mm : millimetreValues) list.push_back(FormatLength(mm * 0.001, millimetres));
    return list;
}

double ReadReal(std::string_view text) { return StrToDouble(text); }

double ReadLength(std::string_view text, bool millimetres) {
    const double value = ReadReal(text);
    return millimetres ? value * 0.001 : value;
}

}  // namespace orvia::dialogs
