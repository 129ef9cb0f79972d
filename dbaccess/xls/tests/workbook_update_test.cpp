// Writing workbooks read from files: unchanged workbooks come back byte for
// byte, the container keeps every other stream, the shared strings keep
// their formatting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "dbaccess/xls/biff8_reader.h"
#include "dbaccess/xls/biff8_records.h"
#include "dbaccess/xls/biff8_writer.h"
#include "dbaccess/xls/byte_order.h"
#include "dbaccess/xls/compound_file.h"
#include "dbaccess/xls/shared_strings.h"
#include "dbaccess/xls/tests/xls_test_support.h"
#include "dbaccess/xls/workbook_update.h"
#include "platform/tests/temp_folder.h"

namespace korvel::xls {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Workbooks of other writers: the rich sample (written by a spreadsheet
// program, see tests/data/make_rich_workbook.py) and the shipped samples.
std::vector<std::string> StoredWorkbooks() {
    std::vector<std::string> paths{std::string(ORVIA_SOURCE_DIR) + "/dbaccess/xls/tests/data/rich.xls",
                                   std::string(ORVIA_SOURCE_DIR) + "/dbaccess/xls/tests/data/indexed.xls"};
    for (const auto& e : fs::directory_iterator(std::string(ORVIA_SOURCE_DIR) + "/data")) {
        if (e.path().extension() == ".xls") paths.push_back(e.path().string());
    }
    return paths;
}

// A workbook written by Python's xlwt with bold headers, a custom number
// format, formulas, a merged range and column widths.
bool WriteXlwtWorkbook(const std::string& path, std::string& output) {
    return testing::RunPython(R"(
import xlwt
wb = xlwt.Workbook(encoding='utf-8')
bold = xlwt.easyxf('font: bold on')
three = xlwt.easyxf(num_format_str='0.000')
magenta = xlwt.easyxf(num_format_str='[Magenta]0.00')
ws = wb.add_sheet('Luminaires')
for c, h in enumerate(['Věta', 'Název', 'Cena', 2024]):
    ws.write(0, c, h, bold)
for r in range(1, 40):
    ws.write(r, 0, r)
    ws.write(r, 1, 'Svítidlo %d' % r)
    ws.write(r, 2, r * 1.5, three)
    ws.write(r, 3, xlwt.Formula('A%d*2' % (r + 1)))
ws.col(1).width = 6000
ws.write_merge(41, 41, 0, 2, 'Sloučeno')
other = wb.add_sheet('Oddíly')
other.write(0, 0, 'Oddíl', bold)
other.write(1, 0, 1)
other.write(1, 1, 1234.5, magenta)
wb.save(')" + path + "')\n",
                              output);
}

std::vector<SheetChange> Unchanged(const WorkbookSource& source) {
    std::vector<SheetChange> plan;
    for (std::size_t i = 0; i < source.sheets.size(); ++i)
        plan.push_back({static_cast<int>(i), source.sheets[i].name, {}, {}, false, {}});
    return plan;
}

TEST(WorkbookUpdate, UnchangedWorkbooksComeBackByteForByte) {
    std::vector<std::string> paths = StoredWorkbooks();
    orvia::testing::TempFolder dir;
    std::string output;
    if (testing::HavePythonModule("xlwt")) {
        ASSERT_TRUE(WriteXlwtWorkbook(dir / "xlwt.xls", output)) << output;
        paths.push_back(dir / "xlwt.xls");
    } else if (std::getenv("CI")) {
        FAIL() << "python3-xlwt is missing";
    }
    // And one of ours, with an INDEX-less sheet of many rows.
    std::string error;
    ASSERT_TRUE(WriteXlsFile(dir / "ours.xls", testing::LargeWorkbook(300, 12), error)) << error;
    paths.push_back(dir / "ours.xls");
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const Bytes original = testing::FileBytes(path);
        WorkbookSource source;
        ASSERT_TRUE(ReadWorkbookSource(original, source, error)) << error;
        Bytes written;
        ASSERT_TRUE(BuildUpdatedFile(source, Unchanged(source), written, error)) << error;
        EXPECT_TRUE(written == original);
    }
}

// The INDEX of each sheet and the DBCELL after each block of 32 rows point
// where they should: INDEX at the DBCELLs (stream positions), each DBCELL
// back at the first ROW record of its block.
void ExpectIndexConsistent(const std::string& path, std::size_t sheetsWithIndex) {
    const Bytes file = testing::FileBytes(path);
    CompoundFileReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(file, error)) << error;
    Bytes s;
    ASSERT_TRUE(reader.ReadStream("Workbook", s, error)) << error;
    std::size_t indexes = 0;
    for (std::size_t at = 0; at + 4 <= s.size();) {
        const std::uint16_t type = Get16(s.data() + at), size = Get16(s.data() + at + 2);
        if (type == rec::kIndex) {
            ++indexes;
            for (std::size_t k = at + 4 + 16; k + 4 <= at + 4 + size; k += 4) {
                const std::uint32_t dbcell = Get32(s.data() + k);
                ASSERT_LT(dbcell + 4u, s.size());
                EXPECT_EQ(Get16(s.data() + dbcell), rec::kDbCell) << "INDEX entry at " << k;
                const std::uint32_t back = Get32(s.data() + dbcell + 4);
                EXPECT_EQ(Get16(s.data() + dbcell - back), rec::kRow) << "DBCELL at " << dbcell;
            }
        }
        at += 4 + size;
    }
    EXPECT_EQ(indexes, sheetsWithIndex);
}

// A sheet without formulas loses a row: the rows below move up with their
// records (XF, type), INDEX and DBCELL follow, and xlrd reads the values
// moved up by one. A sheet whose formulas stay refuses.
TEST(WorkbookUpdate, RemovingARowMovesTheRowsBelowUp) {
    const std::string fixture = std::string(ORVIA_SOURCE_DIR) + "/dbaccess/xls/tests/data/indexed.xls";
    ExpectIndexConsistent(fixture, 2);
    WorkbookSource source;
    std::string error;
    ASSERT_TRUE(ReadWorkbookSource(testing::FileBytes(fixture), source, error)) << error;
    ASSERT_EQ(source.sheets.size(), 2u);
    ASSERT_EQ(source.sheets[1].name, "Lamps");
    EXPECT_TRUE(source.sheets[1].hasIndex);

    std::vector<SheetChange> plan = Unchanged(source);
    plan[1].deletedRows = {5};  // "T5 10W"; rows 6.. move up across the block of row 32
    plan[1].cells[{5, 1}] = {DbValue::Real(99), {}};  // the row that moved into its place
    orvia::testing::TempFolder dir;
    Bytes written;
    ASSERT_TRUE(BuildUpdatedFile(source, plan, written, error)) << error;
    {
        std::ofstream(dir / "removed.xls", std::ios::binary).write(reinterpret_cast<const char*>(written.data()),
                                                                  static_cast<std::streamsize>(written.size()));
    }
    ExpectIndexConsistent(dir / "removed.xls", 2);
    XlsWorkbook before, after;
    ASSERT_TRUE(ReadXlsFile(fixture, before, error)) << error;
    ASSERT_TRUE(ReadXlsFile(dir / "removed.xls", after, error)) << error;
    const auto& old = before.sheets[1].cells;
    const auto& now = after.sheets[1].cells;
    ASSERT_EQ(now.size(), old.size() - 1);
    for (std::size_t r = 0; r < now.size(); ++r) {
        const std::size_t from = r < 5 ? r : r + 1;
        EXPECT_EQ(now[r][0], old[from][0]) << r;
        if (r != 5) {
            EXPECT_EQ(now[r][1], old[from][1]) << r;
        }
    }
    EXPECT_EQ(now[5][1], DbValue::Real(99));
    EXPECT_TRUE(after.sheets[0].cells == before.sheets[0].cells);

    // Record by record: the moved cells are their old records with the new row.
    const auto was = testing::SheetRecords(fixture);
    const auto is = testing::SheetRecords(dir / "removed.xls");
    for (std::uint32_t r = 6; r < 40; ++r) {
        auto a = was.at("Lamps	" + std::to_string(r) + "	0");
        const auto& b = is.at("Lamps	" + std::to_string(r - 1) + "	0");
        Set16(a, 4, static_cast<std::uint16_t>(r - 1));
        EXPECT_TRUE(a == b) << r;
    }
    if (testing::HavePythonModule("xlrd")) {
        std::vector<std::string> lines;
        std::string output;
        ASSERT_TRUE(testing::XlrdFormattingDump(dir / "removed.xls", lines, output)) << output;
    } else if (std::getenv("CI")) {
        ADD_FAILURE() << "python3-xlrd is missing";
    }

    // The first sheet keeps formulas in every row: refused, nothing built.
    std::vector<SheetChange> refused = Unchanged(source);
    refused[0].deletedRows = {3};
    Bytes none;
    EXPECT_FALSE(BuildUpdatedFile(source, refused, none, error));
    EXPECT_NE(error.find("formulas"), std::string::npos) << error;
}

// The ROW records xlrd finds: "sheet row" -> "height hidden".
std::map<std::string, std::string> XlrdRows(const std::string& path) {
    std::vector<std::string> lines;
    std::string output;
    std::map<std::string, std::string> rows;
    EXPECT_TRUE(testing::XlrdFormattingDump(path, lines, output)) << output;
    for (const std::string& line : lines) {
        std::vector<std::string> f;
        for (std::size_t at = 0, end = 0; end != std::string::npos; at = end + 1) {
            end = line.find('\t', at);
            f.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        }
        if (f.size() == 6 && f[0] == "row") rows[f[1] + " " + f[2]] = f[3] + " " + f[5];
    }
    return rows;
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

// Hidden rows: a row with a ROW record gets the hidden flag and keeps its
// height to come back with, a row without one gets a record; every other
// row stays as shown as it was, also a row added later below a hidden one.
// The INDEX follows and the other sheet keeps its records; xlrd reads it.
TEST(WorkbookUpdate, HiddenRowsAreFlaggedAndTheOthersStayShown) {
    if (!testing::HavePythonModule("xlrd")) {
        if (std::getenv("CI")) FAIL() << "python3-xlrd is missing";
        return;
    }
    const std::string fixture = std::string(ORVIA_SOURCE_DIR) + "/dbaccess/xls/tests/data/indexed.xls";
    WorkbookSource source;
    std::string error;
    ASSERT_TRUE(ReadWorkbookSource(testing::FileBytes(fixture), source, error)) << error;
    ASSERT_EQ(source.sheets[1].name, "Lamps");
    const auto before = XlrdRows(fixture);
    ASSERT_EQ(before.count("Lamps 60"), 0u);  // below the last row

    std::vector<SheetChange> plan = Unchanged(source);
    plan[1].hiddenRows = {3, 33, 60};  // in the first block, the second, and a row without a record
    SheetChange made{-1, "Made", {}, {}, false, {}};
    for (std::uint32_t r = 0; r < 4; ++r) made.cells[{r, 0}] = {DbValue::Real(r), {}};
    made.hiddenRows = {2};
    plan.push_back(made);
    orvia::testing::TempFolder dir;
    Bytes written;
    ASSERT_TRUE(BuildUpdatedFile(source, plan, written, error)) << error;
    WriteBytes(dir / "hidden.xls", written);
    ExpectIndexConsistent(dir / "hidden.xls", 2);

    // Then a row added below the hidden row 60.
    WorkbookSource again;
    ASSERT_TRUE(ReadWorkbookSource(written, again, error)) << error;
    std::vector<SheetChange> add = Unchanged(again);
    add[1].cells[{61, 0}] = {DbValue::Text("nový"), {}};
    Bytes added;
    ASSERT_TRUE(BuildUpdatedFile(again, add, added, error)) << error;
    WriteBytes(dir / "added.xls", added);
    ExpectIndexConsistent(dir / "added.xls", 2);

    const auto rows = XlrdRows(dir / "hidden.xls");
    const auto after = XlrdRows(dir / "added.xls");
    const std::string height3 = before.at("Lamps 3").substr(0, before.at("Lamps 3").find(' '));
    EXPECT_EQ(rows.at("Lamps 3"), height3 + " 1");
    EXPECT_EQ(rows.at("Lamps 33").substr(rows.at("Lamps 33").find(' ')), " 1");
    EXPECT_EQ(rows.at("Lamps 60"), "255 1");
    EXPECT_EQ(rows.at("Made 2"), "255 1");
    EXPECT_EQ(after.at("Lamps 60"), "255 1");
    EXPECT_EQ(after.at("Lamps 61"), "255 0");
    for (const auto& [row, seen] : rows) {
        if (row == "Lamps 3" || row == "Lamps 33" || row == "Lamps 60" || row == "Made 2") continue;
        EXPECT_EQ(seen.back(), '0') << row;
        if (before.count(row)) {
            EXPECT_EQ(seen, before.at(row)) << row;
        }
    }
    const auto was = testing::SheetRecords(fixture);
    const auto is = testing::SheetRecords(dir / "hidden.xls");
    // The first sheet keeps every record but its INDEX, whose stream
    // positions move with the new sheet's entry in the globals.
    for (const auto& [key, bytes] : was) {
        if (key.rfind("Luminaires\t", 0) == 0 && key != "Luminaires\t#020b.0") {
            EXPECT_TRUE(is.count(key) && is.at(key) == bytes) << key;
        }
    }

    // A row outside a sheet is refused.
    std::vector<SheetChange> outside = Unchanged(source);
    outside[1].hiddenRows = {70000};
    Bytes none;
    EXPECT_FALSE(BuildUpdatedFile(source, outside, none, error));
    EXPECT_NE(error.find("70001"), std::string::npos) << error;
}

// One stream of a container gets new contents of every size class; the
// other stream keeps its bytes and the file stays readable.
TEST(WorkbookUpdate, ReplacingAStreamKeepsTheOthers) {
    Bytes first(9000), second(5000);
    for (std::size_t i = 0; i < first.size(); ++i) first[i] = static_cast<std::uint8_t>(i * 7);
    for (std::size_t i = 0; i < second.size(); ++i) second[i] = static_cast<std::uint8_t>(i * 13 + 1);
    for (int version : {3, 4}) {
        Bytes file;
        std::string error;
        ASSERT_TRUE(BuildCompoundFile({{"Workbook", first}, {"Other", second}}, file, error, version)) << error;
        // Smaller (padded to the mini-stream cutoff), the same, a sector more,
        // and large enough that the FAT outgrows the header's list of its sectors.
        for (std::size_t size : {std::size_t{100}, first.size(), first.size() + 600, std::size_t{9} << 20}) {
            SCOPED_TRACE(std::to_string(version) + ": " + std::to_string(size));
            Bytes data(size);
            for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(i % 251);
            Bytes out;
            ASSERT_TRUE(ReplaceRootStream(file, "Workbook", data, out, error)) << error;
            CompoundFileReader reader;
            ASSERT_TRUE(reader.Open(out, error)) << error;
            Bytes back, other;
            ASSERT_TRUE(reader.ReadStream("Workbook", back, error)) << error;
            ASSERT_TRUE(reader.ReadStream("Other", other, error)) << error;
            data.resize(std::max<std::size_t>(size, 4096), 0);
            EXPECT_TRUE(back == data);
            EXPECT_TRUE(other == second);
            if (size == first.size()) {
                EXPECT_EQ(out.size(), file.size());
            }
        }
        Bytes same;
        ASSERT_TRUE(ReplaceRootStream(file, "Workbook", first, same, error));
        EXPECT_TRUE(same == file);
    }
}

// Texts with formatting runs and phonetic data, compressed and UTF-16,
// split over CONTINUE records, read back as they were.
TEST(WorkbookUpdate, SharedStringsKeepRunsAndPhoneticData) {
    std::vector<SharedString> entries;
    for (int i = 0; i < 700; ++i) {
        SharedString s;
        s.text = i % 3 == 0 ? std::u16string(40 + i % 17, u'Ř') : std::u16string(30 + i % 23, u'a');
        if (i % 5 == 0) {
            s.runCount = 2;
            s.runs = {0, 0, 1, 0, 5, 0, 2, 0};
        }
        if (i % 7 == 0) {
            s.hasPhonetic = true;
            s.phonetic = Bytes(10 + i % 9, static_cast<std::uint8_t>(i));
        }
        entries.push_back(std::move(s));
    }
    entries[100].text = std::u16string(20000, u'ž');  // longer than a record
    Bytes records;
    WriteSharedStrings(entries, 1234, 0, records);
    std::vector<Bytes> parts;
    for (std::size_t pos = 0; pos + 4 <= records.size();) {
        const std::uint16_t type = Get16(records.data() + pos);
        const std::uint16_t size = Get16(records.data() + pos + 2);
        ASSERT_LE(size, rec::kMaxPayload);
        if (type != rec::kExtSst) parts.emplace_back(records.begin() + pos + 4, records.begin() + pos + 4 + size);
        pos += 4 + size;
    }
    ASSERT_GT(parts.size(), 3u);
    std::uint32_t total = 0;
    std::vector<SharedString> back;
    std::string error;
    ASSERT_TRUE(ParseSharedStrings(parts, total, back, error)) << error;
    EXPECT_EQ(total, 1234u);
    EXPECT_TRUE(back == entries);
}

}  // namespace
}  // namespace korvel::xls

namespace korvel::xls {
namespace {

// Damaged copies of a workbook (bytes of its stream changed, the file cut
// short) are refused or written back without reading outside their bytes;
// the sanitizer build and the fuzz target (fuzz/keep_fuzz.cpp) check the
// rest.
TEST(WorkbookUpdate, DamagedWorkbooksAreRefusedOrHandled) {
    const Bytes good = testing::FileBytes(std::string(ORVIA_SOURCE_DIR) + "/dbaccess/xls/tests/data/rich.xls");
    ASSERT_FALSE(good.empty());
    int refused = 0;
    for (std::size_t at = 512; at < good.size(); at += 97) {
        for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x7F}}) {
            Bytes bad = good;
            bad[at] = value;
            WorkbookSource source;
            std::string error;
            if (!ReadWorkbookSource(bad, source, error)) {
                ++refused;
                EXPECT_FALSE(error.empty());
                continue;
            }
            std::vector<SheetChange> plan = Unchanged(source);
            if (!plan.empty()) plan[0].cells[{1, 1}] = {DbValue::Text("x"), {}};
            Bytes out;
            BuildUpdatedFile(source, plan, out, error);
        }
    }
    for (std::size_t size : {std::size_t{0}, std::size_t{600}, good.size() / 2, good.size() - 1}) {
        WorkbookSource source;
        std::string error;
        const bool read =
            ReadWorkbookSource(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)), source, error);
        EXPECT_FALSE(read) << size;  // a cut container loses sectors it needs
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace korvel::xls
