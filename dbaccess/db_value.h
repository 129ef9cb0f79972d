#pragma once
// One cell value of a table, typed like the database engine's variants.
#include <cstdint>
#include <string>
#include <vector>

namespace korvel {

// Variant type codes of cell values (the codes callers and stored files use).
enum VarType : std::uint16_t {
    kVtEmpty = 0,
    kVtNull = 1,
    kVtI2 = 2,     // 16-bit integer
    kVtI4 = 3,     // 32-bit integer
    kVtR4 = 4,     // 4-byte real
    kVtR8 = 5,     // 8-byte real
    kVtCy = 6,     // currency: 64-bit integer in units of 1/10000
    kVtDate = 7,   // days since 1899-12-30, fraction = time of day
    kVtBstr = 8,   // text
    kVtBool = 11,
    kVtUi1 = 17,   // unsigned byte
};

// Column (field) type codes.
enum DbType : int {
    kDbBoolean = 1,
    kDbByte = 2,
    kDbInteger = 3,
    kDbLong = 4,
    kDbCurrency = 5,
    kDbSingle = 6,
    kDbDouble = 7,
    kDbDate = 8,
    kDbText = 10,
    kDbMemo = 12,
};

struct DbValue {
    std::uint16_t type = kVtEmpty;
    std::int64_t i = 0;   // kVtBool (0/1), kVtUi1, kVtI2, kVtI4, kVtCy
    double d = 0;         // kVtR4, kVtR8, kVtDate
    std::string s;        // kVtBstr, UTF-8

    static DbValue Empty() { return {}; }
    static DbValue Null() { DbValue v; v.type = kVtNull; return v; }
    static DbValue Bool(bool b) { DbValue v; v.type = kVtBool; v.i = b ? 1 : 0; return v; }
    static DbValue Int(std::int64_t n, std::uint16_t vt = kVtI4) { DbValue v; v.type = vt; v.i = n; return v; }
    static DbValue Real(double x, std::uint16_t vt = kVtR8) { DbValue v; v.type = vt; v.d = x; return v; }
    static DbValue Currency(std::int64_t tenThousandths) { DbValue v; v.type = kVtCy; v.i = tenThousandths; return v; }
    static DbValue Date(double days) { DbValue v; v.type = kVtDate; v.d = days; return v; }
    static DbValue Text(std::string t) { DbValue v; v.type = kVtBstr; v.s = std::move(t); return v; }

    bool IsNullOrEmpty() const { return type == kVtEmpty || type == kVtNull; }
    bool IsText() const { return type == kVtBstr; }
    bool IsNumeric() const {
        return type == kVtBool || type == kVtUi1 || type == kVtI2 || type == kVtI4 || type == kVtR4 ||
               type == kVtR8 || type == kVtCy || type == kVtDate;
    }
    // Numeric value as a double (currency scaled to units); 0 for others.
    double AsDouble() const {
        switch (type) {
            case kVtR4: case kVtR8: case kVtDate: return d;
            case kVtCy: return static_cast<double>(i) / 10000.0;
            case kVtBool: case kVtUi1: case kVtI2: case kVtI4: return static_cast<double>(i);
            default: return 0;
        }
    }
    friend bool operator==(const DbValue&, const DbValue&) = default;
};

// Column description as the table engine keeps it.
struct DbColumn {
    std::string storedName;  // name as stored (may carry ";decimals")
    int type = kDbText;      // DbType code
    int size = 0;            // field size in bytes (text: characters)
};

// How a column looks where the store keeps a look (the sheets of a
// workbook): its width and the decimals its numbers show.
struct DbColumnLook {
    int width = -1;     // in 1/256 of a character; 0 hides the column, -1 keeps the default
    int decimals = -1;  // -1: as the column's type says
};

// A whole table in memory: what drivers load and what queries produce.
struct DbTable {
    std::vector<DbColumn> columns;
    std::vector<std::vector<DbValue>> rows;
};

}  // namespace korvel
