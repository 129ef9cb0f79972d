// CData on a 10 000-row table of a Jet (SQLite) database: building it,
// reading it whole and searching it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "dbaccess/cdata.h"

namespace {

constexpr int kRows = 10000;

// The process id in the name keeps parallel runs apart. The path is fixed on the first call; a
// later call makes the folder again only if it has gone.
std::filesystem::path BenchDir() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("korvel-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// The columns are declared before CreateTable, and each row is added before its cells are set with
// -1 as the row. A build counts as successful only if Close also returns 1.
bool BuildTable(const std::string& path) {
    CData db;
    if (!db.Create(path, "")) return false;
    db.AddColBeforeCreateTable("Věta", korvel::kDbLong, 0, -2);
    db.AddColBeforeCreateTable("Název", korvel::kDbText, 60, -2);
    db.AddColBeforeCreateTable("Příkon", korvel::kDbLong, 0, 0);
    db.AddColBeforeCreateTable("Tok", korvel::kDbDouble, 0, 1);
    db.AddColBeforeCreateTable("Aktivní", korvel::kDbBoolean, 0, -2);
    if (!db.CreateTable("Svítidla")) return false;
    for (int r = 0; r < kRows; ++r) {
        if (!db.AddRow()) return false;
        db.SetValue(0, korvel::DbValue::Int(r + 1), -1);
        db.SetStringValue(1, "Svítidlo č. " + std::to_string(r + 1), -1);
        // Gives 18 to 57 and starts over every 40 rows: row 22 holds 40, row 23 holds 41. The
        // filter "> 40" in BM_OpenWithQuery therefore keeps 17 of each 40 rows, 4250 in all.
        db.SetValue(2, korvel::DbValue::Int(18 + r % 40), -1);
        db.SetValue(3, korvel::DbValue::Real(1000.0 + r * 0.5), -1);
        // Rows 0, 3, 6 and so on get "Ne", the two between them "Ano".
        db.SetStringValue(4, r % 3 ? "Ano" : "Ne", -1);
    }
    return db.Close() == 1;
}

const std::string& SharedTable() {
    // The lambda runs on the first call only, so the reading benchmarks share one file. They call
    // this before their loops, which keeps the build out of the measured time.
    static const std::string path = [] {
        const std::string p = (BenchDir() / "shared.mdb").string();
        std::filesystem::remove(p);
        BuildTable(p);
        return p;
    }();
    return path;
}

void BM_BuildTable(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) {
        const std::string path = (BenchDir() / ("build" + std::to_string(n++) + ".mdb")).string();
        if (!BuildTable(path)) state.SkipWithError("building the table failed");
        state.PauseTiming();
        std::filesystem::remove(path);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BuildTable)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenAndReadAll(benchmark::State& state) {
    const std::string& path = SharedTable();
    std::string text;
    for (auto _ : state) {
        CData db;
        if (!db.Open(path, "", 0, 1) || !db.OpenTable("Svítidla")) state.SkipWithError("open failed");
        for (int r = 0; r < db.m_nRowCount; ++r) {
            for (int c = 0; c < db.m_nColCount; ++c) db.GetStringValue(c, text, r, -1);
        }
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OpenAndReadAll)->Unit(benchmark::kMillisecond);

void BM_FindFirst(benchmark::State& state) {
    CData db;
    if (!db.Open(SharedTable(), "", 0, 1) || !db.OpenTable("Svítidla")) state.SkipWithError("open failed");
    // "Věta" counts from 1, so the arguments 1, 5000 and 10000 match the first, a middle and the
    // last row, and the three times can be compared by position.
    const std::string criteria = "[Věta]=" + std::to_string(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(db.Find(10, criteria, 0));
}
BENCHMARK(BM_FindFirst)->Arg(1)->Arg(kRows / 2)->Arg(kRows);

void BM_FindAllMatches(benchmark::State& state) {
    CData db;
    if (!db.Open(SharedTable(), "", 0, 1) || !db.OpenTable("Svítidla")) state.SkipWithError("open failed");
    for (auto _ : state) {
        int found = db.Find(10, "[Název] LIKE '*9*' AND [Aktivní] = -1");
        while (found && db.Find(30, "[Název] LIKE '*9*' AND [Aktivní] = -1")) ++found;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindAllMatches)->Unit(benchmark::kMillisecond);

void BM_OpenWithQuery(benchmark::State& state) {
    const std::string& path = SharedTable();
    for (auto _ : state) {
        CData db;
        if (!db.Open(path, "", 0, 1) ||
            !db.OpenTable("Svítidla", "SELECT [Věta], [Název] FROM [Svítidla] WHERE [Příkon] > 40 ORDER BY [Název] DESC", 0))
            state.SkipWithError("query failed");
        benchmark::DoNotOptimize(db.m_nRowCount);
    }
}
BENCHMARK(BM_OpenWithQuery)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Given an error code, remove_all reports a failed deletion there instead of throwing, so the
    // exit status stays 0.
    std::error_code ec;
    std::filesystem::remove_all(BenchDir(), ec);
    return 0;
}
