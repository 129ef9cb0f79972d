#pragma once
// The table view's exchange and output commands on the window side:
// clipboard and drag and drop (plain text plus the grid info MIME type),
// fill and paste with options, row styles, column sums, exports, printing and
// the options sheet, and the grid's context menu (menu 1057). The rules
// are the core's; this class asks and shows.
#include <QObject>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tableeditor/core/clipboard_exchange.h"
#include "tableeditor/core/tabulo_app.h"

class QFont;
class QMimeData;
class QPrinter;
class QTableView;
class QWidget;

namespace tabulo {
class TableDocument;
class TableView;
}  // namespace tabulo

// The MIME type of the grid info beside "text/plain".
inline constexpr const char* kGridInfoMime = "application/x-tabulo-grid-info";

struct TableWindow {
    tabulo::TableDocument* doc = nullptr;
    tabulo::TableView* view = nullptr;
    QTableView* table = nullptr;
};

class TableExchange : public QObject {
    Q_OBJECT
public:
    // `refresh` redraws a table after its grid changed.
    TableExchange(QWidget* window, tabulo::TabuloApp& app, std::function<void(const TableWindow&)> refresh);

    // Runs one of the commands; false when the id is none of them.
    bool Run(int id, const TableWindow& w);
    // Drag and drop, the context menu and the hidden style column for a new
    // table window; `run` runs a menu command on it, `enabled` says whether
    // the context menu offers it.
    void Attach(const TableWindow& w, std::function<void(int)> run, std::function<bool(int)> enabled);
    // Hides the style column (unless hidden columns are shown).
    void ShowColumns(const TableWindow& w);
    // The options sheet on `page` (0 general, 1 print); after OK every open
    // table rounds its numbers anew when the decimals changed (one undo
    // group each) and shows the new colours, font, sizes and wrap widths.
    void Options(int page, const std::vector<TableWindow>& windows);
    // The current cell range (grid rows and columns).
    static tabulo::CellRange Selection(const TableWindow& w);
    // Whether a command of the exchange can do anything on the window now
    // (nullopt: not one of its commands, or always enabled).
    std::optional<bool> Enabled(int id, const TableWindow& w) const;
    // Column widths per grid column (0: hidden).
    static std::vector<int> Widths(const TableWindow& w);
    // Row heights per grid row, the header row first (0: hidden, as the
    // search's "show only found rows" hides them).
    static std::vector<int> Heights(const TableWindow& w);
    // The drag's MIME data for a block.
    QMimeData* MimeFor(const TableWindow& w, tabulo::CellRange range);
    // Prints the table into a PDF file; the number of pages.
    int PrintPdf(const TableWindow& w, const std::string& path);
    // Whether the last MimeFor took whole rows.
    bool LastWholeRows() const { return lastWholeRows_; }
    // Pastes MIME data at a cell as one undo group (a drop when `drop`).
    void PasteMime(const TableWindow& w, const QMimeData* mime, int row, int column, tabulo::GridInfo info, bool drop);
    // The paste options of a paste with options and of a Shift drop; false on cancel.
    bool AskPasteOptions(const QMimeData* mime, tabulo::GridInfo& info);

private:
    bool Editable(const TableWindow& w) const;
    void Select(const TableWindow& w, const tabulo::CellRange& range);
    void Copy(const TableWindow& w, bool cut);
    void Fill(const TableWindow& w);
    void Sums(const TableWindow& w);
    void RowStyleCommand(int id, const TableWindow& w);
    void Export(const TableWindow& w);
    void ExportText(const TableWindow& w, const std::string& path);
    void ExportExcel(const TableWindow& w, const std::string& path);
    void Print(const TableWindow& w, bool preview);
    QFont PrintFont(const TableWindow& w) const;
    void SetUpPrinter(QPrinter& printer) const;
    tabulo::PasteContext Context() const;
    void Show(const orvia::Status& status);

    QWidget* window_;
    tabulo::TabuloApp& app_;
    std::function<void(const TableWindow&)> refresh_;
    std::string copiedStyle_;
    std::map<QTableView*, bool> hiddenShown_;
    bool lastWholeRows_ = false;
};
