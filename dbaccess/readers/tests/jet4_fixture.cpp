/*
 * Assembles a Jet 4 database as a string of 4096-byte pages. BuildJet4 puts a generated
 * MSysObjects table in front of the caller's tables, encodes the rows of each, then writes its
 * definition page, its data page and a pair of usage maps. Page numbers tie the parts together:
 * catalogue ids name definition pages, definitions name map rows on page 1, and maps name data
 * pages. A change to the page order therefore has to be made in Catalogue and BuildJet4 alike.
 */
#include "dbaccess/readers/tests/jet4_fixture.h"

#include <array>
#include <stdexcept>

namespace korvel::testing {
namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kRowCountAt = 12;     // data pages: rows, then their offsets
constexpr std::size_t kColumnsAt = 63;      // definition pages: first column entry
constexpr std::size_t kColumnEntry = 25;
// Counted in stored bytes, so a UCS-2 memo moves to its own page once it has more than 512
// characters.
constexpr std::size_t kInlineMemoMax = 1024;
constexpr std::uint32_t kSystemFlags = 0x80000002u;

using Page = std::string;

// Low byte first; bits above the lower 16 are dropped, which Put32 relies on only after splitting
// its value.
void Put16(Page& p, std::size_t at, std::uint32_t v) {
    p[at] = static_cast<char>(v & 0xFF);
    p[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void Put32(Page& p, std::size_t at, std::uint32_t v) {
    Put16(p, at, v & 0xFFFF);
    Put16(p, at + 2, v >> 16);
}

// A Boolean takes no bytes among the fixed values, since the null mask of the row carries it. The
// variable types also give 0, but callers ask IsFixed first.
std::size_t FixedSize(Jet4Type t) {
    switch (t) {
        case kJetBool: return 0;
        case kJetByte: return 1;
        case kJetInt: return 2;
        case kJetLong: case kJetFloat: return 4;
        case kJetMoney: case kJetDouble: case kJetDate: return 8;
        case kJetGuid: return 16;
        default: return 0;
    }
}
bool IsFixed(Jet4Type t) { return t != kJetText && t != kJetMemo && t != kJetOle; }

// The header from 0x18 on is stored RC4-scrambled with a fixed key.
void Scramble(Page& p, std::size_t from, std::size_t len) {
    const std::array<unsigned char, 4> key = {0xC7, 0xDA, 0x39, 0x6B};
    std::array<unsigned char, 256> s{};
    for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + key[i % 4] + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    // The key stream is XORed onto the bytes and the state is rebuilt on each call, so scrambling
    // the same range twice gives back the plain bytes.
    for (std::size_t n = 0, x = 0, y = 0; n < len; ++n) {
        x = (x + 1) & 0xFF;
        y = (y + s[x]) & 0xFF;
        std::swap(s[x], s[y]);
        p[from + n] = static_cast<char>(p[from + n] ^ s[(s[x] + s[y]) & 0xFF]);
    }
}

Page HeaderPage() {
    Page p(kPage, '\0');
    p[1] = 1;
    p.replace(4, 15, "Standard Jet DB");
    Put32(p, 0x14, 1);          // Jet 4
    Put16(p, 0x3C, 1250);       // code page
    Put16(p, 0x6E, 0x0409);     // sort order; the database key at 0x3E stays 0
    // Has to come last: the range 0x18 to 0x97 covers the code page and the sort order written
    // above. The version at 0x14 lies before it and stays readable.
    Scramble(p, 0x18, 128);
    return p;
}

// A data page holding the given rows (offsets flagged 0x4000 when deleted).
Page DataPage(std::uint32_t owner, const std::vector<std::string>& rows, const std::vector<bool>& deleted) {
    Page p(kPage, '\0');
    p[0] = 1;
    p[1] = 1;
    Put32(p, 4, owner);
    Put16(p, kRowCountAt, static_cast<std::uint32_t>(rows.size()));
    // Rows are packed from the end of the page downwards while their offsets grow upwards from
    // byte 14. Two rows of 100 and 50 bytes start at 3996 and 3946.
    std::size_t end = kPage;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The subtracted part is the end of the offset table, so a row that would run into it
        // throws instead of overwriting offsets.
        if (rows[i].size() > end - (kRowCountAt + 2 + 2 * rows.size()))
            throw std::length_error("fixture rows do not fit on one page");
        end -= rows[i].size();
        p.replace(end, rows[i].size(), rows[i]);
        // Offsets do not exceed 4096 (0x1000), so the 0x4000 flag cannot collide with them.
        Put16(p, kRowCountAt + 2 + 2 * i, static_cast<std::uint32_t>(end) | (deleted[i] ? 0x4000u : 0u));
    }
    Put16(p, 2, static_cast<std::uint32_t>(end - (kRowCountAt + 2 + 2 * rows.size())));
    return p;
}

// Usage map of type 0: page numbers from 0, one bit per page.
std::string UsageMap(std::uint32_t dataPage) {
    std::string m(5 + 64, '\0');
    // The five leading bytes stay 0, giving type 0 and first page 0. Page 5 sets bit 5 of the
    // first map byte, 0x20. The 64 map bytes cover pages 0 to 511, so dataPage must stay below
    // 512.
    m[5 + dataPage / 8] = static_cast<char>(1 << (dataPage % 8));
    return m;
}

// Writes the column entries first and the column names after the last entry, both in column order.
// mapRow is the row on page 1 that holds this table's usage map, with the free-space map in the
// row after it.
Page DefinitionPage(const Jet4Table& t, std::uint32_t mapRow) {
    Page p(kPage, '\0');
    p[0] = 2;
    p[1] = 1;
    const auto n = static_cast<std::uint32_t>(t.columns.size());
    std::uint32_t vars = 0;
    for (const Jet4Column& c : t.columns) vars += IsFixed(c.type) ? 0 : 1;
    Put32(p, 16, static_cast<std::uint32_t>(t.rows.size()));
    p[40] = static_cast<char>(t.catalogueFlags & kSystemFlags ? 0x53 : 0x4E);
    Put16(p, 41, n);
    Put16(p, 43, vars);
    Put16(p, 45, n);
    // A row reference is the page number shifted left by 8 with the row in the low byte, so mapRow
    // + 1 must not exceed 255.
    Put32(p, 55, (1u << 8) | mapRow);        // usage map
    Put32(p, 59, (1u << 8) | (mapRow + 1));  // free-space map
    std::size_t at = kColumnsAt;
    std::uint32_t fixedOffset = 0, varIndex = 0;
    for (std::uint32_t i = 0; i < n; ++i, at += kColumnEntry) {
        const Jet4Column& c = t.columns[i];
        p[at] = static_cast<char>(c.type);
        Put16(p, at + 5, i);
        Put16(p, at + 9, i);
        if (c.type == kJetText || c.type == kJetMemo) Put16(p, at + 11, 0x0409);
        p[at + 15] = static_cast<char>(IsFixed(c.type) ? 0x03 : 0x02);
        if (IsFixed(c.type)) {
            // Fixed offsets count from the end of the row's 2-byte column count. A Byte, an
            // Integer and a Long in this order get offsets 0, 1 and 3, and a Boolean leaves the
            // offset unchanged. RowBytes must append the values in the same order.
            Put16(p, at + 21, fixedOffset);
            Put16(p, at + 23, static_cast<std::uint32_t>(FixedSize(c.type)));
            fixedOffset += static_cast<std::uint32_t>(FixedSize(c.type));
        } else {
            // Variable columns are numbered among themselves, and this number picks the entry in
            // the row's offset table. The size of a Text is in bytes, so 50 characters are stored
            // as 100.
            Put16(p, at + 7, varIndex++);
            Put16(p, at + 23, c.type == kJetText ? 2u * c.textChars : 0u);
        }
    }
    for (const Jet4Column& c : t.columns) {
        const std::string name = Ucs2(c.name);
        Put16(p, at, static_cast<std::uint32_t>(name.size()));
        p.replace(at + 2, name.size(), name);
        at += 2 + name.size();
    }
    Put16(p, at, 0xFFFF);
    Put32(p, 8, static_cast<std::uint32_t>(at + 2));
    return p;
}

// One row in the Jet 4 layout: column count, fixed values, variable values,
// then the variable offsets backwards, their count and the null mask.
std::string RowBytes(const Jet4Table& t, const Jet4Row& r, std::vector<Page>& pages) {
    const std::size_t n = t.columns.size();
    std::string fixed, var;
    std::vector<std::uint32_t> varStarts;
    // A set bit means that the column has a value. With values in columns 0, 4, 8 and 9 the two
    // mask bytes are 0x11 and 0x03.
    std::string nullMask((n + 7) / 8, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        const Jet4Column& c = t.columns[i];
        const Jet4Cell& cell = i < r.cells.size() ? r.cells[i] : Jet4Cell{};
        if (cell) nullMask[i / 8] = static_cast<char>(nullMask[i / 8] | (1 << (i % 8)));
        if (IsFixed(c.type)) {
            std::string bytes = cell ? *cell : std::string();
            // A Null still takes its full width in zero bytes, because the fixed offsets are the
            // same for every row. For a Boolean this drops the byte given, so any value at all
            // reads as true.
            bytes.resize(FixedSize(c.type), '\0');
            fixed += bytes;
            continue;
        }
        // Recorded for a Null too: its start equals the start of the next variable value, which
        // gives it length 0.
        varStarts.push_back(static_cast<std::uint32_t>(var.size()));
        if (!cell) continue;
        if (c.type != kJetMemo) {
            var += *cell;
            continue;
        }
        // A memo starts with a 12-byte head whose first four bytes hold the length, with flags in
        // the top bits. 0x80000000 says that the text follows in the row, 0x40000000 that it is
        // one row on another page.
        std::string head(12, '\0');
        const auto len = static_cast<std::uint32_t>(cell->size());
        if (cell->size() <= kInlineMemoMax) {
            Put32(head, 0, len | 0x80000000u);
            var += head + *cell;
        } else {
            // The number has to be taken before the push_back, as it is the index the new page is
            // about to get. The text becomes row 0 there, so the low byte of the reference stays
            // 0.
            const auto lvalPage = static_cast<std::uint32_t>(pages.size());
            Page lval = DataPage(0, {*cell}, {false});
            lval.replace(4, 4, "LVAL");
            pages.push_back(lval);
            Put32(head, 0, len | 0x40000000u);
            Put32(head, 4, lvalPage << 8);
            var += head;
        }
    }
    std::string row(2, '\0');
    Put16(row, 0, static_cast<std::uint32_t>(n));
    row += fixed;
    const auto varBase = static_cast<std::uint32_t>(row.size());
    row += var;
    std::string table(2 * (varStarts.size() + 1) + 2, '\0');
    Put16(table, 0, static_cast<std::uint32_t>(row.size()));  // end of the variable data
    // With three variable columns the table has 10 bytes: the end of the data at 0, the starts of
    // the third, second and first value at 2, 4 and 6, and the count at 8. varBase makes the
    // starts count from the beginning of the row.
    for (std::size_t j = 0; j < varStarts.size(); ++j)
        Put16(table, 2 * (varStarts.size() - j), varBase + varStarts[j]);
    Put16(table, table.size() - 2, static_cast<std::uint32_t>(varStarts.size()));
    return row + table + nullMask;
}

// The first row describes the catalogue itself, with id 2. The id of a table is the number of its
// definition page, 4 + 2i, which has to match the pages BuildJet4 assigns. Other objects get ids
// from 0x100 and no pages.
Jet4Table Catalogue(const std::vector<Jet4Table>& tables, const std::vector<Jet4Object>& others) {
    Jet4Table c;
    c.name = "MSysObjects";
    c.catalogueFlags = kSystemFlags;
    c.columns = {{"Id", kJetLong}, {"Name", kJetText, 255}, {"Type", kJetInt}, {"Flags", kJetLong},
                 {"LvProp", kJetOle}};
    auto entry = [](std::uint32_t id, const std::string& name, std::int16_t type, std::uint32_t flags) {
        return Jet4Row{{Le(id), Ucs2(name), Le(type), Le(flags), std::nullopt}};
    };
    c.rows.push_back(entry(2, "MSysObjects", 1, kSystemFlags));
    for (std::size_t i = 0; i < tables.size(); ++i)
        c.rows.push_back(entry(static_cast<std::uint32_t>(4 + 2 * i), tables[i].name, 1, tables[i].catalogueFlags));
    for (std::size_t i = 0; i < others.size(); ++i)
        c.rows.push_back(entry(static_cast<std::uint32_t>(0x100 + i), others[i].name,
                               static_cast<std::int16_t>(others[i].type), 0));
    return c;
}

}  // namespace

// Decodes sequences of one to three bytes, so the input must stay within the characters that fit
// one 16-bit unit. The letter ů, bytes C5 AF, gives (0x05 << 6) | 0x2F = 0x16F and is stored as 6F
// 01.
std::string Ucs2(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp = b;
        std::size_t len = 1;
        if (b >= 0xE0) { cp = b & 0x0F; len = 3; }
        else if (b >= 0xC0) { cp = b & 0x1F; len = 2; }
        for (std::size_t k = 1; k < len && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += static_cast<char>(cp & 0xFF);
        out += static_cast<char>(cp >> 8);
        i += len;
    }
    return out;
}

std::string CompressedUcs2(const std::string& latin1) { return std::string("\xFF\xFE") + latin1; }

std::string BuildJet4(const std::vector<Jet4Table>& tables, const std::vector<Jet4Object>& others) {
    // Pages: 0 header, 1 usage maps, then definition and data page of the
    // catalogue (2, 3) and of every table (4 + 2i, 5 + 2i), then long values.
    std::vector<Jet4Table> all = {Catalogue(tables, others)};
    all.insert(all.end(), tables.begin(), tables.end());
    // The fixed pages are reserved up front, so the long-value pages that RowBytes appends cannot
    // shift them. Two tables take pages 0 to 7, and the first long memo becomes page 8.
    std::vector<Page> pages(2 + 2 * all.size());
    pages[0] = HeaderPage();
    std::vector<std::string> maps;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto tdef = static_cast<std::uint32_t>(2 + 2 * i);
        std::vector<std::string> rows;
        std::vector<bool> deleted;
        for (const Jet4Row& r : all[i].rows) {
            rows.push_back(RowBytes(all[i], r, pages));
            deleted.push_back(r.deleted);
        }
        // maps.size() is read before the two pushes below, so the tables get the map rows 0, 2, 4
        // and so on. Page 1 is written after the loop, when every map is known.
        pages[tdef] = DefinitionPage(all[i], static_cast<std::uint32_t>(maps.size()));
        pages[tdef + 1] = DataPage(tdef, rows, deleted);
        // A table without rows gets a map with no bit set, so its data page is not listed as in
        // use.
        const std::string map = all[i].rows.empty() ? std::string(5 + 64, '\0') : UsageMap(tdef + 1);
        maps.push_back(map);
        maps.push_back(map);
    }
    pages[1] = DataPage(0, maps, std::vector<bool>(maps.size(), false));
    std::string file;
    for (const Page& p : pages) file += p;
    return file;
}

}  // namespace korvel::testing
