// The reader against hand-made workbook streams: the record forms our own
// writer never produces (RK, MULRK, formulas, rich and split strings, the
// 1904 date system, charts) and corrupt streams.
#include <gtest/gtest.h>

#include "dbaccess/xls/biff8_reader.h"
#include "dbaccess/xls/biff8_records.h"
#include "dbaccess/xls/byte_order.h"

namespace korvel::xls {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Frames each payload with its type and size, both 16-bit, with no check that the payload is
// valid; the tests rely on this to build broken records. The data is public so that Build can
// patch sheet offsets once they are known.
class StreamMaker {
public:
    void Record(std::uint16_t type, const Bytes& payload) {
        Put16(data, type);
        Put16(data, static_cast<std::uint16_t>(payload.size()));
        data.insert(data.end(), payload.begin(), payload.end());
    }
    std::size_t Size() const { return data.size(); }
    Bytes data;
};

// The payload is 16 bytes with the version first, right after the record header.
// CorruptStreamsFail relies on that place when it overwrites stream bytes 4 and 5.
Bytes Bof(std::uint16_t docType) {
    Bytes p;
    Put16(p, rec::kBiff8Version);
    Put16(p, docType);
    Put32(p, 0);
    Put32(p, 0);
    Put32(p, 0);
    return p;
}

// The number format index sits at offset 2; the rest of the 20 bytes stays zero.
Bytes Xf(std::uint16_t format) {
    Bytes p;
    Put16(p, 0);
    Put16(p, format);
    p.resize(20, 0);
    return p;
}

// The 6-byte start that the cell records share; callers append the value to it.
Bytes Cell(std::uint16_t row, std::uint16_t col, std::uint16_t xf) {
    Bytes p;
    Put16(p, row);
    Put16(p, col);
    Put16(p, xf);
    return p;
}

// A 16-bit character count, a flags byte of 0 for one byte per character, then the characters. The
// count is taken from the byte length, so the text must not be UTF-8 with multi-byte characters.
Bytes Compressed(const std::string& latin1) {
    Bytes p;
    Put16(p, static_cast<std::uint16_t>(latin1.size()));
    p.push_back(0);
    p.insert(p.end(), latin1.begin(), latin1.end());
    return p;
}

// The first four bytes are the sheet's stream offset, left at 0 here and patched by Build. Type 0
// is a worksheet and 2 a chart. The name length is one byte, unlike the 16-bit count in
// Compressed.
Bytes BoundSheet(std::uint8_t type, const std::string& name) {
    Bytes p;
    Put32(p, 0);
    p.push_back(0);
    p.push_back(type);
    p.push_back(static_cast<std::uint8_t>(name.size()));
    p.push_back(0);
    p.insert(p.end(), name.begin(), name.end());
    return p;
}

// Keeps the upper half of the double, with bit 0 asking for a division by 100. It is exact only
// for values whose low 34 bits are zero: 1.5 becomes 0x3FF80000, and 0x3FF80001 when it is to read
// as 0.015.
std::uint32_t Rk(double v, bool times100) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return static_cast<std::uint32_t>(bits >> 32) | (times100 ? 1u : 0u);
}
// Bit 1 marks an integer held in the upper 30 bits, so the largest value is 536870911. For
// example, -3 with times100 reads back as -0.03.
std::uint32_t RkInt(std::int32_t n, bool times100) {
    return (static_cast<std::uint32_t>(n) << 2) | 2u | (times100 ? 1u : 0u);
}

// A workbook stream with the given SST payloads (SST + CONTINUEs), one
// worksheet with the given cell records, and a chart sheet.
struct Fixture {
    // The first payload becomes the SST record and the others its CONTINUE records, so a test
    // chooses where a string is split.
    std::vector<Bytes> sst;
    // Written in the given order and unchecked, after the embedded chart.
    std::vector<std::pair<std::uint16_t, Bytes>> cells;
    bool date1904 = false;
    // When false, no chart substream is written and the worksheet's EOF is the last record of the
    // stream.
    bool chartLast = true;

    Bytes Build() const {
        StreamMaker s;
        s.Record(rec::kBof, Bof(rec::kBofGlobals));
        Bytes mode;
        Put16(mode, date1904 ? 1 : 0);
        s.Record(rec::kDateMode, mode);
        Bytes fmt;
        Put16(fmt, 164);
        Bytes text = Compressed("[$-405]d\\.m\\.yyyy;@");
        fmt.insert(fmt.end(), text.begin(), text.end());
        s.Record(rec::kFormat, fmt);
        // Fills XF indexes 0 to 15 with the general format, so the cells below that use 15 are
        // plain numbers or texts.
        for (int i = 0; i < 16; ++i) s.Record(rec::kXf, Xf(0));
        s.Record(rec::kXf, Xf(164));  // 16: custom date
        s.Record(rec::kXf, Xf(14));   // 17: built-in date
        s.Record(rec::kXf, Xf(4));    // 18: #,##0.00
        // The offset field starts right after the 4-byte record header. Its place is noted now
        // because the substream's position is known only later.
        const std::size_t sheetAt = s.Size() + 4;
        s.Record(rec::kBoundSheet, BoundSheet(0, "Data"));
        const std::size_t chartAt = s.Size() + 4;
        s.Record(rec::kBoundSheet, BoundSheet(2, "Graf"));
        for (std::size_t i = 0; i < sst.size(); ++i) s.Record(i == 0 ? rec::kSst : rec::kContinue, sst[i]);
        s.Record(rec::kEof, {});

        // The offset counts from the start of the whole stream and points at the worksheet's BOF.
        Set32(s.data, sheetAt, static_cast<std::uint32_t>(s.Size()));
        s.Record(rec::kBof, Bof(rec::kBofWorksheet));
        // An embedded chart substream inside the sheet is skipped whole.
        s.Record(rec::kBof, Bof(0x0020));
        // Read by mistake, this cell would stretch the sheet to 51 rows, which the first test
        // would notice.
        s.Record(rec::kNumber, [] { Bytes p = Cell(50, 50, 0); PutDouble(p, 9); return p; }());
        s.Record(rec::kEof, {});
        for (const auto& [type, payload] : cells) s.Record(type, payload);
        s.Record(rec::kEof, {});

        if (chartLast) {
            Set32(s.data, chartAt, static_cast<std::uint32_t>(s.Size()));
            s.Record(rec::kBof, Bof(0x0020));
            s.Record(rec::kEof, {});
        }
        return s.data;
    }
};

// The count of references from cells comes first, then the count of distinct strings that follow.
Bytes SstHeader(std::uint32_t total, std::uint32_t unique) {
    Bytes p;
    Put32(p, total);
    Put32(p, unique);
    return p;
}

void Append(Bytes& a, const Bytes& b) { a.insert(a.end(), b.begin(), b.end()); }

// The index counts from 0 in the order the strings stand in the table.
Bytes LabelSst(std::uint16_t row, std::uint16_t col, std::uint32_t index) {
    Bytes p = Cell(row, col, 15);
    Put32(p, index);
    return p;
}

TEST(Biff8Reader, SharedStringsAcrossContinueWithRichAndPhoneticData) {
    Fixture f;
    Bytes sst = SstHeader(3, 3);
    // 1: "Ab" with two formatting runs and 3 bytes of phonetic data.
    Put16(sst, 2);
    // The flags 0x08 (rich) and 0x04 (phonetic) add a run count and a phonetic size before the
    // characters; bit 0 is clear, so characters take one byte.
    sst.push_back(0x0C);
    Put16(sst, 2);
    Put32(sst, 3);
    sst.push_back('A');
    sst.push_back('b');
    // Two runs of 4 bytes each, placed after the characters. Failing to skip exactly these 8 bytes
    // and the 3 phonetic ones would misplace every later string.
    Put32(sst, 0x11111111);
    Put32(sst, 0x22222222);
    Append(sst, {1, 2, 3});
    // 2: "Čxyz", UTF-16, split after "Č"; the rest comes compressed.
    Put16(sst, 4);
    // Bit 0 set means 16-bit characters. Four are announced but only one fits in this payload, so
    // the other three come from the CONTINUE.
    sst.push_back(0x01);
    Put16(sst, 0x010C);
    Bytes cont;
    cont.push_back(0x00);  // the flags again: now 8-bit
    Append(cont, {'x', 'y', 'z'});
    // 3: "ok" starts in the CONTINUE, with no extra flags byte.
    Append(cont, Compressed("ok"));
    f.sst = {sst, cont};
    f.cells = {{rec::kLabelSst, LabelSst(0, 0, 0)}, {rec::kLabelSst, LabelSst(0, 1, 1)}, {rec::kLabelSst, LabelSst(0, 2, 2)}};
    XlsWorkbook wb;
    std::string error;
    ASSERT_TRUE(ParseWorkbookStream(f.Build(), wb, error)) << error;
    ASSERT_EQ(wb.sheets.size(), 1u) << "the chart sheet is no table";
    EXPECT_EQ(wb.sheets[0].name, "Data");
    ASSERT_EQ(wb.sheets[0].cells.size(), 1u) << "the embedded chart's cells are not the sheet's";
    EXPECT_EQ(wb.sheets[0].cells[0], (std::vector<DbValue>{DbValue::Text("Ab"), DbValue::Text("Čxyz"), DbValue::Text("ok")}));
}

TEST(Biff8Reader, NumbersFormulasBooleansAndDates) {
    // The same cells are read under both date systems, so only the dates may differ.
    for (bool date1904 : {false, true}) {
        Fixture f;
        f.date1904 = date1904;
        f.sst = {SstHeader(0, 0)};
        auto rk = [](std::uint16_t col, std::uint32_t v, std::uint16_t xf = 15) {
            Bytes p = Cell(0, col, xf);
            Put32(p, v);
            return std::make_pair(rec::kRk, p);
        };
        // The XF passed to Cell belongs to the first value. After that RK values and XFs
        // alternate, and the last 16-bit number is the last column: values -7, 45292 and 123.45
        // fill columns 2, 3 and 4.
        Bytes mulrk = Cell(1, 2, 15);
        Put32(mulrk, RkInt(-7, false));
        Put16(mulrk, 17);
        // The preceding XF 17 is a date format, so this integer must come out as a date and not as
        // a number.
        Put32(mulrk, RkInt(45292, false));
        Put16(mulrk, 15);
        Put32(mulrk, RkInt(12345, true));
        Put16(mulrk, 4);
        // The 6-byte cell start, the 8-byte cached result, 2 bytes of options, 4 more bytes and
        // the formula's length. Only the cached result is expected to be read.
        auto formula = [](std::uint16_t col, Bytes value) {
            Bytes p = Cell(2, col, 15);
            Append(p, value);
            Put16(p, 0);
            Put32(p, 0);
            Put16(p, 0);  // empty formula
            return std::make_pair(rec::kFormula, p);
        };
        Bytes num;
        PutDouble(num, 2.75);
        // 0xFFFF in the last two bytes says the result is no double. The first byte then gives the
        // kind: 0 string, 1 boolean, 2 error, 3 empty; a boolean or error keeps its value in the
        // third byte.
        Bytes stringResult = {0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        Bytes boolResult = {1, 0, 1, 0, 0, 0, 0xFF, 0xFF};
        Bytes errorResult = {2, 0, 7, 0, 0, 0, 0xFF, 0xFF};
        Bytes emptyResult = {3, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        Bytes label = Cell(3, 0, 15);
        Append(label, Compressed("Label"));
        Bytes boolErr = Cell(3, 1, 15);
        // The value comes first and then a flag that says whether it is an error code, so {1, 0}
        // is true and {0x07, 1} is an error.
        Append(boolErr, {1, 0});
        Bytes errCell = Cell(3, 2, 15);
        Append(errCell, {0x07, 1});
        Bytes blank = Cell(3, 3, 15);
        Bytes dateNumber = Cell(3, 4, 16);
        PutDouble(dateNumber, 100.5);
        // A string formula's text comes in a later STRING record. The 0x04BC record placed between
        // them checks that the reader still joins the text to column 1.
        f.cells = {rk(0, Rk(1.5, false)), rk(1, Rk(1.5, true)), rk(2, RkInt(-3, true)), rk(3, RkInt(536870911, false), 18),
                   {rec::kMulRk, mulrk},
                   formula(0, num), formula(1, stringResult), {0x04BC, Bytes(8, 0)}, {rec::kString, Compressed("vzorec")},
                   formula(2, boolResult), formula(3, errorResult), formula(4, emptyResult),
                   {rec::kLabel, label}, {rec::kBoolErr, boolErr}, {rec::kBoolErr, errCell}, {rec::kBlank, blank},
                   {rec::kNumber, dateNumber}};
        XlsWorkbook wb;
        std::string error;
        ASSERT_TRUE(ParseWorkbookStream(f.Build(), wb, error)) << error;
        const XlsSheet& s = wb.sheets.at(0);
        // Day 0 of the 1904 system is 1462 days later than that of the 1900 system, and dates are
        // expected in the latter whatever the file uses.
        const double shift = date1904 ? 1462 : 0;
        EXPECT_EQ(s.cells[0], (std::vector<DbValue>{DbValue::Real(1.5), DbValue::Real(0.015), DbValue::Real(-0.03),
                                                    DbValue::Real(536870911)}));
        EXPECT_EQ(s.FormatAt(0, 3), (XlsNumberFormat{XlsNumberFormat::kNumber, 2}));
        // The MULRK starts at column 2, so the two cells before it are filled with default values.
        EXPECT_EQ(s.cells[1], (std::vector<DbValue>{DbValue(), DbValue(), DbValue::Real(-7), DbValue::Date(45292 + shift),
                                                    DbValue::Real(123.45)}));
        // An error result becomes null, while an empty string result stays a text with no
        // characters.
        EXPECT_EQ(s.cells[2], (std::vector<DbValue>{DbValue::Real(2.75), DbValue::Text("vzorec"), DbValue::Bool(true),
                                                    DbValue::Null(), DbValue::Text("")}));
        EXPECT_EQ(s.cells[3], (std::vector<DbValue>{DbValue::Text("Label"), DbValue::Bool(true), DbValue::Null(), DbValue(),
                                                    DbValue::Date(100.5 + shift)}));
        EXPECT_EQ(s.FormatAt(3, 4).kind, XlsNumberFormat::kDate);
    }
}

// Each case breaks one thing in a small stream that is otherwise built like the good one. The read
// must fail and also leave a message.
TEST(Biff8Reader, CorruptStreamsFail) {
    auto withCells = [](std::vector<std::pair<std::uint16_t, Bytes>> cells, std::vector<Bytes> sst) {
        Fixture f;
        f.sst = std::move(sst);
        f.cells = std::move(cells);
        return f.Build();
    };
    // Announces a million strings but holds one, so room must not be made on the word of the count
    // alone.
    Bytes overCount = SstHeader(1000000, 1000000);
    Append(overCount, Compressed("a"));
    Bytes shortString = SstHeader(1, 1);
    // Announces 50 characters, of which only 2 are there, and no CONTINUE follows.
    Put16(shortString, 50);
    shortString.push_back(0);
    Append(shortString, {'a', 'b'});
    Bytes halfChar = SstHeader(1, 1);
    // Two 16-bit characters need 4 bytes, but the payload ends after 3.
    Put16(halfChar, 2);
    halfChar.push_back(1);
    Append(halfChar, {'a', 0, 'b'});
    // The payload comes to 10 bytes, while a MULRK takes 6 bytes plus 6 for each cell, so the
    // length fits no whole number of cells.
    Bytes badMulRk = Cell(0, 0, 15);
    Put16(badMulRk, 15);
    Put16(badMulRk, 5);  // last column does not match
    // BIFF8 sheets have columns 0 to 255.
    Bytes outside = Cell(0, 300, 15);
    PutDouble(outside, 1);

    struct Case {
        const char* what;
        Bytes stream;
    };
    Bytes good = withCells({}, {SstHeader(0, 0)});
    Bytes biff5 = good;
    // Bytes 0 to 3 are the header of the first BOF, so these two are its version and now read
    // 0x0500.
    biff5[4] = 0x00;
    biff5[5] = 0x05;
    Fixture lastSheet;
    lastSheet.sst = {SstHeader(0, 0)};
    lastSheet.chartLast = false;
    Bytes noEof = lastSheet.Build();
    // Cuts off the 4-byte EOF record. This works only because chartLast is false; otherwise the
    // chart's EOF would be the one removed.
    noEof.resize(noEof.size() - 4);
    Bytes badOffset = good;
    // Finds the first BOUNDSHEET, the one of "Data", and writes over the offset field behind its
    // 4-byte header.
    for (std::size_t i = 0; i + 4 < badOffset.size(); ++i) {
        if (Get16(badOffset.data() + i) == rec::kBoundSheet) {
            Set32(badOffset, i + 4, 0x7FFFFFFF);
            break;
        }
    }
    const std::vector<Case> cases = {
        {"SST count larger than the stream", withCells({}, {overCount})},
        {"SST string longer than its record", withCells({}, {shortString})},
        {"half a UTF-16 character", withCells({}, {halfChar})},
        {"shared string index out of range", withCells({{rec::kLabelSst, LabelSst(0, 0, 5)}}, {SstHeader(0, 0)})},
        {"malformed MULRK", withCells({{rec::kMulRk, badMulRk}}, {SstHeader(0, 0)})},
        {"column beyond 255", withCells({{rec::kNumber, outside}}, {SstHeader(0, 0)})},
        {"truncated NUMBER", withCells({{rec::kNumber, Cell(0, 0, 15)}}, {SstHeader(0, 0)})},
        {"BIFF5 workbook", biff5},
        {"sheet without EOF", noEof},
        {"sheet offset beyond the stream", badOffset},
        {"empty stream", {}},
        {"record longer than the stream", Bytes{0x09, 0x08, 0xFF, 0x00, 0x00, 0x06}},
    };
    for (const Case& c : cases) {
        XlsWorkbook wb;
        std::string error;
        EXPECT_FALSE(ParseWorkbookStream(c.stream, wb, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // The unchanged stream must read well; otherwise the cases made from it could fail for a
    // reason of their own.
    XlsWorkbook wb;
    std::string error;
    EXPECT_TRUE(ParseWorkbookStream(good, wb, error)) << error;
}

TEST(Biff8Reader, SurrogatePairsAcrossContinueAndUnpairedSurrogates) {
    Fixture f;
    Bytes sst = SstHeader(2, 2);
    // 1: U+1F4A1 as a pair split between the SST and its CONTINUE.
    Put16(sst, 2);
    sst.push_back(0x01);
    // 0xD83D and 0xDCA1 together make 0x10000 + (0x3D << 10) + 0xA1 = 0x1F4A1. Converting each
    // part of the string alone would see two halves without a partner.
    Put16(sst, 0xD83D);
    Bytes cont;
    cont.push_back(0x01);
    Put16(cont, 0xDCA1);
    // 2: a lone high surrogate before "a", and a lone low one at the end.
    Put16(cont, 3);
    // Both halves occur here as well, but with "a" between them, so neither forms a pair and each
    // must become U+FFFD.
    cont.push_back(0x01);
    Put16(cont, 0xD83D);
    Put16(cont, 'a');
    Put16(cont, 0xDCA1);
    f.sst = {sst, cont};
    f.cells = {{rec::kLabelSst, LabelSst(0, 0, 0)}, {rec::kLabelSst, LabelSst(0, 1, 1)}};
    XlsWorkbook wb;
    std::string error;
    ASSERT_TRUE(ParseWorkbookStream(f.Build(), wb, error)) << error;
    EXPECT_EQ(wb.sheets.at(0).cells.at(0),
              (std::vector<DbValue>{DbValue::Text("\U0001F4A1"), DbValue::Text("\uFFFDa\uFFFD")}));
}

Bytes Number(std::uint16_t row, std::uint16_t col, double v) {
    Bytes p = Cell(row, col, 15);
    PutDouble(p, v);
    return p;
}

// First row, one past the last row, first column, one past the last column and a reserved field.
// The test below uses it to claim rows that have no cells.
Bytes Dimensions(std::uint32_t rowsPastLast, std::uint16_t colsPastLast) {
    Bytes p;
    Put32(p, 0);
    Put32(p, rowsPastLast);
    Put16(p, 0);
    Put16(p, colsPastLast);
    Put16(p, 0);
    return p;
}

// A cell far to the right makes its row as long as the sheet is wide: the
// sheet cap counts those cells before any are stored.
TEST(Biff8Reader, SheetCellCapCountsTheGridAsItGrows) {
    // Four cells in columns 0 to 3 of a third row, which therefore grows by 4.
    Bytes mulrk = Cell(2, 0, 15);
    for (int i = 0; i < 4; ++i) {
        Put32(mulrk, RkInt(i, false));
        Put16(mulrk, i < 3 ? 15 : 3);  // the next cell's XF; after the last, the last column
    }
    const std::vector<std::pair<std::uint16_t, Bytes>> cells = {
        {rec::kNumber, Number(0, 255, 1)},  // 256 cells
        {rec::kNumber, Number(1, 255, 2)},  // 512
        {rec::kNumber, Number(1, 7, 3)},    // inside the row: no growth
        {rec::kMulRk, mulrk},               // 516
    };
    struct Case {
        std::size_t cap;
        bool reads;
    };
    // The total is 256 + 256 + 0 + 4 = 516 and the cap itself is still allowed. A cap of 515 fails
    // at the MULRK, 511 at the second row and 255 at the very first cell.
    for (const Case& c : {Case{516, true}, Case{515, false}, Case{511, false}, Case{255, false}}) {
        Fixture f;
        f.sst = {SstHeader(0, 0)};
        f.cells = cells;
        XlsWorkbook wb;
        std::string error;
        ReadOptions options;
        options.maxSheetCells = c.cap;
        ASSERT_EQ(ParseWorkbookStream(f.Build(), wb, error, options), c.reads) << c.cap << ": " << error;
        if (c.reads) {
            ASSERT_EQ(wb.sheets.at(0).cells.size(), 3u);
            EXPECT_EQ(wb.sheets[0].cells[1][7], DbValue::Real(3));
            // A row is as long as its own last cell and is not padded to the widest row.
            EXPECT_EQ(wb.sheets[0].cells[2].size(), 4u);
        } else {
            // The message must name both the cap and the sheet, so that a user can tell which
            // sheet is too large.
            EXPECT_NE(error.find("more than " + std::to_string(c.cap) + " cells"), std::string::npos) << error;
            EXPECT_NE(error.find("'Data'"), std::string::npos) << error;
        }
    }
    // This is 4,194,304 cells, a quarter of a full sheet of 65,536 rows and 256 columns.
    EXPECT_EQ(ReadOptions{}.maxSheetCells, std::size_t{1} << 22);
}

// The workbook budget bounds what the sheet cap cannot: one long shared
// string repeated in many cells, and room made for rows a DIMENSIONS
// record only claims.
TEST(Biff8Reader, WorkbookMemoryBudget) {
    // One string of 2000 characters is used by 200 cells. The stream holds it once, but the cells'
    // copies come to 400,000 bytes of text.
    Bytes sst = SstHeader(200, 1);
    Append(sst, Compressed(std::string(2000, 'x')));
    std::vector<std::pair<std::uint16_t, Bytes>> repeated;
    for (std::uint16_t r = 0; r < 200; ++r) repeated.push_back({rec::kLabelSst, LabelSst(r, 0, 0)});
    // Claims every row of the sheet but holds one cell.
    const std::vector<std::pair<std::uint16_t, Bytes>> claimed = {{rec::kDimensions, Dimensions(0xFFFFFFFF, 256)},
                                                                  {rec::kNumber, Number(0, 0, 5)}};
    struct Case {
        const char* what;
        std::vector<Bytes> sst;
        std::vector<std::pair<std::uint16_t, Bytes>> cells;
        std::size_t budget;
        bool reads;
    };
    // The 400,000 bytes fit in 1,048,576 but not in 200,000. The claimed row count is far above
    // the 65,536 rows a sheet can have, yet it must pass with 8 MiB, so the claim has to be
    // bounded before room is made for it; 65,536 bytes would leave one byte a row.
    const std::vector<Case> cases = {
        {"repeated string within the budget", {sst}, repeated, 1 << 20, true},
        {"repeated string beyond it", {sst}, repeated, 200 * 1000, false},
        {"rows claimed within the budget", {SstHeader(0, 0)}, claimed, 1 << 23, true},
        {"rows claimed beyond it", {SstHeader(0, 0)}, claimed, 1 << 16, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.sst = c.sst;
        f.cells = c.cells;
        XlsWorkbook wb;
        std::string error;
        ReadOptions options;
        options.maxWorkbookBytes = c.budget;
        ASSERT_EQ(ParseWorkbookStream(f.Build(), wb, error, options), c.reads) << c.what << ": " << error;
        if (!c.reads) {
            // Looking for the word "memory" makes sure the budget caused the refusal and not some
            // other error in the stream.
            EXPECT_NE(error.find("memory"), std::string::npos) << c.what << ": " << error;
        }
    }
    // The claimed rows make room only: the sheet is what its cells say.
    Fixture f;
    // Read with the default options, the wide claim must leave no trace: one row with one cell.
    f.sst = {SstHeader(0, 0)};
    f.cells = claimed;
    XlsWorkbook wb;
    std::string error;
    ASSERT_TRUE(ParseWorkbookStream(f.Build(), wb, error)) << error;
    EXPECT_EQ(wb.sheets.at(0).cells, (std::vector<std::vector<DbValue>>{{DbValue::Real(5)}}));
}

TEST(Biff8Reader, NumberFormatClassification) {
    using K = XlsNumberFormat;
    // An empty expected value is the general format, and dates carry -1 for their decimals.
    // Letters in quotes must not count as date letters, so a number followed by " mm" stays a
    // number. With several sections the result is one format: "#,##0.00_);(#,##0.00)" has 2
    // decimals, not 4.
    const std::vector<std::pair<std::string, XlsNumberFormat>> cases = {
        {"General", {}},
        {"@", {}},
        {"0", {K::kNumber, 0}},
        {"0.000", {K::kNumber, 3}},
        {"#,##0.00_);(#,##0.00)", {K::kNumber, 2}},
        {"0.00E+00", {K::kNumber, 2}},
        {"0.0%", {K::kPercent, 1}},
        {"d.m.yyyy", {K::kDate, -1}},
        {"[$-405]d\\.m\\.yyyy;@", {K::kDate, -1}},
        {"h:mm:ss", {K::kDate, -1}},
        {"[h]:mm", {K::kDate, -1}},
        {"[Red]0.00", {K::kNumber, 2}},
        // Bracket codes other than elapsed time make no date.
        {"[Magenta]0.00", {K::kNumber, 2}},
        {"[MAGENTA]0.00", {K::kNumber, 2}},
        {"[Color10]0.0", {K::kNumber, 1}},
        {"[DBNum1]0", {K::kNumber, 0}},
        {"[$-405]0.00", {K::kNumber, 2}},
        {"[Blue][>100]0;[Red]0", {K::kNumber, 0}},
        {"[mm]:ss", {K::kDate, -1}},
        {"[SS]", {K::kDate, -1}},
        {"[Magenta]d.m.yyyy", {K::kDate, -1}},
        {"#,##0.00\\ \"Kč\"", {K::kCurrency, 2}},
        {"#,##0\\ [$Kč-405]", {K::kCurrency, 0}},
        {"[$€-2]\\ #,##0.00", {K::kCurrency, 2}},
        {"\"$\"#,##0.0", {K::kCurrency, 1}},
        {"$#,##0", {K::kCurrency, 0}},
        {"0.00\" mm\"", {K::kNumber, 2}},
        {"0\" dní\"", {K::kNumber, 0}},
    };
    for (const auto& [format, expected] : cases) {
        EXPECT_EQ(ClassifyNumberFormat(format), expected) << format;
    }
    // Built-in formats are known by index alone, with no FORMAT record: 14, 22 and 47 are date or
    // time formats, 8 is currency with 2 decimals and 0 is general.
    EXPECT_EQ(BuiltInNumberFormat(14).kind, K::kDate);
    EXPECT_EQ(BuiltInNumberFormat(22).kind, K::kDate);
    EXPECT_EQ(BuiltInNumberFormat(47).kind, K::kDate);
    EXPECT_EQ(BuiltInNumberFormat(8), (XlsNumberFormat{K::kCurrency, 2}));
    EXPECT_EQ(BuiltInNumberFormat(0), XlsNumberFormat{});
}

}  // namespace
}  // namespace korvel::xls
