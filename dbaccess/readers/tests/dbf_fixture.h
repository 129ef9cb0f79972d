/*
 * Builds the bytes of a whole dBASE III table in memory from field descriptions and records. The
 * header comes first, then one 32-byte descriptor per field, then fixed-width records and an end
 * mark. The record length is summed from the field lengths, so descriptors and record bytes agree
 * only while each length fits into the single byte that stores it, at most 255.
 */
#pragma once
// A minimal dBASE III writer for the reader tests.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace korvel::testing {

struct DbfFieldDesc {
    std::string name;  // bytes as stored (ASCII or Windows-1250)
    char type = 'C';
    int length = 10;
    int decimals = 0;
};

struct DbfRecord {
    std::vector<std::string> values;  // stored bytes; numbers right-aligned, the rest left-aligned
    bool deleted = false;
};

inline std::string BuildDbf(const std::vector<DbfFieldDesc>& fields, const std::vector<DbfRecord>& records,
                            std::uint8_t version = 0x03) {
    auto put16 = [](std::string& s, std::size_t at, std::uint32_t v) {
        s[at] = static_cast<char>(v & 0xFF);
        s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    };
    // Starts at 1 for the deletion flag, '*' or ' ', that precedes the values of each record.
    std::size_t recordLength = 1;
    for (const auto& f : fields) recordLength += static_cast<std::size_t>(f.length);
    const std::size_t headerLength = 32 + 32 * fields.size() + 1;
    std::string out(headerLength, '\0');
    out[0] = static_cast<char>(version);
    out[1] = 124;  // 2024-05-17
    out[2] = 5;
    out[3] = 17;
    put16(out, 4, static_cast<std::uint32_t>(records.size() & 0xFFFF));
    // The 32-bit record count is written as two halves, low half first.
    put16(out, 6, static_cast<std::uint32_t>(records.size() >> 16));
    put16(out, 8, static_cast<std::uint32_t>(headerLength));
    put16(out, 10, static_cast<std::uint32_t>(recordLength));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t at = 32 + 32 * i;
        out.replace(at, std::min<std::size_t>(fields[i].name.size(), 10), fields[i].name.substr(0, 10));
        out[at + 11] = fields[i].type;
        out[at + 16] = static_cast<char>(fields[i].length);
        out[at + 17] = static_cast<char>(fields[i].decimals);
    }
    out[headerLength - 1] = 0x0D;
    for (const auto& r : records) {
        out += r.deleted ? '*' : ' ';
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const auto len = static_cast<std::size_t>(fields[i].length);
            // A missing value becomes blanks and a long one is cut to the field width, so len -
            // v.size() below cannot wrap around.
            std::string v = i < r.values.size() ? r.values[i].substr(0, len) : std::string();
            const bool right = fields[i].type == 'N' || fields[i].type == 'F' || fields[i].type == 'M';
            v = right ? std::string(len - v.size(), ' ') + v : v + std::string(len - v.size(), ' ');
            out += v;
        }
    }
    out += '\x1A';
    return out;
}

}  // namespace korvel::testing
