/*
 * Builds workbooks in memory, runs Python scripts through the system interpreter, and flattens
 * workbooks or stored files into lines and byte maps that tests can compare. The Python side goes
 * through one runner, which puts the script in a temporary file and returns its output with a pass
 * or fail result. Dumps use tab-separated fields with zero-based rows and columns, so a difference
 * can be traced to a sheet and cell. The record map takes its bytes from the parsed workbook
 * stream, not from the raw file.
 */
#include "dbaccess/xls/tests/xls_test_support.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "dbaccess/xls/workbook_source.h"
#include "platform/archive.h"
#include "platform/format.h"

namespace korvel::xls::testing {

// The values probe the edges of storage: a fraction without an exact binary form, a negative
// price, 1e-300, a 300-character note, a date with a time part (.75 is 18:00) and text outside
// Latin-1.
XlsWorkbook SampleWorkbook() {
    XlsWorkbook wb;
    XlsSheet lum;
    lum.name = "Luminaires";
    const std::vector<std::string> header = {"Věta", "Název", "Výkon;0", "Cena;2", "Účinnost", "Zapnuto", "Popis", "Datum"};
    for (std::size_t c = 0; c < header.size(); ++c) lum.At(0, c) = DbValue::Text(header[c]);
    std::string longText;
    for (int i = 0; i < 30; ++i) longText += "Žluťoučký ";  // 300 characters
    struct Row { int key; const char* name; double power; double price; double eff; bool on; std::string note; double date; };
    const std::vector<Row> rows = {
        {1, "Svítidlo přisazené", 36, 1234.5, 0.87, true, "Kryt z polykarbonátu", 45292},
        {2, "Závěsné svítidlo ÚČINNÉ", 58, 0.1, 1.0 / 3.0, false, longText, 45292.75},
        {3, "Reflektor – LED", 150, -7.25, 1e-300, true, "", 36526},
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const Row& x = rows[r];
        // Row 0 holds the headers, so data row r lands in sheet row r + 1.
        const std::size_t y = r + 1;
        lum.At(y, 0) = DbValue::Real(x.key);
        lum.At(y, 1) = DbValue::Text(x.name);
        lum.At(y, 2) = DbValue::Real(x.power);
        lum.SetFormat(y, 2, {XlsNumberFormat::kNumber, 0});
        lum.At(y, 3) = DbValue::Real(x.price);
        lum.SetFormat(y, 3, {XlsNumberFormat::kCurrency, 2});
        lum.At(y, 4) = DbValue::Real(x.eff);
        lum.SetFormat(y, 4, {XlsNumberFormat::kNumber, 3});
        lum.At(y, 5) = DbValue::Bool(x.on);
        // The third row has no note: its column 6 is left unset while column 7 is still filled,
        // which leaves a gap inside the row.
        if (!x.note.empty()) lum.At(y, 6) = DbValue::Text(x.note);
        lum.At(y, 7) = DbValue::Date(x.date);
        lum.SetFormat(y, 7, {XlsNumberFormat::kDate, -1});
    }
    wb.sheets.push_back(std::move(lum));

    XlsSheet odd;
    odd.name = "Oddíly";
    odd.At(0, 0) = DbValue::Text("Oddíl");
    odd.At(0, 1) = DbValue::Text("Název");
    odd.At(1, 0) = DbValue::Real(1);
    odd.At(1, 1) = DbValue::Text("Interiérová svítidla");
    odd.At(2, 0) = DbValue::Real(2);
    odd.At(2, 1) = DbValue::Text("Venkovní – 中文 𝄞");  // beyond Latin-1, with a surrogate pair
    wb.sheets.push_back(std::move(odd));
    return wb;
}

// Row 0 is written without a check, so rows must be at least 1 whenever there are columns.
XlsWorkbook LargeWorkbook(std::size_t rows, std::size_t cols) {
    XlsWorkbook wb;
    XlsSheet s;
    s.name = "Luminaires";
    s.cells.assign(rows, std::vector<DbValue>(cols));
    std::string longText;
    for (int i = 0; i < 300; ++i) longText += (i % 3 == 0) ? "š" : "a";
    for (std::size_t c = 0; c < cols; ++c) s.cells[0][c] = DbValue::Text(orvia::Format("Sloupec %zu;%zu", c, c % 4));
    for (std::size_t r = 1; r < rows; ++r) {
        for (std::size_t c = 0; c < cols; ++c) {
            DbValue& v = s.cells[r][c];
            // Column types repeat every five columns, so at least five are needed to get them all.
            // Row 7, column 1 gives 7 / 7 + 1e-9, a value that needs a full double.
            switch (c % 5) {
                case 0: v = DbValue::Real(static_cast<double>(r * 1000 + c)); break;
                case 1: v = DbValue::Real(static_cast<double>(r) / 7.0 + static_cast<double>(c) * 1e-9); break;
                case 2: v = DbValue::Text(orvia::Format("Řádek %zu, sloupec %zu – ěščřžýáíé", r, c)); break;
                case 3: v = DbValue::Bool((r + c) % 2 == 0); break;
                // Texts here repeat in a cycle of 50, while those of case 2 differ in each cell;
                // rows 97, 194 and so on get the 300-character text instead.
                case 4: v = r % 97 == 0 ? DbValue::Text(longText) : DbValue::Text(orvia::Format("Typ %zu", r % 50)); break;
            }
        }
    }
    wb.sheets.push_back(std::move(s));
    return wb;
}

// Returns true only when the script ran and exited with status 0. Output is cleared first, so it
// is empty if the script could not be started.
bool RunPython(const std::string& script, std::string& output) {
    output.clear();
    char path[] = "/tmp/korvel-xls-py-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0) return false;
    const bool written = ::write(fd, script.data(), script.size()) == static_cast<ssize_t>(script.size());
    ::close(fd);
    if (!written) return false;
    // Error output joins normal output, so a Python traceback reaches the caller's failure
    // message.
    const std::string command = std::string("/usr/bin/python3 ") + path + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return false;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
    // pclose waits for the child to end, so the script is deleted only after the interpreter is
    // done with it.
    const int status = ::pclose(pipe);
    ::unlink(path);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The module is really imported, so one that is installed but fails to load counts as absent.
bool HavePythonModule(const std::string& module) {
    if (::access("/usr/bin/python3", X_OK) != 0) return false;
    std::string out;
    return RunPython("import " + module + "\n", out);
}

namespace {

// Keeps a value on one line and inside its field. Backslashes are doubled so that a real newline
// (\n) and a typed backslash followed by n (\\n) stay distinct.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else out.push_back(c);
    }
    return out;
}

std::string DoubleHex(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    std::string out;
    for (int i = 0; i < 8; ++i) out += orvia::Format("%02x", static_cast<unsigned>((bits >> (8 * i)) & 0xFF));
    return out;
}

}  // namespace

// Lines follow sheet, row and column order. Cells without a value give no line, but the others
// keep their true positions.
std::vector<std::string> DumpLines(const XlsWorkbook& wb) {
    std::vector<std::string> lines;
    for (const XlsSheet& s : wb.sheets) {
        for (std::size_t r = 0; r < s.cells.size(); ++r) {
            for (std::size_t c = 0; c < s.cells[r].size(); ++c) {
                const DbValue& v = s.cells[r][c];
                std::string kind, value;
                if (v.type == kVtBstr) {
                    // Empty text is treated like an unset cell, so the two dump alike.
                    if (v.s.empty()) continue;
                    kind = "text";
                    value = Escape(v.s);
                } else if (v.type == kVtBool) {
                    kind = "bool";
                    value = v.i ? "1" : "0";
                } else if (v.IsNumeric()) {
                    // A date and a number of equal value share the same hex and differ only in
                    // this word.
                    kind = v.type == kVtDate ? "date" : "number";
                    value = DoubleHex(v.AsDouble());
                } else {
                    continue;
                }
                lines.push_back(s.name + "\t" + std::to_string(r) + "\t" + std::to_string(c) + "\t" + kind + "\t" + value);
            }
        }
    }
    return lines;
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    (void)orvia::ReadFileBytes(path, bytes);  // none when unreadable: the caller's checks then fail
    return bytes;
}

// On failure lines stays empty and output holds what Python printed. The first field of each line
// names its kind, by which callers filter.
bool XlrdFormattingDump(const std::string& path, std::vector<std::string>& lines, std::string& output) {
    lines.clear();
    // The path is pasted into a quoted Python literal, so it must contain no single quote or
    // backslash.
    const bool ok = RunPython("PATH = '" + path + "'\n" + R"(
import xlrd
book = xlrd.open_workbook(PATH, formatting_info=True)
for sh in book.sheets():
    for r in range(sh.nrows):
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            print('\t'.join(map(str, ['cell', sh.name, r, c, cell.ctype, repr(cell.value), cell.xf_index])))
    for c, info in sorted(sh.colinfo_map.items()):
        print('\t'.join(map(str, ['width', sh.name, c, info.width, info.xf_index, info.hidden])))
    for m in sh.merged_cells:
        print('\t'.join(map(str, ['merged', sh.name] + list(m))))
    for (r, c), note in sorted(sh.cell_note_map.items()):
        print('\t'.join(map(str, ['note', sh.name, r, c, repr(note.text)])))
    for r, info in sorted(sh.rowinfo_map.items()):
        print('\t'.join(map(str, ['row', sh.name, r, info.height, info.has_default_height, info.hidden])))
)",
                              output);
    if (!ok) return false;
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        const std::string line = output.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty()) lines.push_back(line);
        // Needed before moving on: npos + 1 wraps to 0 and would restart the split from the
        // beginning.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

// Keys are sheet and row for ROW records, with the first column added for cells, and "#type.n" for
// records outside the rows. Bytes include the four-byte record header, so a cell's row number sits
// at offset 4. A workbook that cannot be read gives an empty map.
std::map<std::string, std::vector<std::uint8_t>> SheetRecords(const std::string& path) {
    std::map<std::string, std::vector<std::uint8_t>> records;
    WorkbookSource source;
    std::string error;
    if (!ReadWorkbookSource(FileBytes(path), source, error)) return records;
    const auto& s = source.stream;
    auto bytes = [&](std::size_t begin, std::size_t end) {
        return std::vector<std::uint8_t>(s.begin() + static_cast<std::ptrdiff_t>(begin),
                                         s.begin() + static_cast<std::ptrdiff_t>(end));
    };
    for (const SourceSheet& sheet : source.sheets) {
        // Counts restart for each sheet but run on from head to tail, so a type found in both gets
        // no duplicate key. The first record of type 0x020b is "#020b.0".
        std::map<std::uint16_t, int> seen;
        for (const auto* part : {&sheet.head, &sheet.tail}) {
            for (const RecordPos& r : *part) {
                records[sheet.name + "\t#" + orvia::Format("%04x.%d", r.type, seen[r.type]++)] = bytes(r.pos, r.End());
            }
        }
        for (const auto& [row, cells] : sheet.rows) {
            // A row that has cells but no ROW record gets no key of its own; its cells are still
            // listed.
            if (cells.hasRowRecord)
                records[sheet.name + "\t" + std::to_string(row)] = bytes(cells.rowRecord.pos, cells.rowRecord.End());
            for (const CellRecord& c : cells.cells)
                records[sheet.name + "\t" + std::to_string(row) + "\t" + std::to_string(c.firstCol)] = bytes(c.begin, c.end);
        }
    }
    return records;
}

}  // namespace korvel::xls::testing
