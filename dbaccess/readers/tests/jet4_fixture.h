#pragma once
// Writes small Jet 4 database files for the reader tests: no program on Linux
// writes them, so the tests build their own from the published page layout.
// Only what a reader needs is written: header page, one page of usage maps,
// the catalogue table, one definition page and one data page per table, and
// one long-value page per memo that does not fit into its row.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace korvel::testing {

// Column types as the file stores them.
enum Jet4Type : std::uint8_t {
    kJetBool = 0x01, kJetByte = 0x02, kJetInt = 0x03, kJetLong = 0x04, kJetMoney = 0x05,
    kJetFloat = 0x06, kJetDouble = 0x07, kJetDate = 0x08, kJetText = 0x0A, kJetOle = 0x0B,
    kJetMemo = 0x0C, kJetGuid = 0x0F,
};

struct Jet4Column {
    std::string name;        // UTF-8
    Jet4Type type = kJetText;
    std::uint16_t textChars = 50;  // Text only
};

// A cell: nullopt is Null. Fixed types hold their little-endian bytes (see
// the helpers below); Text, Memo and OLE hold the stored bytes (UCS-2 or
// compressed); a Boolean is true when it holds any value.
using Jet4Cell = std::optional<std::string>;

struct Jet4Row {
    std::vector<Jet4Cell> cells;
    bool deleted = false;
};

struct Jet4Table {
    std::string name;
    std::vector<Jet4Column> columns;
    std::vector<Jet4Row> rows;
    std::uint32_t catalogueFlags = 0;  // 0x80000002 marks a system table
};

// A catalogue entry that is not a local table (query 5, linked table 6...).
struct Jet4Object {
    std::string name;
    int type = 5;
};

std::string BuildJet4(const std::vector<Jet4Table>& tables, const std::vector<Jet4Object>& others = {});

// Cell encodings.
std::string Ucs2(const std::string& utf8);                // plain UCS-2LE
std::string CompressedUcs2(const std::string& latin1);   // the 0xFF 0xFE one-byte form
template <typename T>
std::string Le(T value) {
    std::string s(sizeof value, '\0');
    std::memcpy(s.data(), &value, sizeof value);  // the build machines are little-endian
    return s;
}

}  // namespace korvel::testing
