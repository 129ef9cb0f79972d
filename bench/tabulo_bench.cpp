// Opening a large workbook table in the table editor (the table document
// reads it, the grid is filled) beside the data library reading the same
// table alone, for 16 000, 32 000 and 64 000 rows. Opening must grow in
// proportion to the rows (compare the per-row times of the three sizes) and
// stay within twice the library's read at each size. On a busy machine
// repeat (--benchmark_repetitions=5) and compare the smallest CPU times.
//
// The window's open, as a user meets it: the program itself opens a table
// of 20 columns and draws its window into a picture (`tabulo FILE
// -tabulka:T --screenshot`), beside the maintainers' tool reading the same
// table and writing it out as text (`orvia-tool table export`). Both run as
// programs, so compare their real times; the window stays within twice the
// tool's at 64 000 rows.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "dbaccess/cdata.h"
#include "tableeditor/core/options.h"
#include "tableeditor/core/table_document.h"
#include "tableeditor/core/table_view.h"
#include "tableeditor/core/text_table.h"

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

// A workbook with one table of `rows` rows of four columns (or `groups`
// times those four), made once.
const std::string& Workbook(int rows, int groups = 1) {
    static std::map<std::pair<int, int>, std::string> made;
    auto it = made.find({rows, groups});
    if (it != made.end()) return it->second;
    const std::string path =
        (BenchDir() / ("rows" + std::to_string(rows) + "x" + std::to_string(groups * 4) + ".xls")).string();
    std::filesystem::remove(path);
    CData db;
    bool ok = db.Create(path, "Excel 8.0") == 1;
    for (int g = 0; g < groups; ++g) {
        const std::string n = g == 0 ? "" : " " + std::to_string(g + 1);
        db.AddColBeforeCreateTable("Název" + n, korvel::kDbText, 60, -2);
        db.AddColBeforeCreateTable("Příkon" + n, korvel::kDbDouble, 0, 1);
        db.AddColBeforeCreateTable("Počet" + n, korvel::kDbLong, 0, 0);
        db.AddColBeforeCreateTable("Poznámka" + n, korvel::kDbText, 60, -2);
    }
    ok = ok && db.CreateTable("Svítidla");
    for (int r = 0; ok && r < rows; ++r) {
        ok = db.AddRow() == 1;
        for (int g = 0; g < groups; ++g) {
            db.SetStringValue(4 * g, "Svítidlo č. " + std::to_string(r + 1), -1);
            db.SetValue(4 * g + 1, korvel::DbValue::Real(18.5 + r % 40), -1);
            db.SetValue(4 * g + 2, korvel::DbValue::Int(r + 1), -1);
            db.SetStringValue(4 * g + 3, "poznámka " + std::to_string(r), -1);
        }
    }
    ok = db.Close() == 1 && ok;
    return made[{rows, groups}] = ok ? path : std::string();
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

// Runs a program of the build to its end; its real time is the iteration's.
bool RunProgram(std::vector<std::string> args) {
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void RunTimed(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!RunProgram(args)) return state.SkipWithError(("the program failed: " + args[0]).c_str());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// A text table of a header and one data line of `megabytes` MB of short
// fields: reading it grows in proportion to the line (4 MB within 6 times 1 MB).
void BM_TextImportOneLine(benchmark::State& state) {
    const std::string path = (BenchDir() / ("line" + std::to_string(state.range(0)) + ".txt")).string();
    {
        std::ofstream out(path, std::ios::binary);
        out << "A;B\n";
        const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 20;
        for (std::size_t written = 0; written < bytes; written += 4) out << "12;x";
        out << "\n";
    }
    for (auto _ : state) {
        tabulo::TableData table;
        if (!tabulo::ReadTextTableFile(path, ";", table)) return state.SkipWithError("the text was refused");
        benchmark::DoNotOptimize(table.ColumnCount());
    }
}

constexpr int kWideGroups = 5;  // 20 columns

void BM_ToolReadAndWrite(benchmark::State& state) {
    const std::string& path = Workbook(static_cast<int>(state.range(0)), kWideGroups);
    if (path.empty()) return state.SkipWithError("the workbook could not be made");
    RunTimed(state, {ORVIA_BIN_DIR "/orvia-tool", "table", "export", path, "Svítidla$", "--text",
                     (BenchDir() / "export.txt").string()});
}

void BM_WindowOpen(benchmark::State& state) {
    const std::string& path = Workbook(static_cast<int>(state.range(0)), kWideGroups);
    if (path.empty()) return state.SkipWithError("the workbook could not be made");
    RunTimed(state, {ORVIA_BIN_DIR "/tabulo", path, "-tabulka:Svítidla$", "--screenshot",
                     (BenchDir() / "window.png").string()});
}

BENCHMARK(BM_DataLibraryRead)->Arg(16000)->Arg(32000)->Arg(64000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabuloOpen)->Arg(16000)->Arg(32000)->Arg(64000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextImportOneLine)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolReadAndWrite)->Arg(16000)->Arg(32000)->Arg(64000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowOpen)->Arg(16000)->Arg(32000)->Arg(64000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
