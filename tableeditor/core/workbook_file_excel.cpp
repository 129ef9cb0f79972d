// The stand-in for Excel on Linux: the automation calls of the export are
// applied to a workbook file through the database layer, which patches the
// file: the workbook's other sheets keep every record and their places.
#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "dbaccess/cdata.h"
#include "tableeditor/core/cell_format.h"
#include "tableeditor/core/excel_export.h"
#include "tableeditor/core/number_text.h"
#include "tableeditor/core/table_document.h"

namespace tabulo {

namespace {

constexpr double kUnixEpochInWorkbookDays = 25569;  // 1.1.1970 as a workbook date
constexpr int kMaxWidth = 255 * 256;                 // Excel's widest column
constexpr int kWidthMargin = 2;                      // characters beside the longest text

std::size_t Characters(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char ch) { return (ch & 0xC0) != 0x80; }));
}

// The digits after the decimal separator of a number text.
int DecimalsOf(const std::string& text, const NumberLocale& locale) {
    const auto at = text.find_last_of(std::string(1, locale.decimalPoint) + ".,");
    if (at == std::string::npos) return 0;
    int n = 0;
    for (std::size_t i = at + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++n;
    return n;
}

// What Excel makes of typed text, column by column so that a code like
// "0012" among texts stays a text: dates where every data cell of the
// column is a date, numbers (with the decimals typed) where every one is a
// number in the user's form, text elsewhere; an empty cell stays empty.
struct ColumnKind {
    int type = kTypeText;
    int decimals = -1;
};

class WorkbookFileExcel : public ExcelApplication {
public:
    bool GetActiveObject() override { return false; }  // never running: every export starts its own
    bool Start() override { return true; }
    void PutSheetsInNewWorkbook(int) override {}
    void Quit() override {}

    // The workbook stays open, and locked against the suite's other
    // writers, from here to its one write at Save.
    void WorkbooksOpen(const std::string& path) override {
        book_ = std::make_unique<CData>();
        if (!book_->Open(path, TableDocument::kWorkbookType, 0, 0))
            throw ExcelError("cannot open " + path + ": " + book_->m_lastError.description);
        for (const auto& t : book_->m_saTables) sheets_.push_back(TableDocument::StripSheetSuffix(t));
        opened_ = true;
    }
    void WorkbooksAdd() override { sheets_.assign(1, "List1"); }

    void Save() override { Write(""); }
    void SaveAs(const std::string& path) override { Write(path); }
    void Close(int, const std::string&, int) override {
        if (book_) book_->Discard();  // an unsaved workbook leaves its file as it was
        book_.reset();
    }

    int SheetsCount() override { return static_cast<int>(sheets_.size()); }
    void SheetsItem(int index) override {
        if (index < 1 || index > SheetsCount()) throw ExcelError("no sheet " + std::to_string(index));
        current_ = index - 1;
    }
    void SheetsItemByName(const std::string& name) override {
        for (std::size_t i = 0; i < sheets_.size(); ++i) {
            if (sheets_[i] == name) {
                current_ = static_cast<int>(i);
                replaced_ = name;
                return;
            }
        }
        throw ExcelError("no sheet " + name);
    }
    void SheetsAdd() override {
        sheets_.push_back("List" + std::to_string(sheets_.size() + 1));
        current_ = static_cast<int>(sheets_.size()) - 1;
    }
    std::string GetName() override { return sheets_.at(static_cast<std::size_t>(current_)); }
    void PutName(const std::string& name) override {
        sheets_.at(static_cast<std::size_t>(current_)) = name;
        target_ = name;
    }
    void CellsClear() override {
        cells_.clear();
        hiddenRows_.clear();
        target_ = sheets_.at(static_cast<std::size_t>(current_));
    }
    void RangeItem(int row, int column) override {
        row_ = row;
        column_ = column;
    }
    void PutValue(const std::string& value) override { cells_[{row_, column_}] = value; }
    // Fonts, colours, borders and alignment are not kept by the file layer.
    void FontBold(bool) override {}
    void FontItalic(bool) override {}
    void FontUnderline(int) override {}
    void FontSize(int) override {}
    void FontName(const std::string&) override {}
    void FontColor(int) override {}
    void InteriorColor(int) override {}
    void BordersColor(int) override {}
    void BorderLineStyle(int, int) override {}
    void PutHorizontalAlignment(int) override {}
    // Each column as wide as its longest text.
    void AutoFitColumns() override {
        widths_.assign(static_cast<std::size_t>(Columns()), -1);
        for (int c = 1; c <= Columns(); ++c) {
            std::size_t longest = 0;
            for (int r = 1; r <= Rows(); ++r) longest = std::max(longest, Characters(At(r, c)));
            widths_[static_cast<std::size_t>(c - 1)] = std::min(kMaxWidth, static_cast<int>(longest + kWidthMargin) * 256);
        }
    }
    void AutoFitRows() override {}
    void HideColumn(int column) override {
        if (column < 1) return;
        if (widths_.size() < static_cast<std::size_t>(column)) widths_.resize(static_cast<std::size_t>(column), -1);
        widths_[static_cast<std::size_t>(column - 1)] = 0;
    }
    // A hidden row of data stays hidden; the row of column names is always
    // shown (the grid never hides its header).
    void HideRow(int row) override {
        if (row >= 2) hiddenRows_.insert(row);
    }

private:
    int Rows() const {
        int n = 0;
        for (const auto& [key, value] : cells_) n = std::max(n, key.first);
        return n;
    }
    int Columns() const {
        int n = 0;
        for (const auto& [key, value] : cells_) n = std::max(n, key.second);
        return n;
    }
    std::string At(int r, int c) const {
        const auto it = cells_.find({r, c});
        return it == cells_.end() ? std::string() : it->second;
    }

    ColumnKind KindOf(int c, const NumberLocale& locale) const {
        bool numbers = true, dates = true, any = false;
        int decimals = 0;
        std::size_t longest = 0;
        for (int r = 2; r <= Rows(); ++r) {
            const std::string t = At(r, c);
            longest = std::max(longest, Characters(t));
            if (t.empty()) continue;
            any = true;
            long day = 0;
            dates = dates && ParseDateText(t, day);
            numbers = numbers && ParseNumberText(t, locale).has_value();
            if (numbers) decimals = std::max(decimals, DecimalsOf(t, locale));
        }
        if (any && dates) return {kTypeDate, -1};
        if (any && numbers) return {kTypeDouble, decimals};
        return {longest > 255 ? kTypeMemo : kTypeText, -1};
    }
    static korvel::DbValue ValueOf(const std::string& t, const ColumnKind& kind, const NumberLocale& locale) {
        if (t.empty()) return korvel::DbValue::Null();
        long day = 0;
        if (kind.type == kTypeDate && ParseDateText(t, day))
            return korvel::DbValue::Date(static_cast<double>(day) + kUnixEpochInWorkbookDays);
        if (kind.type == kTypeDouble) return korvel::DbValue::Real(ParseNumberText(t, locale).value_or(0));
        return korvel::DbValue::Text(t);
    }

    // The sheet into the workbook opened (path empty) or into a new one.
    void Write(const std::string& path) {
        if (target_.empty()) throw ExcelError("no sheet to write");
        const NumberLocale locale = NumberLocale::FromEnvironment();
        std::unique_ptr<CData> data = std::move(book_);
        if (!data) {
            if (opened_) throw ExcelError("the workbook is closed");
            data = std::make_unique<CData>();
            if (!data->Create(path, TableDocument::kWorkbookType)) throw ExcelError("cannot create " + path);
        }
        std::vector<ColumnKind> kinds;
        std::vector<korvel::DbColumnLook> looks;
        for (int c = 1; c <= Columns(); ++c) {
            kinds.push_back(KindOf(c, locale));
            const ColumnKind& k = kinds.back();
            data->AddColBeforeCreateTable(At(1, c), k.type, k.type == kTypeText ? 255 : 0, -1);
            const auto i = static_cast<std::size_t>(c - 1);
            looks.push_back({i < widths_.size() ? widths_[i] : -1, k.decimals});
        }
        const bool replace = !replaced_.empty() && replaced_ == target_;
        if (!(replace ? data->ReplaceTable(target_) : data->CreateTable(target_))) Fail(*data, "cannot write the sheet " + target_);
        if (!data->SetColumnLooks(looks)) Fail(*data, "cannot set the columns of " + target_);
        std::vector<std::size_t> hidden;
        for (int r : hiddenRows_) {
            if (r <= Rows()) hidden.push_back(static_cast<std::size_t>(r - 2));
        }
        if (!data->SetHiddenRows(hidden)) Fail(*data, "cannot hide rows of " + target_);
        for (int r = 2; r <= Rows(); ++r) {
            if (!data->AddRow()) Fail(*data, "cannot add a row");
            for (int c = 1; c <= Columns(); ++c) {
                const auto i = static_cast<std::size_t>(c - 1);
                if (!data->SetValue(c - 1, ValueOf(At(r, c), kinds[i], locale), r - 2)) Fail(*data, "cannot write a cell");
            }
        }
        data->CloseTable();
        if (!data->Close()) Fail(*data, "cannot write the workbook");
    }

    [[noreturn]] static void Fail(CData& data, const std::string& why) {
        const std::string reason = data.m_lastError.description.empty() ? why : why + ": " + data.m_lastError.description;
        data.Discard();
        throw ExcelError(reason);
    }

    std::unique_ptr<CData> book_;  // the workbook opened, until its write or close
    bool opened_ = false;
    std::vector<std::string> sheets_;
    std::map<std::pair<int, int>, std::string> cells_;
    std::vector<int> widths_;  // per column, 1/256 of a character; 0 hidden, -1 the default
    std::set<int> hiddenRows_;  // 1-based, as Excel numbers rows
    std::string target_;
    std::string replaced_;
    int current_ = 0;
    int row_ = 1;
    int column_ = 1;
};

}  // namespace

std::unique_ptr<ExcelApplication> MakeWorkbookFileExcel() { return std::make_unique<WorkbookFileExcel>(); }

}  // namespace tabulo
