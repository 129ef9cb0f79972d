// libFuzzer target: the BIFF8 workbook-stream reader on any bytes, then the
// sheet-to-table mapping; whatever the writer accepts of the result must
// read back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dbaccess/xls/biff8_reader.h"
#include "dbaccess/xls/biff8_writer.h"
#include "dbaccess/xls/sheet_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korvel::xls;
    XlsWorkbook wb;
    std::string error;
    if (!ParseWorkbookStream(std::vector<std::uint8_t>(data, data + size), wb, error)) return 0;
    for (const XlsSheet& sheet : wb.sheets) {
        // A table is dense: one far-away cell makes it as large as the
        // whole sheet (up to 65536 x 256 values), which is correct but slow
        // to fuzz; such sheets are mapped only when small.
        std::size_t cols = 0;
        for (const auto& row : sheet.cells) cols = std::max(cols, row.size());
        if (sheet.cells.size() * cols <= 100000) (void)SheetToTable(sheet);
    }
    std::vector<std::uint8_t> stream;
    if (BuildWorkbookStream(wb, stream, error)) {
        XlsWorkbook back;
        if (!ParseWorkbookStream(stream, back, error)) std::abort();
    }
    return 0;
}
