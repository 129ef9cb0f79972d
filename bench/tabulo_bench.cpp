// Opening a large workbook table in the table editor (the table document
// reads it, the grid is filled) beside the data library reading the same
// table alone, for 16 000, 32 000 and 64 000 rows. Opening must grow in
// proportion to the rows (compare the per-row times of the three sizes) and
// stay within twice the library's read at each size. On a busy machine
// repeat (--benchmark_repetitions=5) and compare the smallest CPU times.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "dbaccess/cdata.h"
#include "tableeditor/core/options.h"
#include "tableeditor/core/table_document.h"
#include "tableeditor/core/table_view.h"

namespace {

// The folder of the workbooks made for a run; removed when the run ends, so
// repeated runs leave nothing behind.
struct BenchFolder {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tabulo-bench-" + std::to_string(getpid()));
    BenchFolder() { std::filesystem::create_directories(dir); }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

const std::filesystem::path& BenchDir() {
    static const BenchFolder folder;
    return folder.dir;
}

// A workbook with one table of `rows` rows of four columns, made once.
const std::string& Workbook(int rows) {
    static std::map<int, std::string> made;
    auto it = made.find(rows);
    if (it != made.end()) return it->second;
    const std::string path = (BenchDir() / ("rows" + std::to_string(rows) + ".xls")).string();
    std::filesystem::remove(path);
    CData db;
    bool ok = db.Create(path, "Excel 8.0") == 1;
    db.AddColBeforeCreateTable("Název", korvel::kDbText, 60, -2);
    db.AddColBeforeCreateTable("Příkon", korvel::kDbDouble, 0, 1);
    db.AddColBeforeCreateTable("Počet", korvel::kDbLong, 0, 0);
    db.AddColBeforeCreateTable("Poznámka", korvel::kDbText, 60, -2);
    ok = ok && db.CreateTable("Svítidla");
    for (int r = 0; ok && r < rows; ++r) {
        ok = db.AddRow() == 1;
        db.SetStringValue(0, "Svítidlo č. " + std::to_string(r + 1), -1);
        db.SetValue(1, korvel::DbValue::Real(18.5 + r % 40), -1);
        db.SetValue(2, korvel::DbValue::Int(r + 1), -1);
        db.SetStringValue(3, "poznámka " + std::to_string(r), -1);
    }
    ok = db.Close() == 1 && ok;
    return made[rows] = ok ? path : std::string();
}

void BM_DataLibraryRead(benchmark::State& state) {
    const std::string& path = Workbook(static_cast<int>(state.range(0)));
    if (path.empty()) return state.SkipWithError("the workbook could not be made");
    for (auto _ : state) {
        CData db;
        if (!db.Open(path, "Excel 8.0", 0, 1) || !db.OpenTable("Svítidla$")) return state.SkipWithError("open failed");
        std::string text;
        std::size_t bytes = 0;
        for (int r = 0; r < db.m_nRowCount; ++r) {
            for (int c = 0; c < db.m_nColCount; ++c) {
                db.GetStringValue(c, text, r, -1);
                bytes += text.size();
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["time_per_row"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}

void BM_TabuloOpen(benchmark::State& state) {
    const std::string& path = Workbook(static_cast<int>(state.range(0)));
    if (path.empty()) return state.SkipWithError("the workbook could not be made");
    const tabulo::COptions options;
    for (auto _ : state) {
        tabulo::DocumentServices services;
        services.options = &options;
        services.editLock = false;
        tabulo::TableDocument doc(services);
        std::string table = "Svítidla$";
        if (!doc.Open(path, table)) return state.SkipWithError("open failed");
        tabulo::TableView view;
        view.Fill(doc.Table());
        benchmark::DoNotOptimize(view.Grid().RowCount());
    }
    state.counters["time_per_row"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}

BENCHMARK(BM_DataLibraryRead)->Arg(16000)->Arg(32000)->Arg(64000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabuloOpen)->Arg(16000)->Arg(32000)->Arg(64000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
