/*
 * Exports grids through the ExcelApplication interface and checks the outcome in two ways. A
 * recorder logs the automation calls as text, so their order, the choice of sheet and the clean-up
 * after a failure can be compared without Excel. The file back end writes a real workbook, which
 * is read back with CData or with xlrd. Both take their settings from the fixture's services:
 * options, answers to questions, column widths, row heights, progress and wait cursor. A test sets
 * the answer before an export that will meet an existing sheet.
 */
#include "tableeditor/core/excel_export.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "dbaccess/xls/tests/xls_test_support.h"
#include "platform/host_fakes.h"
#include "platform/tests/temp_folder.h"
#include "tableeditor/core/grid_search.h"
#include "tableeditor/core/row_style.h"
#include "tableeditor/core/table_view.h"
#include "tableeditor/core/tests/tabulo_test_support.h"

namespace tabulo {
namespace {

// Records every automation call as "Member args"; a member named in
// `failOn` throws, as a failing dispatch call would.
class RecordingExcel : public ExcelApplication {
public:
    // In call order. A call that throws is in the list too, because it is logged first.
    std::vector<std::string> calls;
    // Sheet names in workbook order. WorkbooksOpen does not fill them, so a test sets them to
    // match its file.
    std::vector<std::string> sheets{"Sheet1"};
    // The answer of GetActiveObject. When true the export attaches to a running Excel and must not
    // quit it.
    bool running = false;
    // Compared with the start of the whole logged line, so it can pick out one value, such as
    // "Value \"Lamp A\"". Empty means nothing fails.
    std::string failOn;
    // Index into sheets from 0, while SheetsItem gets Excel's number counted from 1.
    int current = 0;

    bool GetActiveObject() override { return running; }
    // The comma operator logs first and then gives true as the result.
    bool Start() override { return Log("Start"), true; }
    void PutSheetsInNewWorkbook(int n) override { Log("SheetsInNewWorkbook " + std::to_string(n)); }
    void Quit() override { Log("Quit"); }
    void WorkbooksOpen(const std::string& p) override { Log("Workbooks.Open " + p); }
    void WorkbooksAdd() override { Log("Workbooks.Add"); }
    void Save() override { Log("Save"); }
    void SaveAs(const std::string& p) override { Log("SaveAs " + p); }
    void Close(int s, const std::string& f, int r) override {
        Log("Close(" + std::to_string(s) + ",\"" + f + "\"," + std::to_string(r) + ")");
    }
    int SheetsCount() override { return static_cast<int>(sheets.size()); }
    void SheetsItem(int i) override {
        current = i - 1;
        Log("Sheets.Item(" + std::to_string(i) + ")");
    }
    // Leaves current alone: GetName goes on answering for the sheet last chosen by number.
    void SheetsItemByName(const std::string& n) override { Log("Sheets.Item(\"" + n + "\")"); }
    void SheetsAdd() override {
        sheets.push_back("new");
        Log("Sheets.Add");
    }
    std::string GetName() override { return sheets.at(static_cast<std::size_t>(current)); }
    void PutName(const std::string& n) override { Log("Name \"" + n + "\""); }
    void CellsClear() override { Log("Cells.Clear"); }
    void RangeItem(int r, int c) override { Log("Item(" + std::to_string(r) + "," + std::to_string(c) + ")"); }
    void PutValue(const std::string& v) override { Log("Value \"" + v + "\""); }
    void FontBold(bool on) override { Log("Bold " + std::to_string(on)); }
    void FontItalic(bool on) override { Log("Italic " + std::to_string(on)); }
    void FontUnderline(int s) override { Log("Underline " + std::to_string(s)); }
    void FontSize(int s) override { Log("Size " + std::to_string(s)); }
    void FontName(const std::string& n) override { Log("Font.Name " + n); }
    void FontColor(int c) override { Log("Font.Color " + std::to_string(c)); }
    void InteriorColor(int c) override { Log("Interior.Color " + std::to_string(c)); }
    void BordersColor(int c) override { Log("Borders.Color " + std::to_string(c)); }
    void BorderLineStyle(int e, int s) override { Log("LineStyle " + std::to_string(e) + " " + std::to_string(s)); }
    void PutHorizontalAlignment(int a) override { Log("HorizontalAlignment " + std::to_string(a)); }
    void AutoFitColumns() override { Log("Columns.AutoFit"); }
    void AutoFitRows() override { Log("Rows.AutoFit"); }
    void HideColumn(int c) override { Log("Column.Hidden " + std::to_string(c)); }
    void HideRow(int r) override { Log("Row.Hidden " + std::to_string(r)); }

    // Calls without the per-cell formatting, for reading the sequence.
    std::vector<std::string> Outline() const {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            // These are matched at the start of a line only: "Name" takes the sheet's name but not
            // "Font.Name", "Item(" takes cells but not "Sheets.Item(", and "Save" takes SaveAs as
            // well.
            static const char* keep[] = {"Start", "SheetsIn", "Workbooks", "Save", "Close", "Sheets", "Name", "Cells",
                                         "Item(", "Value", "Columns", "Rows", "Column.", "Row.", "Quit"};
            for (const char* k : keep) {
                if (c.rfind(k, 0) == 0) {
                    out.push_back(c);
                    // "SheetsInNewWorkbook" matches both "SheetsIn" and "Sheets"; without the
                    // break it would be listed twice.
                    break;
                }
            }
        }
        return out;
    }

private:
    void Log(const std::string& call) {
        // Logged before the throw, so a test can see that a failing Close was tried and what came
        // after it.
        calls.push_back(call);
        if (!failOn.empty() && call.rfind(failOn, 0) == 0) throw ExcelError("call failed: " + call);
    }
};

// One data row, "Lamp A" with the given flux, so a full call sequence stays short enough to
// compare.
TableView Lamps() {
    TableView v;
    v.Fill(testing::LampTable("1250,5"));
    return v;
}

class ExcelExport : public ::testing::Test {
protected:
    void SetUp() override {
        testing::UseCzechPack();
        // The services hold pointers to members of this fixture, which therefore has to outlive
        // each export.
        services.options = &options;
        services.messages = &messages;
        services.progress = [this](int p, int, const std::string&) { lastProgress = p; };
        services.waitCursor = [this](bool on) { waiting = on; };
    }
    COptions options;
    orvia::RecordingMessageHost messages;
    ExcelExportServices services;
    orvia::testing::TempFolder dir;
    // Starts at 0, so a final -1 shows that the export itself reported the end of its progress.
    int lastProgress = 0;
    bool waiting = false;
};

TEST_F(ExcelExport, NewFileCallSequence) {
    RecordingExcel excel;
    const TableView v = Lamps();
    const std::string path = dir / "new.xls";
    // The file does not exist yet, so the sequence has Workbooks.Add and SaveAs. The "$" of the
    // table name is dropped from the sheet's name, and grid row 0, the headings, becomes sheet row
    // 1.
    ASSERT_TRUE(ExportToExcel(excel, v.Grid(), path, "Lamps$", services).ok());
    EXPECT_EQ(excel.Outline(),
              (std::vector<std::string>{"Start", "SheetsInNewWorkbook 1", "Workbooks.Add", "Sheets.Item(1)", "Name \"Lamps\"",
                                        "Item(1,1)", "Value \"Name\"", "Item(1,2)", "Value \"Flux\"", "Item(2,1)",
                                        "Value \"Lamp A\"", "Item(2,2)", "Value \"1250,5\"", "Columns.AutoFit",
                                        "Rows.AutoFit", "SaveAs " + path, "Close(0,\"\",0)", "Quit"}));
    // A cell's formatting: colours as Excel's BGR, lines on all edges, alignment put twice.
    const auto& c = excel.calls;
    const auto at = std::find(c.begin(), c.end(), "Value \"1250,5\"");
    // The nine calls after the value. Edges 7, 10, 8 and 9 are Excel's left, right, top and
    // bottom, line style 1 is a continuous line, and -4152 aligns the number to the right.
    EXPECT_EQ(std::vector<std::string>(at + 1, at + 10),
              (std::vector<std::string>{"Font.Color 0", "Interior.Color 16777215", "Borders.Color 12632256",
                                        "LineStyle 7 1", "LineStyle 10 1", "LineStyle 8 1", "LineStyle 9 1",
                                        "HorizontalAlignment -4152", "HorizontalAlignment -4152"}));
    EXPECT_EQ(lastProgress, -1);
    EXPECT_FALSE(waiting);
}

TEST_F(ExcelExport, StyledRowsHiddenColumnsAndAttachedExcel) {
    RecordingExcel excel;
    excel.running = true;
    TableView v = Lamps();
    // The style column is added behind Name and Flux, so it is column 3 of the sheet.
    ASSERT_TRUE(InsertStyleColumn(v));
    v.SetRowStyle(1, StyleColumn(v.Grid()), "ff0000||TP|2");
    options.gridLineVertical = 0;
    // Taken after the style column was inserted, so that column has a width too; it is the one
    // expected to be hidden below.
    services.columnWidths = DefaultColumnWidths(v.Grid());
    services.font = {"Arial", 10};
    ASSERT_TRUE(ExportToExcel(excel, v.Grid(), dir / "b.xls", "Lamps", services).ok());
    const auto& c = excel.calls;
    const auto at = std::find(c.begin(), c.end(), "Value \"Lamp A\"");
    // Font size 10 plus the style's 2 gives 12. The red ff0000 becomes 255, because Excel keeps
    // red in the lowest byte. "P" gives underline style 2, a single line, and the empty back
    // colour leaves the cell white.
    EXPECT_EQ(std::vector<std::string>(at + 1, at + 8),
              (std::vector<std::string>{"Bold 1", "Italic 0", "Underline 2", "Size 12", "Font.Name Arial",
                                        "Font.Color 255", "Interior.Color 16777215"}));
    // Vertical grid lines are switched off, so the left edge gets -4142, Excel's value for no
    // line.
    EXPECT_NE(std::find(c.begin(), c.end(), "LineStyle 7 -4142"), c.end());
    EXPECT_NE(std::find(c.begin(), c.end(), "Column.Hidden 3"), c.end());
    EXPECT_EQ(std::find(c.begin(), c.end(), "Quit"), c.end());  // it was running before
}

TEST_F(ExcelExport, ExistingSheetNamesAreComparedWithoutCase) {
    // The file has to exist for the export to open it rather than add a workbook; the recorder
    // itself never reads it.
    testing::MakeWorkbook(dir / "old.xls", {{"lamps", {"A"}, {10}, {}, {{"x"}}}});
    RecordingExcel excel;
    excel.sheets = {"Other", "lamps"};
    const TableView v = Lamps();
    // Cancel: closed unsaved, quit, nothing written.
    messages.answers = {orvia::MsgAnswer::Cancel};
    EXPECT_EQ(ExportToExcel(excel, v.Grid(), dir / "old.xls", "Lamps$", services).MessageId(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The question lists the names of the sheets already in the workbook, each in quotes.
    EXPECT_NE(messages.shown[0].text.find("\"Other\" \"lamps\" "), std::string::npos);
    EXPECT_EQ(excel.Outline().back(), "Quit");
    // The first argument 0 closes the workbook without saving it.
    EXPECT_EQ(excel.Outline()[excel.Outline().size() - 2], "Close(0,\"\",0)");

    // No: another name is asked (a bad one again), then a new sheet is added.
    excel.calls.clear();
    messages.answers = {orvia::MsgAnswer::No};
    std::vector<std::string> names{"Bad:Name", "Lampy"};
    // Hands out one name per question. The list must not run empty, since front() on an empty
    // vector is undefined; two names are enough here, as the second is accepted.
    services.askTableName = [&](const std::string&) {
        std::string n = names.front();
        names.erase(names.begin());
        return n;
    };
    ASSERT_TRUE(ExportToExcel(excel, v.Grid(), dir / "old.xls", "Lamps$", services).ok());
    EXPECT_NE(std::find(excel.calls.begin(), excel.calls.end(), "Name \"Lampy\""), excel.calls.end());
    EXPECT_NE(std::find(excel.calls.begin(), excel.calls.end(), "Sheets.Add"), excel.calls.end());
    // The last message is about "Bad:Name", so "Lampy" was accepted without another one.
    EXPECT_EQ(messages.shown.back().text.rfind("Název listu Bad:Name ", 0), 0u);

    // Yes: that sheet is cleared and refilled.
    excel.calls.clear();
    messages.answers = {orvia::MsgAnswer::Yes};
    ASSERT_TRUE(ExportToExcel(excel, v.Grid(), dir / "old.xls", "LAMPS", services).ok());
    // "LAMPS" finds the sheet regardless of case, and the sheet is addressed by the spelling it
    // has in the workbook.
    EXPECT_NE(std::find(excel.calls.begin(), excel.calls.end(), "Sheets.Item(\"lamps\")"), excel.calls.end());
    EXPECT_NE(std::find(excel.calls.begin(), excel.calls.end(), "Cells.Clear"), excel.calls.end());
    EXPECT_NE(std::find(excel.calls.begin(), excel.calls.end(), "Save"), excel.calls.end());
}

// The limit is 31 characters, not bytes: "Svítidla čtvrtá řada 1234567890" has 31 characters but
// 35 bytes in UTF-8 and is valid. A name of 32 plain digits is refused.
TEST_F(ExcelExport, SheetNameRules) {
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {{"Lamps", true},  {"", false},     {"a[1]", false}, {"a/b", false}, {"a\\b", false},
                 {"a?", false},    {"a*", false},   {"a:b", false},  {"Svítidla čtvrtá řada 1234567890", true},
                 {"1234567890123456789012345678901", true}, {"12345678901234567890123456789012", false}};
    for (const Case& c : cases) EXPECT_EQ(ValidSheetName(c.name), c.valid) << c.name;
}

TEST_F(ExcelExport, AThrowingCallQuitsAndReports) {
    RecordingExcel excel;
    // Fails in the middle of the work, when the headings are already written and the first data
    // cell is being filled.
    excel.failOn = "Value \"Lamp A\"";
    const TableView v = Lamps();
    const orvia::Status s = ExportToExcel(excel, v.Grid(), dir / "x.xls", "Lamps", services);
    EXPECT_EQ(s.MessageId(), 1963);
    EXPECT_NE(s.Message().find("call failed"), std::string::npos);
    const auto outline = excel.Outline();
    // The workbook is closed unsaved before Excel quits, so the half-filled sheet does not reach
    // the disk.
    EXPECT_EQ(std::vector<std::string>(outline.end() - 2, outline.end()),
              (std::vector<std::string>{"Close(0,\"\",0)", "Quit"}));
    EXPECT_EQ(std::find(excel.calls.begin(), excel.calls.end(), "SaveAs " + (dir / "x.xls")), excel.calls.end());
    EXPECT_EQ(lastProgress, -1);
    EXPECT_FALSE(waiting);
    // Even a failing Close still quits.
    RecordingExcel closing;
    // By the time Close is called the workbook has been saved, yet the export must still report
    // failure.
    closing.failOn = "Close";
    excel.failOn = "";
    closing.calls.clear();
    EXPECT_FALSE(ExportToExcel(closing, v.Grid(), dir / "y.xls", "Lamps", services).ok());
    EXPECT_EQ(closing.calls.back(), "Quit");
}

TEST_F(ExcelExport, FileBackEndWritesTheSheetAndKeepsTheOthers) {
    const std::string path = dir / "book.xls";
    testing::MakeWorkbook(path, {{"Other", {"A", "B"}, {10, 7}, {}, {{"keep", "1,5"}}}});
    auto excel = MakeWorkbookFileExcel();
    TableView v = Lamps();
    // Angle brackets must come back from the file unchanged.
    v.SetCellText(1, 1, "Lamp <A>");
    ASSERT_TRUE(ExportToExcel(*excel, v.Grid(), path, "Lamps$", services).ok()) ;
    // ReadSheet gives numbers with a point and six decimals, so "1,5" reads back as "1.500000".
    EXPECT_EQ(testing::ReadSheet(path, "Other$"), (std::vector<std::vector<std::string>>{{"A", "B"}, {"keep", "1.500000"}}));
    const auto lamps = testing::ReadSheet(path, "Lamps$");
    ASSERT_EQ(lamps.size(), 2u);
    EXPECT_EQ(lamps[0], (std::vector<std::string>{"Name", "Flux"}));
    EXPECT_EQ(lamps[1], (std::vector<std::string>{"Lamp <A>", "1250.500000"}));
    // Exported again with Yes: replaced, not doubled.
    messages.answers = {orvia::MsgAnswer::Yes};
    v.SetCellText(1, 2, "7");
    ASSERT_TRUE(ExportToExcel(*MakeWorkbookFileExcel(), v.Grid(), path, "Lamps$", services).ok());
    EXPECT_EQ(testing::ReadSheet(path, "Lamps$")[1][1], "7.000000");
    CData db;
    ASSERT_TRUE(db.Open(path, "Excel 8.0", 0, 1));
    // "Other" and "Lamps": a sheet that had been added instead of replaced would make three.
    EXPECT_EQ(db.m_saTables.size(), 2u);
}

// What xlrd (an independent reader) makes of the exported sheet: per cell
// its type and value, the number format of numbers and dates, and per
// column its width and whether it is hidden.
std::string XlrdSheet(const std::string& path, const std::string& sheet) {
    const std::string script = path + ".py";
    std::FILE* f = std::fopen(script.c_str(), "w");
    // This text matches no expected output, so a script that cannot be written shows up as a
    // failed comparison.
    if (!f) return "no script";
    // The script goes through "%s" because it contains percent signs of its own, which fprintf
    // would otherwise take for conversions.
    std::fprintf(f, "%s",
                 ("import xlrd\nb = xlrd.open_workbook('" + path + "', formatting_info=True)\n"
                  "s = b.sheet_by_name('" + sheet + "')\n"
                  "for r in range(s.nrows):\n"
                  "    out = []\n"
                  "    for c in range(s.ncols):\n"
                  "        cell = s.cell(r, c)\n"
                  "        f = b.format_map[b.xf_list[cell.xf_index].format_key].format_str if cell.ctype in (2, 3) else ''\n"
                  "        out.append('%d:%r:%s' % (cell.ctype, cell.value, f))\n"
                  "    print(' '.join(out))\n"
                  "for c in range(s.ncols):\n"
                  "    i = s.colinfo_map.get(c)\n"
                  "    print('col', c, i.width if i else None, i.hidden if i else None)\n"
                  "for r, i in sorted(s.rowinfo_map.items()):\n"
                  "    print('row', r, 'hidden' if i.hidden else 'shown')\n")
                     .c_str());
    std::fclose(f);
    std::string out;
    // Error output is merged in, so a Python error appears in the text of the failed comparison.
    if (std::FILE* p = ::popen(("/usr/bin/python3 '" + script + "' 2>&1").c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
        ::pclose(p);
    }
    return out;
}

// Blank cells stay blank, dates are date cells, numbers keep the column's
// decimals, widths come from the fitted columns and a hidden column stays
// hidden, as xlrd reads them back.
TEST_F(ExcelExport, FileBackEndKeepsTypesFormatsAndWidths) {
    // Without xlrd the test ends quietly on a developer's machine but fails when CI is set, so the
    // check cannot drop out there unnoticed.
    if (std::system("/usr/bin/python3 -c 'import xlrd' 2>/dev/null") != 0) {
        if (std::getenv("CI")) FAIL() << "python3-xlrd is missing";
        return;
    }
    TableData t;
    t.AddColumn("Název", CColumnInfo(kTypeText, 255, -2));
    t.AddColumn("Datum", CColumnInfo(kTypeDate, 8, -2));
    t.AddColumn("Cena", CColumnInfo(kTypeDouble, 8, 2));
    t.AddColumn("Skryto", CColumnInfo(kTypeText, 255, -2));
    t.SetText(0, 0, "Svítidlo dlouhého jména");
    t.SetText(0, 1, "7.3.2024");
    t.SetText(0, 2, "12,50");
    t.SetText(0, 3, "x");
    t.SetText(1, 0, "B");
    TableView v;
    v.Fill(t);
    // Only zero or not zero matters for these widths: the columns in the file are as wide as their
    // fitted text, not 100.
    services.columnWidths.assign(static_cast<std::size_t>(v.Grid().ColumnCount()), 100);
    services.columnWidths.back() = 0;
    const std::string path = dir / "export.xls";
    ASSERT_TRUE(ExportToExcel(*MakeWorkbookFileExcel(), v.Grid(), path, "Svítidla$", services).ok());
    // xlrd gives widths in 1/256 of a character. The date's 8 characters and a margin of 2 make 10
    // times 256, or 2560, and "12,50" makes 7 times 256, or 1792. The date is the serial number
    // 45358 with a date format, and the cells never set in the second row are blank.
    EXPECT_EQ(XlrdSheet(path, "Svítidla"),
              "1:'Název': 1:'Datum': 1:'Cena': 1:'Skryto':\n"
              "1:'Svítidlo dlouhého jména': 3:45358.0:m/d/yy 2:12.5:0.00 1:'x':\n"
              "1:'B': 0:'': 0:'': 0:'':\n"
              "col 0 6400 0\n"  // 23 characters and a margin of 2
              "col 1 2560 0\n"
              "col 2 1792 0\n"
              "col 3 2304 1\n");  // hidden, with the default width to come back with
}

// The rows the search's "show only found rows" hides are hidden in the
// sheet with their cells kept, the found rows shown; the sheet already in
// the workbook keeps every record, and a sheet exported again over it with
// nothing hidden shows every row.
TEST_F(ExcelExport, FileBackEndHidesTheRowsTheGridHides) {
    if (std::system("/usr/bin/python3 -c 'import xlrd' 2>/dev/null") != 0) {
        if (std::getenv("CI")) FAIL() << "python3-xlrd is missing";
        return;
    }
    const std::string path = dir / "rows.xls";
    testing::MakeWorkbook(path, {{"Jiný", {"A", "B"}, {kTypeText, kTypeDouble}, {}, {{"keep", "1,5"}, {"x", "2"}}}});
    // A copy of the other sheet's records, compared byte for byte after the export.
    const auto before = korvel::xls::testing::SheetRecords(path);
    TableData t;
    t.AddColumn("Název", CColumnInfo(kTypeText, 255, -2));
    t.AddColumn("Příkon", CColumnInfo(kTypeDouble, 8, 0));
    const char* lamps[][2] = {{"A", "10"}, {"B", "25"}, {"C", "30"}, {"D", "5"}, {"E", "40"}};
    for (int r = 0; r < 5; ++r) {
        t.SetText(r, 0, lamps[r][0]);
        t.SetText(r, 1, lamps[r][1]);
    }
    TableView v;
    v.Fill(t);
    SearchRequest find;
    find.mode = 1;
    // From 20 to 35 finds B with 25 and C with 30, so rows 1, 4 and 5 are the ones to hide.
    find.from = 20;
    find.to = 35;
    find.showOnlyHits = true;
    SearchMarks marks;
    int found = 0;
    ASSERT_TRUE(FindInGrid(v, find, NumberLocale{}, false, marks, found).ok());
    ASSERT_EQ(marks.hiddenRows, (std::set<int>{1, 4, 5}));
    services.rowHeights.assign(static_cast<std::size_t>(v.Grid().RowCount()), 20);
    // The search only marks rows. A height of 0 is what tells the export to hide one, just as a
    // width of 0 hides a column.
    for (int r : marks.hiddenRows) services.rowHeights[static_cast<std::size_t>(r)] = 0;
    ASSERT_TRUE(ExportToExcel(*MakeWorkbookFileExcel(), v.Grid(), path, "Svítidla$", services).ok());
    const std::string rows = XlrdSheet(path, "Svítidla");
    // The part before the column lines holds the cells: hidden rows keep their values.
    EXPECT_EQ(rows.substr(0, rows.find("col ")),
              "1:'Název': 1:'Příkon':\n"
              "1:'A': 2:10.0:0\n"
              "1:'B': 2:25.0:0\n"
              "1:'C': 2:30.0:0\n"
              "1:'D': 2:5.0:0\n"
              "1:'E': 2:40.0:0\n");
    // xlrd counts rows from 0 with the headings first, so its numbers equal the grid's. Rows that
    // are shown get no line at all.
    EXPECT_EQ(rows.substr(rows.find("row ")), "row 1 hidden\nrow 4 hidden\nrow 5 hidden\n");
    const auto after = korvel::xls::testing::SheetRecords(path);
    // Goes through the earlier records only, since the exported sheet has added its own.
    for (const auto& [key, bytes] : before) {
        EXPECT_TRUE(after.count(key) && after.at(key) == bytes) << key;
    }

    // The sheet now exists from the first export, so the second one asks before it replaces it.
    messages.answers = {orvia::MsgAnswer::Yes};
    services.rowHeights.assign(static_cast<std::size_t>(v.Grid().RowCount()), 20);
    ASSERT_TRUE(ExportToExcel(*MakeWorkbookFileExcel(), v.Grid(), path, "Svítidla$", services).ok());
    // No row line at all may remain: a hidden mark left over from the replaced sheet would show
    // here.
    EXPECT_EQ(XlrdSheet(path, "Svítidla").find("row "), std::string::npos);
}

}  // namespace
}  // namespace tabulo
