// Excel 8.0 workbooks of 5 000 rows x 40 columns (Czech texts, numbers,
// booleans, a 300-character text in every 97th row): reading and writing
// with our reader and writer and through CData, FreeXL reading the same
// file as a yardstick for our reader, and a one-cell edit written cell by
// cell against the same edit written as a whole new workbook.
#include <benchmark/benchmark.h>
#include <freexl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "dbaccess/cdata.h"
#include "dbaccess/xls/biff8_reader.h"
#include "dbaccess/xls/biff8_writer.h"
#include "dbaccess/xls/sheet_table.h"
#include "dbaccess/xls/workbook_update.h"
#include "platform/archive.h"

namespace {

using korvel::DbValue;
using korvel::xls::XlsSheet;
using korvel::xls::XlsWorkbook;

constexpr int kRows = 5000;
constexpr int kCols = 40;

std::filesystem::path BenchDir() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("korvel-xls-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

DbValue Cell(int row, int col) {
    switch (col % 4) {
        case 0: {
            std::string text = "Žluťoučký kůň " + std::to_string(row) + "/" + std::to_string(col);
            if (row % 97 == 0) text.resize(300, 'x');
            return DbValue::Text(text);
        }
        case 1: return DbValue::Real((row + 1) / 7.0 + col);
        case 2: return DbValue::Bool((row + col) % 3 == 0);
        default: return DbValue::Real(row * 40 + col);
    }
}

const XlsWorkbook& Workbook() {
    static const XlsWorkbook wb = [] {
        XlsWorkbook book;
        XlsSheet sheet;
        sheet.name = "Luminaires";
        for (int c = 0; c < kCols; ++c) sheet.At(0, static_cast<std::size_t>(c)) = DbValue::Text("Sloupec " + std::to_string(c));
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCols; ++c) sheet.At(static_cast<std::size_t>(r) + 1, static_cast<std::size_t>(c)) = Cell(r, c);
        }
        book.sheets.push_back(std::move(sheet));
        return book;
    }();
    return wb;
}

// The file every reading benchmark reads.
const std::string& WorkbookFile() {
    static const std::string path = [] {
        const std::string p = (BenchDir() / "large.xls").string();
        std::string error;
        if (!korvel::xls::WriteXlsFile(p, Workbook(), error)) std::fprintf(stderr, "%s\n", error.c_str());
        return p;
    }();
    return path;
}

void ReadOurs(benchmark::State& state) {
    for (auto _ : state) {
        XlsWorkbook wb;
        std::string error;
        if (!korvel::xls::ReadXlsFile(WorkbookFile(), wb, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(wb);
    }
}
BENCHMARK(ReadOurs)->Unit(benchmark::kMillisecond);

// Opens the file and fetches every cell, as our reader decodes every cell.
void ReadFreeXl(benchmark::State& state) {
    for (auto _ : state) {
        const void* handle = nullptr;
        if (freexl_open(WorkbookFile().c_str(), &handle) != FREEXL_OK) {
            state.SkipWithError("FreeXL cannot open the workbook");
            break;
        }
        freexl_select_active_worksheet(handle, 0);
        unsigned int rows = 0;
        unsigned short cols = 0;
        freexl_worksheet_dimensions(handle, &rows, &cols);
        double sum = 0;
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(handle, r, c, &v) == FREEXL_OK && v.type == FREEXL_CELL_DOUBLE)
                    sum += v.value.double_value;
            }
        }
        benchmark::DoNotOptimize(sum);
        freexl_close(handle);
    }
}
BENCHMARK(ReadFreeXl)->Unit(benchmark::kMillisecond);

void WriteOurs(benchmark::State& state) {
    const std::string path = (BenchDir() / "written.xls").string();
    for (auto _ : state) {
        std::string error;
        if (!korvel::xls::WriteXlsFile(path, Workbook(), error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(WriteOurs)->Unit(benchmark::kMillisecond);

// One cell changed: the write of a cell-level save (the file taken apart
// record by record, the new stream, the container patched, the file
// replaced), against WriteOurs, the whole workbook written from its values.
void EditOneCellWrite(benchmark::State& state) {
    const std::string path = (BenchDir() / "edited.xls").string();
    std::vector<std::uint8_t> bytes;
    if (const orvia::Status read = orvia::ReadFileBytes(WorkbookFile(), bytes); !read) {
        state.SkipWithError(read.Text().c_str());
        return;
    }
    std::vector<korvel::xls::SheetChange> plan{{0, "Luminaires", {}, {}}};
    plan[0].cells[{2500, 7}] = {DbValue::Real(42.5), {}};
    for (auto _ : state) {
        korvel::xls::WorkbookSource source;
        std::vector<std::uint8_t> file;
        std::string error;
        if (!korvel::xls::ReadWorkbookSource(bytes, source, error) ||
            !korvel::xls::BuildUpdatedFile(source, plan, file, error)) {
            state.SkipWithError(error.c_str());
        } else if (const orvia::Status written = orvia::WriteFileAtomic(path, file); !written) {
            state.SkipWithError(written.Text().c_str());
        }
    }
}
BENCHMARK(EditOneCellWrite)->Unit(benchmark::kMillisecond);

// The whole one-cell edit through CData: open for writing, change one
// cell, close (the write).
void EditOneCellCData(benchmark::State& state) {
    const std::string path = (BenchDir() / "edited-cdata.xls").string();
    std::filesystem::copy_file(WorkbookFile(), path, std::filesystem::copy_options::overwrite_existing);
    int round = 0;
    for (auto _ : state) {
        CData db;
        if (!db.Open(path, "Excel 8.0", 0, 0) || !db.OpenTable("Luminaires$") ||
            !db.SetValue(1, DbValue::Real(++round), 2500) || !db.Close()) {
            state.SkipWithError("CData cannot edit the workbook");
            break;
        }
    }
}
BENCHMARK(EditOneCellCData)->Unit(benchmark::kMillisecond);

// The same edit as the whole-file writer made it through CData: read the
// values, turn the sheet into its table (opening it), change the cell,
// turn the table back into cells and write every cell again.
void EditOneCellRewrite(benchmark::State& state) {
    const std::string path = (BenchDir() / "rewritten.xls").string();
    for (auto _ : state) {
        XlsWorkbook wb;
        std::string error;
        if (!korvel::xls::ReadXlsFile(WorkbookFile(), wb, error)) state.SkipWithError(error.c_str());
        korvel::DbTable table = korvel::xls::SheetToTable(wb.sheets[0]);
        table.rows[2500][1] = DbValue::Real(42.5);
        wb.sheets[0] = korvel::xls::TableToSheet(table, "Luminaires");
        if (!korvel::xls::WriteXlsFile(path, wb, error)) state.SkipWithError(error.c_str());
    }
}
BENCHMARK(EditOneCellRewrite)->Unit(benchmark::kMillisecond);

// Open read-only, open the sheet and read every cell as text.
void ReadCData(benchmark::State& state) {
    for (auto _ : state) {
        CData db;
        if (!db.Open(WorkbookFile(), "Excel 8.0", 0, 1) || !db.OpenTable("Luminaires$")) {
            state.SkipWithError("CData cannot open the workbook");
            break;
        }
        std::string text;
        std::size_t length = 0;
        for (int r = 0; r < db.m_nRowCount; ++r) {
            for (int c = 0; c < db.m_nColCount; ++c) {
                db.GetStringValue(c, text, r, -1);
                length += text.size();
            }
        }
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(ReadCData)->Unit(benchmark::kMillisecond);

// Create, CreateTable, AddRow and SetValue for every cell, Close.
void WriteCData(benchmark::State& state) {
    const std::string path = (BenchDir() / "cdata.xls").string();
    for (auto _ : state) {
        std::filesystem::remove(path);
        CData db;
        db.Create(path, "Excel 8.0");
        for (int c = 0; c < kCols; ++c) {
            const int type = c % 4 == 0 ? korvel::kDbMemo : c % 4 == 2 ? korvel::kDbBoolean : korvel::kDbDouble;
            db.AddColBeforeCreateTable("Sloupec " + std::to_string(c), type, 0, -2);
        }
        db.CreateTable("Luminaires");
        for (int r = 0; r < kRows; ++r) {
            db.AddRow();
            for (int c = 0; c < kCols; ++c) db.SetValue(c, Cell(r, c), -1);
        }
        if (!db.Close()) state.SkipWithError("CData cannot write the workbook");
    }
}
BENCHMARK(WriteCData)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    WorkbookFile();  // built before the clock runs
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(BenchDir(), ec);
    return 0;
}
