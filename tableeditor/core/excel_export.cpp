/*
 * Writes a grid into one sheet of a new or existing workbook by driving an Excel application
 * object. The sheet name is settled with the user first, then the cells are filled one by one,
 * sizes fitted, hidden rows and columns applied and the workbook saved. The application keeps a
 * current workbook, sheet and range, so each call acts on what an earlier one selected and the
 * order of calls matters. A small session object remembers what has to be closed or quit, and
 * success, cancel and failure all end through it.
 */
#include "tableeditor/core/excel_export.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/table_document.h"
#include "tableeditor/core/table_export.h"

namespace tabulo {

namespace {

constexpr int kMsgCannotStart = 1183;
constexpr int kMsgSheetExists = 1184;
constexpr int kMsgProgress = 1182;
constexpr int kMsgBadSheetName = 1962;
constexpr int kMsgExportFailed = 1963;

std::string Lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Counts UTF-8 characters, not bytes: Excel's limit is 31 characters.
std::size_t Characters(const std::string& s) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are left out, so "Ü" with its two bytes
    // counts as one.
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char ch) { return (ch & 0xC0) != 0x80; }));
}

// Holds references only; the application and the services must outlive it. `attached` means that
// Excel was already running and is not ours to quit, `open` that a workbook needs closing.
struct Session {
    ExcelApplication& excel;
    const ExcelExportServices& services;
    bool attached = false;
    bool open = false;

    void CloseAndQuit() {
        if (open) {
            // Cleared before the call: if Close throws, the next attempt skips it and goes on to
            // Quit.
            open = false;
            // The 0 discards changes, so anything to be kept must have been saved before.
            excel.Close(0, "", 0);
        }
        if (!attached) {
            attached = true;  // quit once
            excel.Quit();
        }
    }
    std::string Ask(const std::string& name) const {
        // Without a callback nobody can be asked, which counts as a cancel.
        return services.askTableName ? services.askTableName(name) : std::string();
    }
    // A valid name, asked again while it is not; empty on cancel.
    std::string Valid(std::string name) const {
        while (!name.empty() && !ValidSheetName(name)) {
            if (services.messages) {
                services.messages->ShowMessage(Text(kMsgBadSheetName, {name}), orvia::MsgIcon::Warning,
                                               orvia::MsgButtons::Ok);
            }
            name = Ask(name);
        }
        return name;
    }
};

// Returns the workbook's own spelling, so "lamps" finds "Lamps"; empty when there is no match.
std::string Matching(const std::string& name, const std::vector<std::string>& names) {
    for (const auto& n : names) {
        if (Lower(n) == Lower(name)) return n;
    }
    return {};
}

void PutCell(ExcelApplication& excel, const GridModel& grid, int r, int c, const ExcelExportServices& s,
             const GridLines& lines) {
    // Selects the cell that all the calls below act on, so it must come first. Grid row 0 becomes
    // Excel row 1, and the first data column becomes column 1.
    excel.RangeItem(r + 1, c - GridModel::kFirstDataColumn + 1);
    excel.PutValue(ShownText(grid, r, c, *s.options));
    const CellLook look = LookOfCell(grid, r, c, *s.options, s.font);
    // Font settings are sent just for cells with a style of their own; colours and borders are
    // sent for each cell.
    if (look.ownStyle) {
        excel.FontBold(look.bold);
        excel.FontItalic(look.italic);
        excel.FontUnderline(look.underline ? kXlUnderlineSingle : kXlUnderlineNone);
        excel.FontSize(look.points);
        excel.FontName(look.face);
    }
    excel.FontColor(ExcelColour(look.text));
    excel.InteriorColor(ExcelColour(look.back));
    excel.BordersColor(ExcelColour(lines.colour));
    const int vertical = lines.vertical ? kXlContinuous : kXlLineStyleNone;
    const int horizontal = lines.horizontal ? kXlContinuous : kXlLineStyleNone;
    excel.BorderLineStyle(kXlEdgeLeft, vertical);
    excel.BorderLineStyle(kXlEdgeRight, vertical);
    excel.BorderLineStyle(kXlEdgeTop, horizontal);
    excel.BorderLineStyle(kXlEdgeBottom, horizontal);
    const int align = look.rightAligned ? kXlRight : kXlLeft;
    excel.PutHorizontalAlignment(align);
    excel.PutHorizontalAlignment(align);
}

}  // namespace

// Swaps the red and blue bytes: 0x112233 becomes 0x332211.
int ExcelColour(int rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }

bool ValidSheetName(const std::string& name) {
    return !name.empty() && Characters(name) <= 31 && name.find_first_of("[]:*?/\\") == std::string::npos;
}

bool SheetNameTaken(const std::string& name, const std::vector<std::string>& names) {
    return !Matching(name, names).empty();
}

orvia::Status ExportToExcel(ExcelApplication& excel, const GridModel& grid, const std::string& path,
                            const std::string& tableName, const ExcelExportServices& services) {
    const COptions defaults;
    ExcelExportServices s = services;
    // PutCell dereferences the options, so the local copy of the services gets defaults that live
    // as long as this call.
    if (!s.options) s.options = &defaults;
    auto wait = [&](bool on) {
        if (s.waitCursor) s.waitCursor(on);
    };
    auto progress = [&](int position, int range, const std::string& text) {
        if (s.progress) s.progress(position, range, text);
    };
    wait(true);
    Session session{excel, s};
    session.attached = excel.GetActiveObject();
    if (!session.attached && !excel.Start()) {
        wait(false);
        return orvia::Status::Error(kMsgCannotStart, Text(kMsgCannotStart));
    }
    bool progressShown = false;
    try {
        // A new workbook then has a single sheet, which is renamed below, and no empty ones are
        // left over.
        excel.PutSheetsInNewWorkbook(1);
        std::error_code ec;
        const bool exists = std::filesystem::exists(path, ec);
        if (exists) {
            excel.WorkbooksOpen(path);
        } else {
            excel.WorkbooksAdd();
        }
        // Set once a workbook is really there; a failed open leaves nothing to close.
        session.open = true;
        std::string name = TableDocument::StripSheetSuffix(tableName);
        if (name.empty()) name = session.Ask(name);
        name = session.Valid(name);
        bool replace = false;
        if (exists && !name.empty()) {
            std::vector<std::string> names;
            std::string list;
            const int count = excel.SheetsCount();
            for (int i = 1; i <= count; ++i) {
                excel.SheetsItem(i);
                names.push_back(excel.GetName());
                list += "\"" + names.back() + "\" ";
            }
            // A name given after No is checked against the sheets again. Cancel, or having no
            // message host, empties the name and ends the loop.
            while (!name.empty() && SheetNameTaken(name, names)) {
                const orvia::MsgAnswer answer =
                    s.messages ? s.messages->ShowMessage(Text(kMsgSheetExists, {name, path, list}), orvia::MsgIcon::Question,
                                                         orvia::MsgButtons::YesNoCancel)
                               : orvia::MsgAnswer::Cancel;
                if (answer == orvia::MsgAnswer::Yes) {
                    // Selected by its existing spelling. The sheet is not renamed later, so it
                    // keeps that spelling.
                    excel.SheetsItemByName(Matching(name, names));
                    replace = true;
                    break;
                }
                name = answer == orvia::MsgAnswer::No ? session.Valid(session.Ask(name)) : std::string();
            }
        }
        if (name.empty()) {  // cancelled: the workbook as it was
            session.CloseAndQuit();
            wait(false);
            return orvia::Status::Error(0);
        }
        if (!exists) {
            excel.SheetsItem(1);
            excel.PutName(name);
        } else if (!replace) {
            excel.SheetsAdd();
            excel.PutName(name);
        }
        // Old cells beyond the size of the new grid would otherwise remain.
        if (replace) excel.CellsClear();

        const GridLines lines = GridLinesOf(*s.options);
        // Position 0 with a range starts the display, a range of -1 only moves it, and position -1
        // ends it.
        progress(0, grid.RowCount(), Text(kMsgProgress, {name, path}));
        progressShown = true;
        for (int r = 0; r < grid.RowCount(); ++r) {
            for (int c = GridModel::kFirstDataColumn; c < grid.ColumnCount(); ++c) PutCell(excel, grid, r, c, s, lines);
            progress(r + 1, -1, "");
        }
        // Fitting needs the finished texts, and hiding comes afterwards so that it has the last
        // word on the sizes.
        excel.AutoFitColumns();
        excel.AutoFitRows();
        for (int c = GridModel::kFirstDataColumn; c < grid.ColumnCount(); ++c) {
            // The widths are indexed by grid column, while Excel counts from the first data
            // column. Columns beyond the end of the list stay visible.
            if (static_cast<std::size_t>(c) < s.columnWidths.size() && s.columnWidths[static_cast<std::size_t>(c)] == 0) {
                excel.HideColumn(c - GridModel::kFirstDataColumn + 1);
            }
        }
        for (int r = 0; r < grid.RowCount() && static_cast<std::size_t>(r) < s.rowHeights.size(); ++r) {
            if (s.rowHeights[static_cast<std::size_t>(r)] == 0) excel.HideRow(r + 1);
        }
        if (exists) {
            excel.Save();
        } else {
            excel.SaveAs(path);
        }
        session.CloseAndQuit();
        progress(-1, -1, "");
        wait(false);
        return {};
    } catch (const std::exception& e) {
        // Whatever failed: nothing saved, Excel left as we found it.
        // Close and quit are tried apart: a failing close still quits.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // The first attempt may fail in Close; the second then finds `open` cleared and still
            // quits Excel.
            try {
                session.CloseAndQuit();
                break;
            } catch (const std::exception&) {
            }
        }
        if (progressShown) progress(-1, -1, "");
        wait(false);
        return orvia::Status::Error(kMsgExportFailed, Text(kMsgExportFailed, {path, e.what()}));
    }
}

}  // namespace tabulo
