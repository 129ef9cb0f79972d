// The database tree's actions, the table editor's command line, the
// luminaire grid of the database dialog and the LDT export of its rows.
#include "app/core/database_actions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/core/database_ui_ids.h"
#include "luminaires/luminaire_strings.h"
#include "luminaires/tests/db_fixture.h"
#include "luminaires/verification.h"
#include "platform/common_string_ids.h"
#include "platform/cp1250.h"
#include "platform/host_fakes.h"
#include "platform/string_table.h"

namespace orvia::shell {
namespace {

namespace fs = std::filesystem;
namespace lum = orvia::luminaires;
using lum::testing::DataFolder;
using lum::testing::TestKey;

// An action depends on two things: the number of the root above the item and whether the item has
// children. A leaf under root 1 opens the dialog on a left double click, one under root 2 opens
// the lamp sheet, and the right double click opens the workbook for both.
TEST(DatabaseTreeActions, OnlyManufacturerLeavesAct) {
    struct Case {
        int rootData;
        bool hasChildren;
        DatabaseTreeAction left, right;
    } const cases[] = {
        {1, false, DatabaseTreeAction::OpenDatabaseDialog, DatabaseTreeAction::EditWorkbook},
        {2, false, DatabaseTreeAction::EditLampSheet, DatabaseTreeAction::EditWorkbook},
        // The roots themselves (no parent, or with children) do nothing.
        {0, true, DatabaseTreeAction::None, DatabaseTreeAction::None},
        {0, false, DatabaseTreeAction::None, DatabaseTreeAction::None},
        {1, true, DatabaseTreeAction::None, DatabaseTreeAction::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ActionForDoubleClick(c.rootData, c.hasChildren), c.left) << c.rootData << c.hasChildren;
        EXPECT_EQ(ActionForRightDoubleClick(c.rootData, c.hasChildren), c.right) << c.rootData << c.hasChildren;
    }
}

TEST(TabuloStartTest, EachCallerBuildsItsArgumentsAndMessage) {
    const std::string book = "/data/my data/KVX-0012.xls";
    // The folder is given with a trailing slash here and without one below. Both must give the
    // same program path, with a single slash before the name.
    const TabuloStart lamps = TabuloFor(TabuloCaller::TreeLampSheet, "/opt/orvia/bin/", book);
    EXPECT_EQ(lamps.program, "/opt/orvia/bin/tabulo");
    EXPECT_EQ(lamps.arguments, (std::vector<std::string>{book, "-tabulka:Lamps$"}));
    // The message shows the workbook alone; the sheet argument is passed to the process but not
    // reported to the user.
    EXPECT_EQ(TabuloFailureText(lamps),
              "Program /opt/orvia/bin/tabulo nelze spustit s parametrem /data/my data/KVX-0012.xls !");

    // The path goes to the process as one argument, blanks and all; only
    // the message shows it quoted.
    const TabuloStart workbook = TabuloFor(TabuloCaller::TreeWorkbook, "/opt/orvia/bin", book);
    EXPECT_EQ(workbook.program, "/opt/orvia/bin/tabulo");
    EXPECT_EQ(workbook.arguments, std::vector<std::string>{book});
    EXPECT_EQ(TabuloFailureText(workbook),
              "Program /opt/orvia/bin/tabulo nelze spustit s parametrem \"/data/my data/KVX-0012.xls\" !");

    // Started from the dialog, the editor gets the same single argument as from the tree, but the
    // message parameter is the bare path without the quotes that the tree's workbook message has.
    const TabuloStart edit = TabuloFor(TabuloCaller::DialogEdit, "/opt/orvia/bin", book);
    EXPECT_EQ(edit.arguments, std::vector<std::string>{book});
    EXPECT_EQ(edit.messageParameter, book);
}

TEST(TabuloStartTest, WorkbookPathFollowsTheResolver) {
    DataFolder folder;
    // No file: the padded name, where a new workbook would go.
    EXPECT_EQ(fs::path(WorkbookPathOf(folder.Location(), 12)).filename(), "KVX-0012.xls");
    // Only the plain name exists: that one, as every loader opens it.
    folder.Touch("KVX-12.xls");
    // The order of these steps matters. The plain name is found only while the padded file is
    // absent; once both exist the padded one wins, so creating KVX-0012.xls first would leave the
    // fallback untested.
    EXPECT_EQ(WorkbookPathOf(folder.Location(), 12), folder.PathOf("KVX-12.xls"));
    folder.Touch("KVX-0012.xls");
    EXPECT_EQ(WorkbookPathOf(folder.Location(), 12), folder.PathOf("KVX-0012.xls"));
}

TEST(LuminaireGridTexts, CellsAreFormattedAsTheGridShowsThem) {
    // The prefix is added only where it is missing, so "IP65" does not become "IPIP65", and an
    // empty cell counts as protection 0.
    EXPECT_EQ(ProtectionText("20"), "IP20");
    EXPECT_EQ(ProtectionText("IP65"), "IP65");
    EXPECT_EQ(ProtectionText(""), "IP0");
    // An efficiency of zero means no value and gives an empty cell instead of "0%".
    EXPECT_EQ(EfficiencyText("0"), "");
    EXPECT_EQ(EfficiencyText(""), "");
    EXPECT_EQ(EfficiencyText("72"), "72%");
    EXPECT_EQ(SizeText("600;600;80"), "600x600x80");
    // A zero or empty middle dimension marks a round luminaire: the first number becomes the
    // diameter and the third the height, so "200;0;120" reads Fi200x120. An empty text has a zero
    // in the middle as well and ends as Fi0x0.
    EXPECT_EQ(SizeText("200;0;120"), "Fi200x120");
    EXPECT_EQ(SizeText("200;;100"), "Fi200x100");
    EXPECT_EQ(SizeText(""), "Fi0x0");
    EXPECT_EQ(SourceText("2", "26"), "2x26W");
    EXPECT_EQ(SourceText("", ""), "0x0W");
    const auto headers = LuminaireGridHeaders();
    ASSERT_EQ(headers.size(), 7u);
    EXPECT_EQ(headers[0], "Typ");
    EXPECT_EQ(headers[4], "Účinnost");
    EXPECT_EQ(headers[5], "RozmCelkové");
    EXPECT_EQ(headers[6], "");
}

TEST(LuminaireGridTexts, FilterIgnoresCaseOfCzechLetters) {
    EXPECT_EQ(FilterUpper("žluťoučký kůň"), "ŽLUŤOUČKÝ KŮŇ");
    // The division sign stands among the lower case letters in Unicode, at U+00F7. Subtracting the
    // usual 0x20 from it would give U+00D7, the multiplication sign, so it has to be left out of
    // the conversion.
    EXPECT_EQ(FilterUpper("ab-Ř÷"), "AB-Ř÷");

    std::map<std::string, std::string> cells = {
        {"Typ", "DL-1   "}, {"Název", "Stropní svítidlo"}, {"Věta", "7"}, {"Krytí", "44"},
        {"Zdrojů", "2"},     {"Výkon", "26"},                {"Účinnost", "80"}, {"RozmCelkové", "600;600;80"}};
    // The lookup holds a reference to the map, so erasing a column further down changes what this
    // same row returns. A column that does not exist gives nullopt, which is distinct from an
    // empty cell.
    const lum::RowLookup row = [&cells](std::string_view column) -> std::optional<std::string> {
        const auto it = cells.find(std::string(column));
        if (it == cells.end()) return std::nullopt;
        return it->second;
    };
    const auto all = MakeGridRow(row, "");
    ASSERT_TRUE(all);
    EXPECT_EQ(all->type, "DL-1");  // trailing blanks go
    // The record number comes from the column "Věta". It identifies the luminaire in the workbook
    // and is independent of the row's place in the grid.
    EXPECT_EQ(all->record, 7);
    EXPECT_EQ(all->protection, "IP44");
    EXPECT_EQ(all->source, "2x26W");
    EXPECT_EQ(all->efficiency, "80%");
    EXPECT_EQ(all->size, "600x600x80");
    // MakeGridRow expects a filter that is already in upper case, hence the call to FilterUpper.
    // The text may match in the type, as "dl-" does, or in the name, as the other two do.
    for (const char* matching : {"STROPNÍ", "dl-", "svítidlo"})
        EXPECT_TRUE(MakeGridRow(row, FilterUpper(matching))) << matching;
    EXPECT_FALSE(MakeGridRow(row, FilterUpper("nástěnné")));

    cells.erase("Typ");
    EXPECT_FALSE(MakeGridRow(row, "")) << "a row without a readable type is left out";
}

// Manufacturer 12 with two luminaires (DL-1 "Downlight", RMP-2 "Rampa")
// and its light source, verified under the test key.
class DatabaseFolderTest : public ::testing::Test {
protected:
    // The workbook is written first because its serial goes into the list of manufacturers.
    // Verification comes after all three files are in place, and its result is what the export
    // later needs to open the workbook.
    void SetUp() override {
        folder_.WriteManufacturer("KVX-0012.xls");
        folder_.WriteManufacturers({{"12", "Svítidla Morava", folder_.SerialOf("KVX-0012.xls")}});
        folder_.WriteIndex({12}, {12});
        const lum::VerificationResult result = lum::VerifyManufacturerWorkbooks(folder_.Location(), TestKey());
        // A fatal failure here makes the test framework skip the test body, so no test runs on a
        // folder that did not verify.
        ASSERT_TRUE(result.Ok()) << result.message;
        verified_ = result.verified;
        out_ = fs::path(folder_.PathOf("out"));
        fs::create_directories(out_);
    }

    // Builds a job whose file dialog is replaced by a fixed answer: a path to choose, or nullopt
    // for Cancel. The job holds pointers to the fixture's members and its callback holds the
    // fixture itself, so it must not outlive the test.
    LdtExportJob Job(std::optional<std::string> firstFile) {
        LdtExportJob job;
        job.access = {folder_.Location(), &verified_, &messages_};
        job.workbook = 12;
        job.manufacturer = "Svítidla Morava";
        job.numbered = true;
        job.chooseFirstFile = [this, firstFile](const std::string& proposed) {
            // Each proposal is recorded before the answer is given, so the tests can tell how
            // often the dialog came up and for which luminaire.
            proposals_.push_back(proposed);
            return firstFile;
        };
        return job;
    }

    static std::string FirstLine(const std::string& path) {
        // Binary mode keeps the carriage return of a CRLF line ending; getline removes just the
        // newline.
        std::ifstream file(path, std::ios::binary);
        std::string line;
        std::getline(file, line);
        return line;
    }

    DataFolder folder_;
    lum::VerifiedWorkbooks verified_;
    RecordingMessageHost messages_;
    std::vector<std::string> proposals_;
    fs::path out_;
};

TEST_F(DatabaseFolderTest, GridListsTheWorkbookThroughTheFilter) {
    const LuminaireGrid all = ReadLuminaireGrid(folder_.PathOf("KVX-0012.xls"), "");
    ASSERT_TRUE(all.ok) << all.message;
    ASSERT_EQ(all.rows.size(), 2u);
    EXPECT_EQ(all.rows[0].type, "DL-1");
    EXPECT_EQ(all.rows[0].record, 1);
    EXPECT_EQ(all.rows[0].size, "Fi200x100");
    EXPECT_EQ(all.rows[1].name, "Rampa");
    EXPECT_EQ(all.rows[1].protection, "IP20");
    EXPECT_EQ(all.rows[1].source, "1x36W");
    EXPECT_EQ(all.rows[1].efficiency, "70%");
    EXPECT_EQ(all.rows[1].size, "600x200x80");

    // The filter is given in mixed case here, so ReadLuminaireGrid has to convert it itself before
    // it compares rows. Its callers pass the text as typed.
    const LuminaireGrid ramp = ReadLuminaireGrid(folder_.PathOf("KVX-0012.xls"), "rAmP");
    ASSERT_EQ(ramp.rows.size(), 1u);
    EXPECT_EQ(ramp.rows[0].record, 2);
}

TEST_F(DatabaseFolderTest, GridFailuresNameTheFileOrTheSheet) {
    // This name is never written to the folder, so opening fails before any sheet is looked for.
    const std::string missing = folder_.PathOf("KVX-0099.xls");
    const LuminaireGrid noFile = ReadLuminaireGrid(missing, "");
    EXPECT_FALSE(noFile.ok);
    EXPECT_EQ(noFile.messageId, orvia::kIdsCannotOpenFile);
    EXPECT_EQ(noFile.message, "Nelze otevřít soubor " + missing + " ! (existuje ?)");

    // The manufacturers' workbook has no sheet "Luminaires$".
    const std::string other = folder_.PathOf("KVX-VYROBCI.xls");
    const LuminaireGrid noSheet = ReadLuminaireGrid(other, "");
    EXPECT_FALSE(noSheet.ok);
    EXPECT_EQ(noSheet.message, "Nelze otevřít tabulku Luminaires$ souboru " + other + " !");
}

TEST_F(DatabaseFolderTest, ExportWritesRowsIntoTheChosenFolderWithoutReplacingFiles) {
    const std::string first = (out_ / "chosen.ldt").string();
    // An export row is the number used in the file name followed by the luminaire's record. Row 3
    // with record 2 gives RMP-2_ldt_3.ldt, while row 2 has record 0 and is passed over without a
    // file or a message.
    const std::vector<ExportRow> rows = {{1, 1}, {2, 0}, {3, 2}};
    const LdtExportReport report = ExportLuminaires(rows, Job(first));
    EXPECT_FALSE(report.cancelled);
    ASSERT_EQ(report.written.size(), 2u);
    EXPECT_EQ(report.written[0], first);
    EXPECT_EQ(report.written[1], (out_ / "RMP-2_ldt_3.ldt").string());
    // The dialog comes up for the first file only. Later files go into the folder of the chosen
    // one under their proposed names.
    EXPECT_EQ(proposals_, std::vector<std::string>{"DL-1_ldt_1"});
    EXPECT_EQ(FirstLine(first), Utf8ToCp1250("Svítidla Morava") + "\r") << "line 1 names the manufacturer, in Windows-1250";
    EXPECT_TRUE(messages_.shown.empty());

    // A second export finds the later file taken and writes beside it.
    std::ofstream(report.written[1], std::ios::app) << "kept";
    // The contents are read after the extra text is appended, so the comparison at the end would
    // reveal a rewritten file as well as a truncated one.
    const std::string before = [&] {
        std::ifstream in(report.written[1], std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    const LdtExportReport again = ExportLuminaires(rows, Job(first));
    ASSERT_EQ(again.written.size(), 2u);
    // The taken name gets a counter before its extension, starting at 2.
    EXPECT_EQ(again.written[1], (out_ / "RMP-2_ldt_3_2.ldt").string());
    std::ifstream in(report.written[1], std::ios::binary);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), before);
}

TEST_F(DatabaseFolderTest, ExportStopsWhenTheFirstFileIsCancelled) {
    const LdtExportReport report = ExportLuminaires({{1, 1}, {2, 2}}, Job(std::nullopt));
    EXPECT_TRUE(report.cancelled);
    EXPECT_TRUE(report.written.empty());
    EXPECT_TRUE(fs::is_empty(out_));
}

TEST_F(DatabaseFolderTest, ExportSkipsRowsThatDoNotLoadAndSaysWhy) {
    const std::string first = (out_ / "one.ldt").string();
    // Record 99 does not exist. Row 1 fails to load before any file is asked for, so the dialog's
    // one proposal, and the chosen path, pass to row 2.
    const LdtExportReport report = ExportLuminaires({{1, 99}, {2, 2}}, Job(first));
    ASSERT_EQ(report.written, std::vector<std::string>{first});
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text.rfind("Nelze nalézt svítidlo 99", 0), 0u) << messages_.shown[0].text;
    EXPECT_EQ(proposals_, std::vector<std::string>{"RMP-2_ldt_2"});
}

TEST_F(DatabaseFolderTest, ExportAsksWhenAFileCannotBeWritten) {
    // The parent folder does not exist, so opening the file for writing fails without any change
    // of permissions.
    const std::string unwritable = (out_ / "no-such-folder" / "x.ldt").string();
    messages_.answers = {MsgAnswer::Ok};
    // With OK the export goes on past the failure and is not reported as cancelled.
    const LdtExportReport goOn = ExportLuminaires({{1, 1}, {2, 2}}, Job(unwritable));
    ASSERT_GE(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].buttons, MsgButtons::OkCancel);
    EXPECT_NE(messages_.shown[0].text.find(LoadString(lum::kIdsLdtWriteError)), std::string::npos);
    EXPECT_FALSE(goOn.cancelled);

    // The recorded messages pile up over calls, so they are cleared before the second export;
    // otherwise the count of one below would include those of the first.
    messages_.shown.clear();
    messages_.answers = {MsgAnswer::Cancel};
    const LdtExportReport stop = ExportLuminaires({{1, 1}, {2, 2}}, Job(unwritable));
    EXPECT_TRUE(stop.cancelled);
    EXPECT_EQ(messages_.shown.size(), 1u) << "Cancel ends the export at the first failure";
}

TEST_F(DatabaseFolderTest, ExportOpensOnlyVerifiedWorkbooks) {
    lum::VerifiedWorkbooks none;
    LdtExportJob job = Job((out_ / "x.ldt").string());
    // The folder and workbook are the same valid ones as in the other tests. Only the set of
    // verified workbooks is swapped for an empty one, so the missing verification alone must stop
    // the export.
    job.access.verified = &none;
    const LdtExportReport report = ExportLuminaires({{1, 1}}, job);
    EXPECT_TRUE(report.written.empty());
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].icon, MsgIcon::Warning);
}

}  // namespace
}  // namespace orvia::shell
