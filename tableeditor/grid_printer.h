#pragma once
// Prints a table view's grid: the pages laid out by the core, drawn with a
// window/viewport mapping from the screen-sized logical page to the paper,
// the header row on every page, row numbers when wanted, cell colours
// when wanted, grid lines, and the header and footer of the template.
#include <QFont>
#include <string>
#include <vector>

#include "tableeditor/core/grid_model.h"
#include "tableeditor/core/options.h"
#include "tableeditor/core/print_layout.h"

class QPainter;
class QPrinter;

class GridPrinter {
public:
    // `columnWidths` per grid column in screen pixels (0 hides a column);
    // empty: fitted to the contents.
    GridPrinter(const tabulo::GridModel& grid, const tabulo::COptions& options, const QFont& font,
                std::vector<int> columnWidths, std::string title);

    // Lays the pages out for this printer and returns their number.
    int Layout(QPrinter& printer);
    // Prints every page (Layout first).
    void Print(QPrinter& printer);

private:
    void FitToContents();
    void PrintPage(QPainter& painter, int page);
    void PrintHeaderFooter(QPainter& painter, const std::string& text, int top, bool header, int page);

    const tabulo::GridModel& grid_;
    const tabulo::COptions& options_;
    QFont font_;
    std::vector<int> widths_;      // per grid column
    std::vector<int> heights_;     // per grid row
    std::string title_;
    tabulo::HeaderFooterTexts texts_;
    tabulo::PageGeometry geometry_;
    tabulo::PageLayout layout_;
    int paperWidth_ = 0;
    int paperHeight_ = 0;
};
