#pragma once
// The descriptor of a table column and the type texts ("dbDouble;3") that
// name a column's type in text-table headers and companion sheets.
#include <string>
#include <vector>

namespace tabulo {

// Field type codes, as the database layer numbers them.
enum FieldType : int {
    kTypeBoolean = 1,
    kTypeByte = 2,
    kTypeInteger = 3,
    kTypeLong = 4,
    kTypeCurrency = 5,
    kTypeSingle = 6,
    kTypeDouble = 7,
    kTypeDate = 8,
    kTypeText = 10,
    kTypeMemo = 12,
};

// Decimals that mean "the option's default" ("decimals", or
// "moneyDecimals" for Currency).
inline constexpr int kDefaultDecimals = -2;

class CColumnInfo {
public:
    CColumnInfo() = default;
    CColumnInfo(int type, int size, int decimals) : decimals(decimals), size(size), type(type) {}
    virtual ~CColumnInfo() = default;

    std::vector<std::string> choices;  // allowed values; not empty: combo cells
    std::string description;           // shown in the status bar
    int decimals = 0;
    int size = 0;
    int type = 0;

    int IsNumeric() const { return type >= kTypeByte && type <= kTypeDouble ? 1 : 0; }
    int IsDate() const { return type == kTypeDate ? 1 : 0; }
    int IsFloat() const { return type >= kTypeCurrency && type <= kTypeDouble ? 1 : 0; }
    int IsText() const { return type == kTypeText || type == kTypeMemo ? 1 : 0; }
};

// The type code of the first type name found in the text (search order
// dbBoolean, dbByte, ... dbMemo; letter case matters), or -1.
int DaoTypeFromName(const std::string& typeText);
// The number after the last ";", or -2 when there is none or the ";" is
// the first or last character.
int DecimalsFromTypeName(const std::string& typeText);
// "dbDouble;2" (with decimals only when asked, not -2 and numeric), or
// the name alone; an unknown code gives "dbText".
std::string DaoTypeToName(int type, int decimals, bool withDecimals);

}  // namespace tabulo
