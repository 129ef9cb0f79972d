// Import of photometric files into a manufacturer workbook and export of
// the stored record: the cells written, the record numbers, refusals that
// leave the workbook as it was, and the round trip of real files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include <cstdlib>
#include <sstream>

#include <cstdlib>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "dbaccess/cdata.h"
#include "dbaccess/xls/biff8_reader.h"
#include "dbaccess/xls/tests/xls_test_support.h"
#include "luminaires/eulumdat_reader.h"
#include "luminaires/eulumdat_writer.h"
#include "luminaires/photometric_file.h"
#include "luminaires/tests/db_fixture.h"
#include "luminaires/tests/ldt_builder.h"
#include "luminaires/workbook_export.h"
#include "luminaires/workbook_import.h"
#include "platform/archive.h"
#include "platform/common_string_ids.h"
#include "platform/host_fakes.h"
#include "platform/tests/temp_folder.h"

namespace orvia::luminaires::testing {
namespace {

using korvel::kDbDouble;
using korvel::kDbLong;
using korvel::kDbText;

constexpr long kMaker = 50;

// The columns an imported row fills, as a manufacturer workbook has them.
const std::vector<Column>& ImportColumns() {
    static const std::vector<Column> columns = {
        {"Věta", kDbLong},      {"Skupina", kDbLong},     {"Podskupina", kDbLong},  {"Typ", kDbText},
        {"Název", kDbText},     {"Datum", kDbText},       {"Výkon", kDbLong},       {"Zdrojů", kDbLong},
        {"Symetrie", kDbLong},  {"Účinnost", kDbLong},    {"RozmCelkové", kDbText}, {"RozmSvítící", kDbText},
        {"Table", kDbText},     {"ImportLamp", kDbText},  {"ImportFile", kDbText}};
    return columns;
}

std::vector<std::uint8_t> Bytes(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
    return bytes;
}

std::string WriteText(const DataFolder& folder, const std::string& name, const std::string& text) {
    std::ofstream(folder.PathOf(name), std::ios::binary) << text;
    return folder.PathOf(name);
}

// Block 30 of an exported EULUMDAT file: the lines after the lamp set,
// the direct ratios and the two angle lists.
std::vector<std::string> Block30(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        lines.push_back(bytes.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    if (lines.size() < 42) return {};
    const std::size_t first = 42 + std::stoul(lines[3]) + std::stoul(lines[5]);
    return first <= lines.size() ? std::vector<std::string>(lines.begin() + static_cast<long>(first), lines.end())
                                 : std::vector<std::string>{};
}

class WorkbookImportTest : public ::testing::Test {
protected:
    void SetUp() override { MakeWorkbook({}); }

    // The manufacturer's workbook with the given "Luminaires$" rows (in
    // ImportColumns order) and optionally a sheet more.
    void MakeWorkbook(const std::vector<Row>& rows, const std::string& extraSheet = "",
                      const std::vector<Column>& extraColumns = {}, const std::vector<Row>& extraRows = {},
                      const std::vector<Column>& columns = ImportColumns()) {
        fs::remove(Workbook());
        CData db;
        ASSERT_EQ(db.Create(Workbook(), kWorkbookConnect), 1);
        AddSheet(db, "Luminaires", columns, rows);
        if (!extraSheet.empty()) AddSheet(db, extraSheet, extraColumns, extraRows);
        ASSERT_EQ(db.Close(), 1);
    }
    std::string Workbook() const { return folder_.PathOf(PaddedWorkbookName(kDataFilePrefix, kMaker)); }

    // The cells of a "Luminaires$" row by record number.
    std::string Cell(long record, const std::string& column) {
        CData db;
        std::string text;
        if (db.Open(Workbook(), kWorkbookConnect, 0, 1) != 1 || db.OpenTable("Luminaires$") != 1 ||
            db.Find(10, "[Věta]=" + std::to_string(record)) != 1)
            return "<no row>";
        db.GetStringValue(column, text, -1, 0);
        return text;
    }

    // Loads a record of the workbook and writes it as EULUMDAT bytes.
    std::string ExportBytes(long record) {
        VerifiedWorkbooks trusted;
        trusted.Add(kMaker, Workbook());
        const WorkbookAccess access{folder_.Location(), &trusted, nullptr};
        CLuminaire lum;
        const LoadStatus status = LoadLuminaireFromWorkbook(access, kMaker, record, lum);
        EXPECT_TRUE(status.ok) << status.message;
        std::string bytes, error;
        EXPECT_TRUE(WriteEulumdat(lum, "Test", nullptr, bytes, error)) << error;
        return bytes;
    }

    DataFolder folder_;
    RecordingMessageHost messages_;
};

// Symmetry 4, planes C0..C90 by 15, gamma 0..90 by 5, two lamps of 58 W.
std::string Symmetry4File() {
    test::LdtDesc desc;
    desc.symmetry = 4;
    desc.type = "MR-4";
    desc.lampCount = 2;
    desc.watts = "58";
    desc.storedPlanes = 7;
    return test::MakeLdt(desc);
}

TEST_F(WorkbookImportTest, ConsecutiveFilesGetNewRowsAndShareTheirSheet) {
    // An intensity sheet of these steps exists but lacks planes: refused
    // before anything is written.
    MakeWorkbook({{"7", "20", "1", "ABC"}}, "Tab4_150_50", {{"Věta", kDbLong}, {"I0_0_180_5", kDbText}},
                 {{"40", "1;2;3"}});
    const std::string file = WriteText(folder_, "a.ldt", Symmetry4File());
    const auto before = Bytes(Workbook());
    const auto refused = ImportPhotometricFile(Workbook(), file, &messages_);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.messageId, 4498);
    EXPECT_NE(refused.message.find("I15_0_180_5"), std::string::npos);
    EXPECT_EQ(Bytes(Workbook()), before);
    EXPECT_EQ(messages_.shown.size(), 1u);

    MakeWorkbook({{"7", "20", "1", "ABC"}});
    const auto results = ImportPhotometricFiles(Workbook(), {file, file}, &messages_);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].ok && results[1].ok) << results[0].message << results[1].message;
    EXPECT_EQ(results[0].recordNo, 8);
    EXPECT_EQ(results[1].recordNo, 9);
    EXPECT_EQ(results[0].table, "Tab4_150_50");
    EXPECT_TRUE(results[0].tableCreated);
    EXPECT_FALSE(results[1].tableCreated);
    EXPECT_EQ(Cell(9, "Typ"), "MR-4");
    EXPECT_EQ(Cell(9, "Výkon"), "29");
    EXPECT_EQ(Cell(9, "Podskupina"), "34");
    EXPECT_EQ(Cell(9, "Datum"), "file.ldt");
    EXPECT_EQ(Cell(9, "ImportFile"), file);
    EXPECT_EQ(messages_.shown.size(), 1u);
}

// A sheet without the note columns (an older manufacturer workbook) gets
// them after its last column in the import's one write, so the record
// keeps its lamp set and the export writes it back as the file gave it. A
// refused import adds nothing; a sheet that cannot take another column
// takes the import without them, and the user hears that the lamps are
// not kept.
TEST_F(WorkbookImportTest, ASheetWithoutTheNoteColumnsGetsThem) {
    std::vector<Column> columns;
    for (const Column& c : ImportColumns()) {
        if (c.name != "Datum" && c.name != "ImportLamp" && c.name != "ImportFile") columns.push_back(c);
    }
    const std::string source = Symmetry4File();
    const std::string file = WriteText(folder_, "a.ldt", source);

    std::vector<Column> numericType = columns;
    numericType[3].type = kDbDouble;  // "Typ" holds numbers only, so "MR-4" cannot go in
    MakeWorkbook({{"7", "20", "1", "123"}}, "", {}, {}, numericType);
    const auto before = Bytes(Workbook());
    EXPECT_FALSE(ImportPhotometricFile(Workbook(), file, nullptr).ok);
    EXPECT_EQ(Bytes(Workbook()), before);

    MakeWorkbook({}, "", {}, {}, columns);
    const auto result = ImportPhotometricFile(Workbook(), file, &messages_);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(result.warnings.empty()) << ::testing::PrintToString(result.warnings);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(result.columnsAdded, (std::vector<std::string>{"Datum", "ImportLamp", "ImportFile"}));
    EXPECT_EQ(Cell(1, "Datum"), "file.ldt");
    EXPECT_EQ(Cell(1, "ImportFile"), file);
    // Lines 26 to 32 of both files: one set of 2 "LED", 1000 lm, 4000, 80, 58 W.
    auto lampLines = [](const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines.size() > 31 ? std::vector<std::string>(lines.begin() + 25, lines.begin() + 32) : lines;
    };
    const std::vector<std::string> exported = lampLines(ExportBytes(1)), wanted = lampLines(source);
    ASSERT_EQ(exported.size(), 7u);
    EXPECT_EQ(exported[2], wanted[2]);  // type
    for (const std::size_t i : {0u, 1u, 3u, 6u}) EXPECT_EQ(std::stod(exported[i]), std::stod(wanted[i])) << i;

    // A sheet of 256 columns has no room for them.
    std::vector<Column> full = columns;
    while (full.size() < 256) full.push_back({"X" + std::to_string(full.size()), kDbText});
    MakeWorkbook({}, "", {}, {}, full);
    const auto crowded = ImportPhotometricFile(Workbook(), file, &messages_);
    ASSERT_TRUE(crowded.ok) << crowded.message;
    EXPECT_TRUE(crowded.columnsAdded.empty());
    ASSERT_EQ(crowded.warnings.size(), 1u);
    EXPECT_EQ(crowded.warnings[0], "Tabulka Luminaires$ sešitu " + Workbook() +
                                       " nemá sloupec ImportLamp: údaje o světelných zdrojích souboru " + file +
                                       " se nepřenesou a export svítidla zapíše tok 1000 lm.");
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, crowded.warnings[0]);
    EXPECT_EQ(Cell(1, "Typ"), "MR-4");
}

TEST_F(WorkbookImportTest, RecordNumberCountsOrphanIntensityRows) {
    MakeWorkbook({{"7", "20", "1", "ABC"}}, "Tab4_150_50",
                 [] {
                     std::vector<Column> columns = {{"Věta", kDbLong}};
                     for (int c = 0; c <= 90; c += 15) {
                         columns.push_back({"I" + std::to_string(c) + "_0_180_5", kDbText});
                     }
                     return columns;
                 }(),
                 {{"40"}});
    const auto result = ImportPhotometricFile(Workbook(), WriteText(folder_, "a.ldt", Symmetry4File()), nullptr);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.recordNo, 41);
    EXPECT_FALSE(result.tableCreated);
}

// Nothing of a file read earlier reaches the next file's record.
TEST_F(WorkbookImportTest, EachFileStartsFromAFreshLuminaire) {
    const std::string ldt = WriteText(folder_, "a.ldt", Symmetry4File());
    const std::string ies = folder_.PathOf("b.ies");
    const std::string iesText =
        "IESNA:LM-63-2002\r\n[LUMINAIRE] Test\r\nTILT=NONE\r\n1 1000 1 3 1 1 2 0.5 0.5 0.1\r\n1 1 20\r\n"
        "0 90 180\r\n0\r\n100 80 0\r\n";
    WriteText(folder_, "b.ies", iesText);
    const auto results = ImportPhotometricFiles(Workbook(), {ldt, ies}, nullptr);
    ASSERT_EQ(results.size(), 2u);
    ASSERT_TRUE(results[1].ok) << results[1].message;
    // The IES file's own input watts and the efficiency its table integrates
    // to: 2 pi (100 + 120 / pi) lm per 1000 lm, 86.8 %.
    EXPECT_EQ(Cell(2, "Výkon"), "20");
    EXPECT_EQ(Cell(2, "Účinnost"), "87");
    EXPECT_EQ(Cell(2, "Datum"), "");
    EXPECT_EQ(Cell(2, "Typ"), "b.ies");
}

// A sheet holds 256 columns: "Věta" and one a plane. Planes every 1.4° or
// finer round the whole circle are refused naming that limit, and the
// workbook stays as it was; every 1.5° (242 columns) fits.
TEST_F(WorkbookImportTest, MorePlanesThanASheetHoldsAreRefusedNamingTheLimit) {
    struct Case {
        const char* step;
        int planes;
        const char* refusal;  // nullptr: imported
    };
    const Case cases[] = {
        {"1", 360, "má 361 rovin C po 1.0°: jeho tabulka svítivosti by potřebovala 362 sloupců, list sešitu jich "
                   "pojme nejvýše 256"},
        {"1.4", 258, "by potřebovala 259 sloupců"},
        {"1.5", 240, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.step);
        test::LdtDesc desc;
        desc.symmetry = 0;
        desc.mc = k.planes;
        desc.deltaC = k.step;
        desc.cAngles.clear();
        for (int p = 0; p < k.planes; ++p) desc.cAngles.push_back(Format("%g", p * std::stod(k.step)));
        desc.storedPlanes = k.planes;
        const std::string ldt = WriteText(folder_, "fine.ldt", test::MakeLdt(desc));
        const auto before = Bytes(Workbook());
        const WorkbookImportResult result = ImportPhotometricFile(Workbook(), ldt, &messages_);
        if (k.refusal) {
            EXPECT_FALSE(result.ok);
            EXPECT_NE(result.message.find(k.refusal), std::string::npos) << result.message;
            EXPECT_EQ(Bytes(Workbook()), before);
            continue;
        }
        ASSERT_TRUE(result.ok) << result.message;
        CData db;
        ASSERT_EQ(db.Open(Workbook(), kWorkbookConnect, 0, 1), 1);
        ASSERT_EQ(db.OpenTable(result.table + "$"), 1);
        EXPECT_EQ(db.m_nColCount, 242);
    }
}

// A file that cannot be read is refused with a box that names it and says
// why, and the workbook stays as it was.
TEST_F(WorkbookImportTest, AFailedReadSaysWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"cut.ldt", "soubor končí v záhlaví"},
        {"type2.ies", "fotometrie není typu C"},
    };
    WriteText(folder_, "cut.ldt", "Maker\n1\n");
    WriteText(folder_, "type2.ies", "IESNA:LM-63-2002\nTILT=NONE\n1 1000 1 3 1 2 2 0 0 0\n1 1 20\n0 45 90\n0\n1 2 3\n");
    for (const auto& [name, reason] : cases) {
        const auto before = Bytes(Workbook());
        messages_.shown.clear();
        const WorkbookImportResult result = ImportPhotometricFile(Workbook(), folder_.PathOf(name), &messages_);
        EXPECT_FALSE(result.ok);
        const std::string box = "Chyba při čtení Eulumdat souboru !\n" + folder_.PathOf(name) + ": " + reason;
        ASSERT_FALSE(messages_.shown.empty());
        EXPECT_EQ(messages_.shown.back().text, box);
        EXPECT_EQ(result.message, box);
        EXPECT_EQ(Bytes(Workbook()), before);
    }
}

// A cell that cannot be written ends the import with the workbook as it
// was: no catalogue row without its intensities, no half-written row.
TEST_F(WorkbookImportTest, FailedCellWriteLeavesTheWorkbookAsItWas) {
    std::vector<Column> numericType = ImportColumns();
    numericType[3].type = kDbDouble;  // "Typ" holds numbers only, so "MR-4" cannot go in
    MakeWorkbook({{"7", "20", "1", "123"}}, "", {}, {}, numericType);
    const auto before = Bytes(Workbook());
    const auto result = ImportPhotometricFile(Workbook(), WriteText(folder_, "a.ldt", Symmetry4File()),
                                              &messages_);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.messageId, 4498);
    EXPECT_NE(result.message.find("Typ"), std::string::npos);
    EXPECT_EQ(Bytes(Workbook()), before);

    // A sheet without a column the loader needs is refused up front.
    std::vector<Column> noTable = ImportColumns();
    noTable.erase(noTable.begin() + 12);
    MakeWorkbook({}, "", {}, {}, noTable);
    const auto untouched = Bytes(Workbook());
    EXPECT_FALSE(ImportPhotometricFile(Workbook(), folder_.PathOf("a.ldt"), nullptr).ok);
    EXPECT_EQ(Bytes(Workbook()), untouched);

    // A file that cannot be read: 61912, the workbook is not opened.
    const auto unread = ImportPhotometricFile(Workbook(), folder_.PathOf("missing.ldt"), nullptr);
    EXPECT_EQ(unread.messageId, 61912);
}

// A write the system refuses (here a full disk: the file size limit, with
// its signal ignored, makes the write fail with "File too large") is named
// as the failed save of the workbook, with the system's reason.
TEST_F(WorkbookImportTest, FailedWriteSaysTheWorkbookWasNotSavedAndWhy) {
    const std::string file = WriteText(folder_, "a.ldt", Symmetry4File());
    const auto before = Bytes(Workbook());
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit full{before.size(), before.size()};
        ::setrlimit(RLIMIT_FSIZE, &full);
        const auto result = ImportPhotometricFile(Workbook(), file, nullptr);
        const bool said = !result.ok && result.messageId == kIdsFileNotSaved &&
                          result.message.rfind("Soubor " + Workbook() + " nelze uložit: ", 0) == 0 &&
                          result.message.find("File too large") != std::string::npos;
        if (!said) std::fprintf(stderr, "%d %s\n", result.messageId, result.message.c_str());
        ::_exit(said && Bytes(Workbook()) == before ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Bytes(Workbook()), before);
}

// Simulates another program saving the workbook while the import's first
// failure message is open.
class SavingMessageHost : public RecordingMessageHost {
public:
    MsgAnswer ShowMessage(const std::string& text, MsgIcon icon, MsgButtons buttons) override {
        if (shown.empty() && save) save();
        return RecordingMessageHost::ShowMessage(text, icon, buttons);
    }
    std::function<void()> save;
};

// A failed import never puts its old bytes over another program's save.
// When part of the import had already reached the file it cannot be taken
// back, and the user is told so.
TEST_F(WorkbookImportTest, FailedImportNeverOverwritesAnotherProgramsSave) {
    const std::string file = WriteText(folder_, "a.ldt", Symmetry4File());
    std::vector<Column> numericType = ImportColumns();
    numericType[3].type = kDbDouble;  // "Typ" holds numbers only, so "MR-4" cannot go in
    std::vector<Column> numericPlanes = {{"Věta", kDbLong}};
    Row numbers = {"40"};
    for (int c = 0; c <= 90; c += 15) {
        numericPlanes.push_back({"I" + std::to_string(c) + "_0_180_5", kDbDouble});
        numbers.push_back("1");  // makes the plane columns numeric, so no plane text goes in
    }
    for (const bool failsInCatalogueRow : {true, false}) {
        SCOPED_TRACE(failsInCatalogueRow ? "fails in the catalogue row" : "fails in the intensity row");
        if (failsInCatalogueRow) {
            MakeWorkbook({{"7", "20", "1", "123"}}, "", {}, {}, numericType);
        } else {
            MakeWorkbook({{"7", "20", "1", "ABC"}}, "Tab4_150_50", numericPlanes, {numbers});
        }
        const std::vector<std::uint8_t> theirs = {'t', 'h', 'e', 'i', 'r', 's'};
        SavingMessageHost host;
        host.save = [&] { ASSERT_TRUE(WriteFileAtomic(Workbook(), theirs)); };
        const auto result = ImportPhotometricFile(Workbook(), file, &host);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(Bytes(Workbook()), theirs);
        // The import writes once, at its end: a failure in either row has
        // written nothing, so there is nothing to put back.
        EXPECT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(result.messageId, 4498);
    }
}

TEST_F(WorkbookImportTest, ExportNeverReplacesAFile) {
    ASSERT_TRUE(ImportPhotometricFile(Workbook(), WriteText(folder_, "a.ldt", Symmetry4File()), nullptr).ok);
    VerifiedWorkbooks trusted;
    trusted.Add(kMaker, Workbook());
    const WorkbookAccess access{folder_.Location(), &trusted, nullptr};
    const std::string out = folder_.PathOf("out.ldt");
    ASSERT_TRUE(ExportWorkbookRecord(access, kMaker, 1, "Výrobce", out).ok);
    const auto first = Bytes(out);
    const auto again = ExportWorkbookRecord(access, kMaker, 1, "Jiný", out);
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(Bytes(out), first);
    const auto missing = ExportWorkbookRecord(access, kMaker, 99, "Výrobce", folder_.PathOf("none.ldt"));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(fs::exists(folder_.PathOf("none.ldt")));
    const auto unwritable = ExportWorkbookRecord(access, kMaker, 1, "Výrobce", folder_.PathOf("no/such/dir.ldt"));
    EXPECT_FALSE(unwritable.ok);
    EXPECT_NE(unwritable.message.find("Chyba při zápisu Eulumdat souboru !"), std::string::npos);
}

// Every public EULUMDAT file of symmetry 0 to 4: the stored record exports
// the same block 30 as the file read straight into a luminaire, and where
// the steps are whole degrees, the file's own values.
TEST_F(WorkbookImportTest, RealFilesRoundTripThroughTheWorkbook) {
    const fs::path dir = fs::path(ORVIA_TESTDATA_DIR) / "photometry";
    if (!fs::is_directory(dir)) {
        if (std::getenv("CI")) FAIL() << "test data missing: " << dir;
        GTEST_SKIP() << "no photometry test data in " << dir;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (FormatOfPath(entry.path().string()) == PhotometricFormat::Eulumdat) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    int compared = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        CLuminaire direct;
        const LuminaireFileResult read = ReadLuminaireFile(file.string(), direct, nullptr, kMaker);
        ASSERT_TRUE(read.ok) << read.error;
        if (direct.Symmetry < 0 || direct.Symmetry > 4) continue;
        const auto result = ImportPhotometricFile(Workbook(), file.string(), nullptr);
        ASSERT_TRUE(result.ok) << result.message;

        std::string expected, error;
        ASSERT_TRUE(WriteEulumdat(direct, "Test", nullptr, expected, error)) << error;
        const std::vector<std::string> stored = Block30(ExportBytes(result.recordNo));
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(stored, Block30(expected));

        // The file's values at the exported angles (planes of the lists'
        // orientation), rounded; only where the steps are whole degrees,
        // since the table holds whole degrees.
        const PhotometryLists& lists = read.lists;
        const double dc = direct.PlaneSpacing, dg = direct.GammaStep;
        if (dc != std::floor(dc) || dg != std::floor(dg)) continue;
        const int angles = static_cast<int>(180.0 / dg + 0.0001) + 1;
        for (std::size_t i = 0; i < stored.size(); ++i) {
            const int k = static_cast<int>(i) / angles, j = static_cast<int>(i) % angles;
            double c = k * dc;
            if (direct.Symmetry == 3) c += 270;
            if (direct.Symmetry == 1) c = lists.CAngles.front();
            const double gamma = j * dg;
            if (gamma < lists.GammaAngles.front() || gamma > lists.GammaAngles.back()) continue;
            const double value = InterpolateIntensity(lists, c, gamma);
            EXPECT_NEAR(std::stod(stored[i]), value, 1.0) << "C " << c << " gamma " << gamma;
        }
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace orvia::luminaires::testing

namespace orvia::luminaires::testing {
namespace {

// A workbook a spreadsheet program saved, with formulas, a note, widths,
// formats and a merged range: importing appends the luminaire's row and
// intensity rows (one into an existing intensity sheet, one into a new one)
// and leaves every existing cell's record as it was.
TEST(WorkbookImportKeep, ImportChangesNoExistingCell) {
    orvia::testing::TempFolder dir;
    const std::string book = dir / "KVX-0012.xls";
    fs::copy_file(std::string(ORVIA_SOURCE_DIR) + "/dbaccess/xls/tests/data/rich.xls", book);
    const std::string existing = dir / "a.ldt", fresh = dir / "b.ldt";
    std::ofstream(existing, std::ios::binary) << Symmetry4File();  // steps of "Tab4_150_50"
    test::LdtDesc other;
    other.symmetry = 1;
    other.mc = 1;
    other.deltaC = "0";
    other.deltaGamma = "10";
    other.gammaAngles = {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90"};
    std::ofstream(fresh, std::ios::binary) << test::MakeLdt(other);

    const auto before = korvel::xls::testing::SheetRecords(book);
    korvel::xls::XlsWorkbook valuesBefore;
    std::string error;
    ASSERT_TRUE(korvel::xls::ReadXlsFile(book, valuesBefore, error)) << error;
    const auto results = ImportPhotometricFiles(book, {existing, fresh}, nullptr);
    ASSERT_EQ(results.size(), 2u);
    ASSERT_TRUE(results[0].ok && results[1].ok) << results[0].message << results[1].message;
    EXPECT_FALSE(results[0].tableCreated);
    EXPECT_TRUE(results[1].tableCreated);

    // Record by record: nothing that was there changed or went.
    const auto after = korvel::xls::testing::SheetRecords(book);
    std::vector<std::string> changed;
    for (const auto& [key, bytes] : before) {
        auto it = after.find(key);
        // The DIMENSIONS of the sheets that grew follow their new rows.
        if (key.find("#0200") != std::string::npos) continue;
        if (it == after.end() || it->second != bytes) changed.push_back(key);
    }
    EXPECT_TRUE(changed.empty()) << ::testing::PrintToString(changed);

    // Cell by cell through the reader: the old cells hold their old values,
    // and the new rows lie after them.
    korvel::xls::XlsWorkbook valuesAfter;
    ASSERT_TRUE(korvel::xls::ReadXlsFile(book, valuesAfter, error)) << error;
    ASSERT_EQ(valuesAfter.sheets.size(), valuesBefore.sheets.size() + 1);
    for (std::size_t i = 0; i < valuesBefore.sheets.size(); ++i) {
        const auto& old = valuesBefore.sheets[i].cells;
        const auto& now = valuesAfter.sheets[i].cells;
        SCOPED_TRACE(valuesBefore.sheets[i].name);
        ASSERT_GE(now.size(), old.size());
        for (std::size_t r = 0; r < old.size(); ++r) {
            for (std::size_t c = 0; c < old[r].size(); ++c) EXPECT_EQ(now[r].at(c), old[r][c]) << r << ", " << c;
        }
        const std::string& name = valuesBefore.sheets[i].name;
        const std::size_t added = name == "Luminaires" ? 2 : name == "Tab4_150_50" ? 1 : 0;
        EXPECT_EQ(now.size(), old.size() + added);
    }
    EXPECT_EQ(valuesAfter.sheets.back().name, results[1].table);
}

// A workbook whose "Datum" column holds dates, as a spreadsheet program
// keeps the dates a user typed (written here by xlwt): the import goes in,
// its row's "Datum" is a date cell, and xlrd finds every earlier cell as
// it was.
TEST(WorkbookImportKeep, ADateColumnTakesADateCell) {
    if (!korvel::xls::testing::HavePythonModule("xlwt") || !korvel::xls::testing::HavePythonModule("xlrd")) {
        if (std::getenv("CI")) FAIL() << "python3-xlwt or python3-xlrd is missing";
        return;
    }
    orvia::testing::TempFolder dir;
    const std::string book = dir / "KVX-0012.xls";
    std::string out;
    ASSERT_TRUE(korvel::xls::testing::RunPython(
        "import datetime, xlrd, xlwt\n"
        "src = xlrd.open_workbook('" + std::string(ORVIA_SOURCE_DIR) + "/data/KVX-0012.xls')\n"
        "wb = xlwt.Workbook(encoding='utf-8')\n"
        "day = xlwt.easyxf(num_format_str='D.M.YYYY')\n"
        "for sh in src.sheets():\n"
        "    ws = wb.add_sheet(sh.name)\n"
        "    for r in range(sh.nrows):\n"
        "        for c in range(sh.ncols):\n"
        "            v = sh.cell_value(r, c)\n"
        "            if sh.name == 'Luminaires' and r > 0 and sh.cell_value(0, c) == 'Datum':\n"
        "                ws.write(r, c, datetime.date(2024, 3, r), day)\n"
        "            elif v != '':\n"
        "                ws.write(r, c, v)\n"
        "wb.save('" + book + "')\n",
        out))
        << out;
    const std::string dump =
        "import xlrd\nb = xlrd.open_workbook('" + book + "')\n"
        "for sh in b.sheets():\n"
        "    for r in range(sh.nrows):\n"
        "        print(sh.name, r, [(c.ctype, c.value) for c in sh.row(r)])\n";
    std::string before;
    ASSERT_TRUE(korvel::xls::testing::RunPython(dump, before)) << before;
    // Line 11 of a.ldt is no date ("file.ldt"); b.ldt leaves it empty and an
    // IES file has none: each gets the day of the import, never 30.12.1899.
    const std::string ldt = dir / "a.ldt", emptyLine = dir / "b.ldt", ies = dir / "c.ies";
    std::ofstream(ldt, std::ios::binary) << Symmetry4File();
    std::string noDate = Symmetry4File();
    noDate.replace(noDate.find("file.ldt\n"), 8, "");
    std::ofstream(emptyLine, std::ios::binary) << noDate;
    std::ofstream(ies, std::ios::binary) << "IESNA:LM-63-2002\r\nTILT=NONE\r\n1 1000 1 3 1 1 2 0.5 0.5 0.1\r\n"
                                            "1 1 20\r\n0 90 180\r\n0\r\n100 80 0\r\n";

    const auto results = ImportPhotometricFiles(book, {ldt, emptyLine, ies}, nullptr);
    ASSERT_EQ(results.size(), 3u);
    for (const auto& result : results) ASSERT_TRUE(result.ok) << result.message;

    std::string after;
    ASSERT_TRUE(korvel::xls::testing::RunPython(dump, after)) << after;
    // Every line of before is in after; the new Luminaires row's Datum is a date cell (xlrd type 3).
    std::istringstream lines(before);
    for (std::string line; std::getline(lines, line);) EXPECT_NE(after.find(line + "\n"), std::string::npos) << line;
    // The three new rows: date cells (xlrd type 3) of today (UTC).
    std::string datum;
    ASSERT_TRUE(korvel::xls::testing::RunPython(
        "import datetime, xlrd\ns = xlrd.open_workbook('" + book + "').sheet_by_name('Luminaires')\n"
        "c = s.row_values(0).index('Datum')\n"
        "today = (datetime.datetime.now(datetime.timezone.utc).date() - datetime.date(1899, 12, 30)).days\n"
        "print(s.nrows, [(s.cell(r, c).ctype, s.cell(r, c).value == today) for r in range(s.nrows - 3, s.nrows)])\n",
        datum))
        << datum;
    EXPECT_EQ(datum, "16 [(3, True), (3, True), (3, True)]\n");
}

// The same after a row of the workbook was deleted as Tabulo saves a
// deleted row (removed through CData, cell by cell): the rows below it
// moved up with their own records, and the import then changes no cell.
TEST(WorkbookImportKeep, ImportAfterADeletedRowChangesNoExistingCell) {
    orvia::testing::TempFolder dir;
    const std::string book = dir / "KVX-0012.xls";
    fs::copy_file(std::string(ORVIA_SOURCE_DIR) + "/dbaccess/xls/tests/data/rich.xls", book);
    const std::string ldt = dir / "a.ldt";
    std::ofstream(ldt, std::ios::binary) << Symmetry4File();

    const auto original = korvel::xls::testing::SheetRecords(book);
    {
        CData db;
        ASSERT_EQ(db.Open(book, "Excel 8.0", 0, 0), 1);
        ASSERT_EQ(db.OpenTable("Lamps$"), 1);
        ASSERT_EQ(db.DeleteRow(2), 1);  // the sheet's row 3
        ASSERT_EQ(db.Close(), 1);
    }
    const auto deleted = korvel::xls::testing::SheetRecords(book);
    // The Lamps sheet: rows above as they were, row 3 gone, the rows below
    // their old records one row up; every other sheet as it was.
    std::size_t moved = 0;
    for (const auto& [key, bytes] : original) {
        if (key.find("#0200") != std::string::npos || key.rfind("Lamps\t", 0) != 0 || key.find('#') != std::string::npos) {
            if (key.rfind("Lamps\t", 0) != 0) {
                EXPECT_TRUE(deleted.count(key) && deleted.at(key) == bytes) << key;
            }
            continue;
        }
        const std::size_t tab = key.find('\t', 6);
        const int row = std::stoi(key.substr(6, tab == std::string::npos ? std::string::npos : tab - 6));
        if (row == 3) continue;
        if (row < 3) {
            EXPECT_TRUE(deleted.count(key) && deleted.at(key) == bytes) << key;
            continue;
        }
        const std::string to = "Lamps\t" + std::to_string(row - 1) + (tab == std::string::npos ? "" : key.substr(tab));
        ASSERT_TRUE(deleted.count(to)) << to;
        auto expected = bytes;
        expected[4] = static_cast<std::uint8_t>(row - 1);
        expected[5] = 0;
        EXPECT_TRUE(deleted.at(to) == expected) << key;
        ++moved;
    }
    EXPECT_GT(moved, 5u);

    const auto results = ImportPhotometricFiles(book, {ldt}, nullptr);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].ok) << results[0].message;
    const auto after = korvel::xls::testing::SheetRecords(book);
    std::vector<std::string> changed;
    for (const auto& [key, bytes] : deleted) {
        if (key.find("#0200") != std::string::npos) continue;
        auto it = after.find(key);
        if (it == after.end() || it->second != bytes) changed.push_back(key);
    }
    EXPECT_TRUE(changed.empty()) << ::testing::PrintToString(changed);
}

}  // namespace
}  // namespace orvia::luminaires::testing
