// The index-database rebuild on small data folders: what it logs, what the
// index holds, and that a failed replacement keeps the old index.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "luminaires/index_rebuild.h"
#include "luminaires/tests/db_fixture.h"
#include "platform/archive.h"
#include "platform/host_fakes.h"

namespace orvia::luminaires::testing {
namespace {

using korvel::kDbLong;
using korvel::kDbText;
using Rows = std::vector<std::vector<std::string>>;

// A workbook with a "Luminaires$" sheet of (Skupina, Podskupina, Oddíl)
// rows, a "Lamps$" sheet (with or without the section column) and,
// when given, section names.
void WriteWorkbook(const DataFolder& folder, const std::string& name, const Rows& luminaires, const Rows& lamps,
                   bool lampSections, const Rows& sections) {
    CData db;
    ASSERT_EQ(db.Create(folder.PathOf(name), kWorkbookConnect), 1);
    AddSheet(db, "Luminaires", {{"Věta", kDbLong}, {"Skupina", kDbLong}, {"Podskupina", kDbLong}, {"Oddíl", kDbLong}},
             luminaires);
    std::vector<Column> lampColumns = {{"Věta", kDbLong}, {"Skupina", kDbLong}, {"Podskupina", kDbLong}};
    if (lampSections) lampColumns.push_back({"Oddíl", kDbLong});
    AddSheet(db, "Lamps", lampColumns, lamps);
    if (!sections.empty()) AddSheet(db, "Oddíly", {{"Oddíl", kDbLong}, {"Název", kDbText}}, sections);
    ASSERT_EQ(db.Close(), 1);
}

// Every row of an index table, cells as whole numbers or text.
Rows IndexRows(const std::string& path, const std::string& table) {
    CData db;
    Rows rows;
    if (db.Open(path, "") != 1 || db.OpenTable(table) != 1) return {{"cannot open " + table}};
    for (int r = 0; r < db.m_nRowCount; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < db.m_nColCount; ++c) {
            std::string text;
            db.GetStringValue(c, text, r, 0);
            row.push_back(text);
        }
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<std::uint8_t> Bytes(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
    return bytes;
}

class IndexRebuildTest : public ::testing::Test {
protected:
    // Manufacturer 12 under its padded name (and a stale plain-named copy
    // that no reader opens), manufacturer 7 without section names and with
    // an older light-source sheet, the manufacturers' workbook and a
    // workbook numbered 0, which are no manufacturers.
    void SetUp() override {
        WriteWorkbook(folder_, "KVX-0012.xls",
                      {{"1", "20", "1", "1"}, {"2", "20", "1", "2"}, {"3", "20", "1", "1"}, {"4", "20", "0", "3"},
                       {"5", "20", "2", ""}},
                      {{"1", "10", "3", ""}}, true, {{"1", "Hlavní řada"}});
        WriteWorkbook(folder_, "KVX-12.xls", {{"1", "20", "9", "9"}}, {}, true, {});
        WriteWorkbook(folder_, "KVX-7.xls", {{"1", "20", "5", "4"}}, {{"1", "10", "6"}, {"2", "10", "6"}}, false, {});
        WriteWorkbook(folder_, "KVX-VYROBCI.xls", {{"1", "20", "1", "1"}}, {}, true, {});
        WriteWorkbook(folder_, "KVX-0.xls", {{"1", "20", "1", "1"}}, {}, true, {});
    }

    IndexRebuildResult Run(const IndexFileOps& ops = IndexFileOps::Real()) {
        host_ = std::make_unique<RecordingHost>();
        return RebuildIndexDatabase(folder_.Location(), host_->host(), ops);
    }
    std::string Index() const { return folder_.PathOf("KVX-Odkazy.mdb"); }

    DataFolder folder_;
    std::unique_ptr<RecordingHost> host_;
};

TEST_F(IndexRebuildTest, IndexesEveryManufacturerOnceWithSubgroupsAndSections) {
    const IndexRebuildResult result = Run();
    ASSERT_TRUE(result.ok) << result.message;
    const std::vector<std::string> expectedLog = {
        "Příprava databáze odkazů ...",
        "Příprava databáze odkazů svítidel ...",
        "  " + folder_.PathOf("KVX-7.xls"),
        "  " + folder_.PathOf("KVX-0012.xls"),
        "  " + AmbiguityNote(ResolveWorkbook(folder_.Location(), 12)),
        "Luminaires 6",
        "Příprava databáze odkazů zdrojů ...",
        "  " + folder_.PathOf("KVX-7.xls"),
        "  " + folder_.PathOf("KVX-0012.xls"),
        "  " + AmbiguityNote(ResolveWorkbook(folder_.Location(), 12)),
        "O.K.",
    };
    EXPECT_EQ(host_->log.lines, expectedLog);
    EXPECT_NE(host_->log.log.find(folder_.PathOf("KVX-7.xls") + " 1\r\n"), std::string::npos);
    EXPECT_NE(host_->log.log.find(folder_.PathOf("KVX-0012.xls") + " 5\r\n"), std::string::npos);
    EXPECT_EQ(host_->busy.waitCount, 1);
    EXPECT_EQ(host_->busy.waitDepth, 0);
    EXPECT_TRUE(host_->messages.shown.empty());

    // Subgroup 0 gives nothing; two sections of one subgroup give one row.
    EXPECT_EQ(IndexRows(Index(), "Luminaires"), (Rows{{"12", "20001"}, {"12", "20002"}, {"7", "20005"}}));
    // A light-source sheet without a section column still gives its subgroups.
    EXPECT_EQ(IndexRows(Index(), "Lamps"), (Rows{{"12", "10003"}, {"7", "10006"}}));
    // Names from "Oddíly$"; a number it lacks and a workbook without it: empty.
    EXPECT_EQ(IndexRows(Index(), "Oddíly"),
              (Rows{{"12", "20", "1", "1", "Hlavní řada"}, {"12", "20", "1", "2", ""}, {"7", "20", "5", "4", ""}}));
    EXPECT_FALSE(fs::exists(TemporaryIndexPath(Index())));
}

TEST_F(IndexRebuildTest, SecondRunKeepsTheFirstIndexAsBackup) {
    ASSERT_TRUE(Run().ok);
    const auto first = Bytes(Index());
    WriteWorkbook(folder_, "KVX-0031.xls", {{"1", "20", "3", "1"}}, {}, true, {});
    ASSERT_TRUE(Run().ok);
    EXPECT_EQ(Bytes(BackupIndexPath(Index())), first);
    EXPECT_EQ(IndexRows(Index(), "Luminaires").size(), 4u);
}

// A replacement step that fails leaves the old index at its place, shows
// the failure and logs no "O.K.".
TEST_F(IndexRebuildTest, FailedRenameKeepsOrRestoresTheOldIndex) {
    ASSERT_TRUE(Run().ok);
    const auto old = Bytes(Index());
    WriteWorkbook(folder_, "KVX-0031.xls", {{"1", "20", "3", "1"}}, {}, true, {});
    for (const bool failBackup : {false, true}) {
        IndexFileOps ops = IndexFileOps::Real();
        const IndexFileOps real = IndexFileOps::Real();
        const std::string failing = failBackup ? BackupIndexPath(Index()) : Index();
        ops.rename = [&](const fs::path& from, const fs::path& to) {
            return to.string() == failing && from.string() != BackupIndexPath(Index()) ? false : real.rename(from, to);
        };
        const IndexRebuildResult result = Run(ops);
        EXPECT_FALSE(result.ok) << failBackup;
        EXPECT_EQ(result.messageId, 4497);
        ASSERT_EQ(host_->messages.shown.size(), 1u);
        EXPECT_EQ(host_->messages.shown[0].icon, MsgIcon::Error);
        EXPECT_EQ(std::count(host_->log.lines.begin(), host_->log.lines.end(), "O.K."), 0);
        EXPECT_EQ(Bytes(Index()), old) << failBackup;
        EXPECT_FALSE(fs::exists(TemporaryIndexPath(Index())));
    }
}

TEST_F(IndexRebuildTest, WithoutWorkbooksNothingIsTouched) {
    folder_.Clear();
    const IndexRebuildResult result = Run();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.messageId, 4490);
    EXPECT_NE(result.message.find(Index()), std::string::npos);
    EXPECT_TRUE(fs::is_empty(folder_.PathOf("")));
}

}  // namespace
}  // namespace orvia::luminaires::testing
