// The stand-in for Excel on Linux: the automation calls of the export are
// applied to a workbook file through the database layer.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "dbaccess/cdata.h"
#include "platform/format.h"
#include "tableeditor/core/excel_export.h"
#include "tableeditor/core/number_text.h"
#include "tableeditor/core/table_document.h"

namespace tabulo {

namespace {

namespace fs = std::filesystem;

class WorkbookFileExcel : public ExcelApplication {
public:
    bool GetActiveObject() override { return false; }  // never running: every export starts its own
    bool Start() override { return true; }
    void PutSheetsInNewWorkbook(int) override {}
    void Quit() override {}

    void WorkbooksOpen(const std::string& path) override {
        CData data;
        if (!data.Open(path, TableDocument::kWorkbookType, 0, 1)) throw ExcelError("cannot open " + path);
        for (const auto& t : data.m_saTables) sheets_.push_back(TableDocument::StripSheetSuffix(t));
        data.Close();
        source_ = path;
    }
    void WorkbooksAdd() override { sheets_.assign(1, "List1"); }

    void Save() override { Write(source_); }
    void SaveAs(const std::string& path) override { Write(path); }
    void Close(int, const std::string&, int) override {}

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
        target_ = sheets_.at(static_cast<std::size_t>(current_));
    }
    void RangeItem(int row, int column) override {
        row_ = row;
        column_ = column;
    }
    void PutValue(const std::string& value) override { cells_[{row_, column_}] = value; }
    // The file layer keeps values only.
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
    void AutoFitColumns() override {}
    void AutoFitRows() override {}
    void HideColumn(int) override {}
    void HideRow(int) override {}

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
    // What Excel makes of typed text: numbers where every data cell of the
    // column is one (in the user's number form), text elsewhere.
    bool NumericColumn(int c, const NumberLocale& locale) const {
        bool any = false;
        for (int r = 2; r <= Rows(); ++r) {
            const std::string t = At(r, c);
            if (t.empty()) continue;
            if (!ParseNumberText(t, locale)) return false;
            any = true;
        }
        return any;
    }

    void Write(const std::string& path) {
        if (target_.empty()) throw ExcelError("no sheet to write");
        const NumberLocale locale = NumberLocale::FromEnvironment();
        const std::string temp = path + ".export~";
        CData data;
        bool ok = false;
        if (!source_.empty()) {
            if (!data.Open(source_, TableDocument::kWorkbookType, 0, 0)) throw ExcelError("cannot open " + source_);
            const int skip = replaced_.empty() ? -1 : data.GetTableIndex(TableDocument::AddSheetSuffix(replaced_));
            ok = data.Copy(temp, skip) != 0;
            data.Close();
            ok = ok && data.Open(temp, TableDocument::kWorkbookType, 0, 0);
        } else {
            ok = data.Create(temp, TableDocument::kWorkbookType) != 0;
        }
        if (!ok) Fail(data, temp, "cannot write " + temp);
        std::vector<bool> numeric;
        for (int c = 1; c <= Columns(); ++c) {
            numeric.push_back(NumericColumn(c, locale));
            std::size_t longest = 0;
            for (int r = 2; r <= Rows(); ++r) longest = std::max(longest, At(r, c).size());
            const int type = numeric.back() ? kTypeDouble : (longest > 255 ? kTypeMemo : kTypeText);
            data.AddColBeforeCreateTable(At(1, c), type, type == kTypeText ? 255 : 0, kDefaultDecimals);
        }
        if (!data.CreateTable(target_)) Fail(data, temp, "cannot create sheet " + target_);
        for (int r = 2; r <= Rows(); ++r) {
            if (!data.AddRow()) Fail(data, temp, "cannot add a row");
            for (int c = 1; c <= Columns(); ++c) {
                const std::string t = At(r, c);
                int written = 0;
                if (numeric[static_cast<std::size_t>(c - 1)] && !t.empty()) {
                    const double value = ParseNumberText(t, locale).value_or(0);  // the column holds numbers only
                    written = data.SetValue(c - 1, korvel::DbValue::Real(value), r - 2);
                } else {
                    written = data.SetValue(c - 1, korvel::DbValue::Text(t), r - 2);
                }
                if (!written) Fail(data, temp, "cannot write a cell");
            }
        }
        data.CloseTable();
        if (!data.Close()) Fail(data, temp, "cannot write " + temp);
        std::error_code ec;
        fs::rename(temp, path, ec);
        if (ec) Fail(data, temp, ec.message());
    }

    [[noreturn]] static void Fail(CData& data, const std::string& temp, const std::string& why) {
        data.Close();
        std::error_code ec;
        fs::remove(temp, ec);
        throw ExcelError(why);
    }

    std::vector<std::string> sheets_;
    std::map<std::pair<int, int>, std::string> cells_;
    std::string source_;
    std::string target_;
    std::string replaced_;
    int current_ = 0;
    int row_ = 1;
    int column_ = 1;
};

}  // namespace

std::unique_ptr<ExcelApplication> MakeWorkbookFileExcel() { return std::make_unique<WorkbookFileExcel>(); }

}  // namespace tabulo
