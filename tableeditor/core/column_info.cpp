/*
 * Translates between field type codes and type texts. Both directions use one name table, and the
 * decimals travel as a suffix after a semicolon. A default left out in writing reads back as the
 * default.
 */
#include "tableeditor/core/column_info.h"

#include <cstdlib>

namespace tabulo {

namespace {

struct TypeName {
    const char* name;
    int type;
};

// In the order the type texts are searched.
constexpr TypeName kTypeNames[] = {
    {"dbBoolean", kTypeBoolean}, {"dbByte", kTypeByte},     {"dbInteger", kTypeInteger}, {"dbLong", kTypeLong},
    {"dbCurrency", kTypeCurrency}, {"dbSingle", kTypeSingle}, {"dbDouble", kTypeDouble},   {"dbDate", kTypeDate},
    {"dbText", kTypeText},       {"dbMemo", kTypeMemo},
};

}  // namespace

int DaoTypeFromName(const std::string& typeText) {
    for (const TypeName& t : kTypeNames) {
        // The name may stand anywhere in the text; if there are several, the table's order
        // decides.
        if (typeText.find(t.name) != std::string::npos) return t.type;
    }
    return -1;
}

int DecimalsFromTypeName(const std::string& typeText) {
    const std::size_t semi = typeText.rfind(';');
    if (semi == std::string::npos || semi == 0 || semi + 1 == typeText.size()) return kDefaultDecimals;
    // "dbDouble;3" gives 3; a suffix that does not start with a number gives 0.
    return static_cast<int>(std::strtol(typeText.c_str() + semi + 1, nullptr, 10));
}

std::string DaoTypeToName(int type, int decimals, bool withDecimals) {
    std::string name = "dbText";
    for (const TypeName& t : kTypeNames) {
        if (t.type == type) name = t.name;
    }
    // Date, Boolean and the text types get no suffix, whatever decimals are passed.
    if (withDecimals && decimals != kDefaultDecimals && type >= kTypeByte && type <= kTypeDouble) {
        return name + ";" + std::to_string(decimals);
    }
    return name;
}

}  // namespace tabulo
