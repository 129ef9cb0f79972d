#pragma once
// The export of a table view into a sheet of an Excel workbook, driven
// through the automation members Excel offers (in the order the export
// uses them). Linux has no Excel: `WorkbookFileExcel` stands in for it
// and writes the sheet into the workbook file itself; tests record the
// calls with a fake. Every automation call may throw `ExcelError`.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/status.h"
#include "tableeditor/core/cell_look.h"
#include "tableeditor/core/grid_model.h"
#include "tableeditor/core/options.h"

namespace tabulo {

// Excel's constants, as its object model numbers them.
enum ExcelConstant : int {
    kXlRight = -4152,
    kXlCenter = -4108,
    kXlLeft = -4131,
    kXlContinuous = 1,
    kXlLineStyleNone = -4142,
    kXlUnderlineSingle = 2,
    kXlUnderlineNone = -4142,
    kXlEdgeLeft = 7,
    kXlEdgeTop = 8,
    kXlEdgeBottom = 9,
    kXlEdgeRight = 10,
};

class ExcelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One Excel application with its current workbook, sheet and cell range.
class ExcelApplication {
public:
    virtual ~ExcelApplication() = default;

    // "Excel.Application": attach to a running one (true), else start one
    // (Start false: Excel cannot be had).
    virtual bool GetActiveObject() = 0;
    virtual bool Start() = 0;
    // Application
    virtual void PutSheetsInNewWorkbook(int count) = 0;
    virtual void Quit() = 0;
    // Workbooks
    virtual void WorkbooksOpen(const std::string& path) = 0;
    virtual void WorkbooksAdd() = 0;
    // Workbook
    virtual void Save() = 0;
    virtual void SaveAs(const std::string& path) = 0;
    virtual void Close(int saveChanges, const std::string& fileName, int route) = 0;
    // Sheets: the item chosen becomes the current sheet.
    virtual int SheetsCount() = 0;
    virtual void SheetsItem(int index) = 0;
    virtual void SheetsItemByName(const std::string& name) = 0;
    virtual void SheetsAdd() = 0;
    // Sheet
    virtual std::string GetName() = 0;
    virtual void PutName(const std::string& name) = 0;
    virtual void CellsClear() = 0;
    // Range: Item makes the cell (1-based) the current range.
    virtual void RangeItem(int row, int column) = 0;
    virtual void PutValue(const std::string& value) = 0;
    virtual void FontBold(bool on) = 0;
    virtual void FontItalic(bool on) = 0;
    virtual void FontUnderline(int style) = 0;
    virtual void FontSize(int points) = 0;
    virtual void FontName(const std::string& face) = 0;
    virtual void FontColor(int bgr) = 0;
    virtual void InteriorColor(int bgr) = 0;
    virtual void BordersColor(int bgr) = 0;
    virtual void BorderLineStyle(int edge, int style) = 0;
    virtual void PutHorizontalAlignment(int alignment) = 0;
    virtual void AutoFitColumns() = 0;
    virtual void AutoFitRows() = 0;
    virtual void HideColumn(int column) = 0;
    virtual void HideRow(int row) = 0;
};

// Excel's colour: 0xBBGGRR.
int ExcelColour(int rgb);

// A sheet name Excel accepts: 1 to 31 characters, none of []:*?/\ .
bool ValidSheetName(const std::string& name);
// Whether `name` equals one of `names`, letter case aside (as Excel compares).
bool SheetNameTaken(const std::string& name, const std::vector<std::string>& names);

struct ExcelExportServices {
    const COptions* options = nullptr;
    GridFontDesc font;
    std::vector<int> columnWidths;  // per grid column; 0 hides it
    std::vector<int> rowHeights;    // per grid row; 0 hides it (may be empty)
    orvia::MessageHost* messages = nullptr;
    // The rename-table command: a new name, or empty on cancel.
    std::function<std::string(const std::string&)> askTableName;
    std::function<void(int, int, const std::string&)> progress;
    std::function<void(bool)> waitCursor;
};

// The export; every failure is caught: the workbook closed without saving,
// Excel quit when this export started it, progress and wait cursor ended,
// and the error returned (the caller shows it). Cancel gives Error(0).
orvia::Status ExportToExcel(ExcelApplication& excel, const GridModel& grid, const std::string& path,
                            const std::string& tableName, const ExcelExportServices& services);

// The Linux stand-in: writes the sheet into the workbook file through the
// database layer, which patches the file (the other sheets keep their
// records and places; a replaced sheet keeps its place, a new one goes
// last) in one write under the workbook's lock. Cells store what Excel
// makes of typed text, column by column: dates where every data cell is a
// date (date cells), numbers where every one is a number (with the most
// decimals typed as the column's format), text elsewhere; an empty cell
// stays empty. AutoFit makes each column as wide as its longest text and a
// hidden column stays hidden, and so does a hidden row of data (the row of
// column names is always shown). Fonts, colours and borders are not kept
// by the file layer.
std::unique_ptr<ExcelApplication> MakeWorkbookFileExcel();

}  // namespace tabulo
