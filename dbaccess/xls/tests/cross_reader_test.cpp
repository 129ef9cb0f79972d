// Independent checks: workbooks we write are read by FreeXL and by Python's
// xlrd exactly as we wrote them, and workbooks written by Python's xlwt are
// read correctly by us.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "dbaccess/xls/biff8_reader.h"
#include "dbaccess/xls/biff8_writer.h"
#include "dbaccess/xls/sheet_table.h"
#include "dbaccess/xls/tests/xls_test_support.h"
#include "platform/tests/temp_folder.h"

#ifdef KORVEL_HAVE_FREEXL
#include <freexl.h>
#endif

namespace korvel::xls {
namespace {

// Empty lines are dropped, so the newline at the end of a dump adds no entry. Line breaks inside
// cell texts arrive escaped, which keeps one cell to one line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// Adds a sheet whose name is not plain ASCII to the large workbook, so sheet names and more than
// one sheet are checked as well.
XlsWorkbook CrossCheckWorkbook() {
    XlsWorkbook wb = testing::LargeWorkbook(5000, 40);
    XlsWorkbook sample = testing::SampleWorkbook();
    wb.sheets.push_back(sample.sheets[1]);  // "Oddíly"
    return wb;
}

// Stops at the first difference, because one shifted line would make all later ones differ too.
// The size check comes first so that both lists can be indexed.
void ExpectSameLines(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(expected[i], actual[i]) << "line " << i;
    }
}

#ifdef KORVEL_HAVE_FREEXL
TEST(CrossReader, FreeXlReadsOurLargeWorkbook) {
    orvia::testing::TempFolder dir;
    const std::string path = dir / "large.xls";
    const XlsWorkbook wb = CrossCheckWorkbook();
    std::string error;
    ASSERT_TRUE(WriteXlsFile(path, wb, error)) << error;

    const void* handle = nullptr;
    ASSERT_EQ(freexl_open(path.c_str(), &handle), FREEXL_OK);
    unsigned int sheetCount = 0;
    ASSERT_EQ(freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount), FREEXL_OK);
    ASSERT_EQ(sheetCount, wb.sheets.size());
    for (unsigned short si = 0; si < sheetCount; ++si) {
        const XlsSheet& sheet = wb.sheets[si];
        const char* name = nullptr;
        ASSERT_EQ(freexl_get_worksheet_name(handle, si, &name), FREEXL_OK);
        EXPECT_EQ(std::string(name), sheet.name);
        // FreeXL answers the calls for dimensions and cell values from the active worksheet, so
        // the selection must come before them.
        ASSERT_EQ(freexl_select_active_worksheet(handle, si), FREEXL_OK);
        unsigned int rows = 0;
        unsigned short cols = 0;
        ASSERT_EQ(freexl_worksheet_dimensions(handle, &rows, &cols), FREEXL_OK);
        ASSERT_EQ(rows, sheet.cells.size());
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                ASSERT_EQ(freexl_get_cell_value(handle, r, c, &v), FREEXL_OK);
                const DbValue* mine = sheet.Find(r, c);
                // A cell that is absent, null or an empty text must look the same to the other
                // reader: nothing there.
                if (!mine || mine->IsNullOrEmpty()) {
                    ASSERT_EQ(v.type, FREEXL_CELL_NULL) << r << "," << c;
                } else if (mine->type == kVtBstr) {
                    ASSERT_TRUE(v.type == FREEXL_CELL_SST_TEXT || v.type == FREEXL_CELL_TEXT) << r << "," << c;
                    ASSERT_EQ(std::string(v.value.text_value), mine->s) << r << "," << c;
                } else if (mine->type == kVtBool) {
                    // FreeXL has no cell type for booleans and hands them out as integers 0 and 1.
                    ASSERT_EQ(v.type, FREEXL_CELL_INT) << r << "," << c;
                    ASSERT_EQ(v.value.int_value, mine->i) << r << "," << c;
                } else {
                    // Whole numbers may come back as integers or as doubles, depending on how they
                    // were stored; both are accepted, but the value must match exactly. FreeXL has
                    // separate types for dates, which this branch does not accept, so date cells
                    // added to this workbook would need a branch of their own.
                    const double d = v.type == FREEXL_CELL_INT ? v.value.int_value : v.value.double_value;
                    ASSERT_TRUE(v.type == FREEXL_CELL_INT || v.type == FREEXL_CELL_DOUBLE) << r << "," << c;
                    ASSERT_EQ(d, mine->AsDouble()) << r << "," << c;
                }
            }
        }
    }
    freexl_close(handle);
}
#else
// Keeps the test's name in the results, marked as skipped, when the library is absent.
TEST(CrossReader, FreeXlReadsOurLargeWorkbook) { GTEST_SKIP() << "FreeXL (libfreexl-dev) is not installed"; }
#endif

// Dumps every non-empty cell in the format of testing::DumpLines.
const char* const kXlrdDump = R"PY(
import struct, sys, xlrd
def esc(s):
    return s.replace('\\', '\\\\').replace('\t', '\\t').replace('\n', '\\n')
book = xlrd.open_workbook(sys.argv[1] if len(sys.argv) > 1 else PATH, formatting_info=False)
out = []
for sh in book.sheets():
    for r in range(sh.nrows):
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_TEXT:
                if cell.value == '':
                    continue
                out.append('%s\t%d\t%d\ttext\t%s' % (sh.name, r, c, esc(cell.value)))
            elif cell.ctype == xlrd.XL_CELL_BOOLEAN:
                out.append('%s\t%d\t%d\tbool\t%d' % (sh.name, r, c, cell.value))
            elif cell.ctype in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_DATE):
                kind = 'date' if cell.ctype == xlrd.XL_CELL_DATE else 'number'
                out.append('%s\t%d\t%d\t%s\t%s' % (sh.name, r, c, kind, struct.pack('<d', cell.value).hex()))
with open(OUT, 'w', encoding='utf-8') as f:
    f.write('\n'.join(out) + '\n')
)PY";

TEST(CrossReader, XlrdReadsOurWorkbooks) {
    if (!testing::HavePythonModule("xlrd")) GTEST_SKIP() << "/usr/bin/python3 with xlrd (python3-xlrd) is not installed";
    orvia::testing::TempFolder dir;
    // The sample brings in the date cells, the large workbook the volume. Both use the same paths,
    // so the second round overwrites the first.
    for (const XlsWorkbook& wb : {testing::SampleWorkbook(), CrossCheckWorkbook()}) {
        const std::string path = dir / "book.xls";
        const std::string dump = dir / "dump.txt";
        std::string error;
        ASSERT_TRUE(WriteXlsFile(path, wb, error)) << error;
        std::string output;
        // The two assignments go in front because the script falls back to PATH when it gets no
        // argument, and writes to OUT. It prints numbers as the hex of their eight little-endian
        // bytes, 1.0 as 000000000000f03f, so the comparison is exact to the bit and no decimal
        // formatting gets in between.
        const std::string script = "PATH = '" + path + "'\nOUT = '" + dump + "'\n" + kXlrdDump;
        ASSERT_TRUE(testing::RunPython(script, output)) << output;
        const auto bytes = testing::FileBytes(dump);
        // Lines are compared by position, so both dumps must go through sheets, rows and columns
        // in the same order.
        ExpectSameLines(testing::DumpLines(wb), SplitLines(std::string(bytes.begin(), bytes.end())));
    }
}

TEST(CrossReader, WeReadWorkbooksWrittenByXlwt) {
    if (!testing::HavePythonModule("xlwt")) GTEST_SKIP() << "/usr/bin/python3 with xlwt (python3-xlwt) is not installed";
    orvia::testing::TempFolder dir;
    const std::string path = dir / "xlwt.xls";
    // Only the PATH line is an ordinary literal; the rest is raw, so its backslashes reach Python
    // as written. There the doubled backslash in the money format becomes a single one, which in a
    // number format makes the following space literal.
    const std::string script = "PATH = '" + path + "'\n" + R"PY(
import datetime, xlwt
book = xlwt.Workbook(encoding='utf-8')
lum = book.add_sheet('Luminaires')
for c, name in enumerate(['Věta', 'Název', 'Cena;2', 'Zapnuto', 'Datum', 'Popis']):
    lum.write(0, c, name)
date_style = xlwt.easyxf(num_format_str='D.M.YYYY')
money_style = xlwt.easyxf(num_format_str='#,##0.00\\ "Kč"')
fixed_style = xlwt.easyxf(num_format_str='0.000')
lum.write(1, 0, 1)
lum.write(1, 1, 'Svítidlo přisazené')
lum.write(1, 2, 1234.5, money_style)
lum.write(1, 3, True)
lum.write(1, 4, datetime.date(2024, 1, 1), date_style)
lum.write(1, 5, 'Ž' * 300)
lum.write(2, 0, 123456789)
lum.write(2, 1, 'Ünïcödé – 中文')
lum.write(2, 2, -0.5, fixed_style)
lum.write(2, 3, False)
lum.write(3, 0, 2.5)
lum.write(3, 1, '')
odd = book.add_sheet('Oddíly')
odd.write(0, 0, 'Oddíl')
odd.write(0, 1, 'Název')
for i in range(1, 400):
    odd.write(i, 0, i)
    odd.write(i, 1, 'Oddíl číslo %d' % i)
book.add_sheet('Skrytý').write(0, 0, 'x')
book.get_sheet(2).visibility = 1
book.save(PATH)
)PY";
    std::string output;
    ASSERT_TRUE(testing::RunPython(script, output)) << output;

    XlsWorkbook wb;
    std::string error;
    ASSERT_TRUE(ReadXlsFile(path, wb, error)) << error;
    ASSERT_EQ(wb.sheets.size(), 3u);
    EXPECT_EQ(wb.sheets[0].name, "Luminaires");
    EXPECT_EQ(wb.sheets[1].name, "Oddíly");
    // Visibility 1 is the BIFF value for a hidden sheet.
    EXPECT_TRUE(wb.sheets[2].hidden);
    const XlsSheet& s = wb.sheets[0];
    EXPECT_EQ(s.cells[0][2], DbValue::Text("Cena;2"));
    // Python wrote an integer, but cells hold plain numbers without an integer type, so it comes
    // back as Real.
    EXPECT_EQ(s.cells[1][0], DbValue::Real(1));
    EXPECT_EQ(s.cells[1][1], DbValue::Text("Svítidlo přisazené"));
    EXPECT_EQ(s.cells[1][2], DbValue::Real(1234.5));
    // The currency kind and its two decimals come from the format string alone; the cell itself
    // holds just 1234.5.
    EXPECT_EQ(s.FormatAt(1, 2), (XlsNumberFormat{XlsNumberFormat::kCurrency, 2}));
    EXPECT_EQ(s.cells[1][3], DbValue::Bool(true));
    // The file stores the day number 45292; only the date format of the cell tells it apart from a
    // plain number.
    EXPECT_EQ(s.cells[1][4], DbValue::Date(45292));
    std::string zs;
    for (int i = 0; i < 300; ++i) zs += "Ž";
    EXPECT_EQ(s.cells[1][5], DbValue::Text(zs));
    EXPECT_EQ(s.cells[2][0], DbValue::Real(123456789));  // stored as an RK integer
    EXPECT_EQ(s.cells[2][1], DbValue::Text("Ünïcödé – 中文"));
    EXPECT_EQ(s.cells[2][2], DbValue::Real(-0.5));
    EXPECT_EQ(s.FormatAt(2, 2), (XlsNumberFormat{XlsNumberFormat::kNumber, 3}));
    EXPECT_EQ(s.cells[2][3], DbValue::Bool(false));
    EXPECT_EQ(s.cells[3][0], DbValue::Real(2.5));

    // Takes the sheet on to a typed table. Row 0 supplies the column names, and cells never
    // written in rows 2 and 3 do not influence a type: the date column has a single value and is
    // still a date column.
    const DbTable t = SheetToTable(s);
    ASSERT_EQ(t.columns.size(), 6u);
    EXPECT_EQ(t.columns[0].type, kDbDouble);
    EXPECT_EQ(t.columns[1].type, kDbText);
    EXPECT_EQ(t.columns[2].type, kDbDouble);  // currency and plain numbers mixed
    EXPECT_EQ(t.columns[3].type, kDbBoolean);
    EXPECT_EQ(t.columns[4].type, kDbDate);
    // 300 characters are more than the 255 a text column may hold.
    EXPECT_EQ(t.columns[5].type, kDbMemo);

    const XlsSheet& odd = wb.sheets[1];
    ASSERT_EQ(odd.cells.size(), 400u);
    // Each text carries its row number, so a shared string assigned to the wrong cell would show.
    EXPECT_EQ(odd.cells[399][1], DbValue::Text("Oddíl číslo 399"));
}

}  // namespace
}  // namespace korvel::xls
