/*
 * Prints a grid over as many pages as its rows and columns need. The constructor settles column
 * widths and row heights in logical pixels of a 96 dpi screen. Layout converts the printer's page
 * into the same unit, applies the zoom and splits the table into bands of rows and columns. Print
 * then maps the logical page onto the paper and lets PrintPage draw one pair of bands per page.
 * Drawing reads the geometry, bands and paper size that Layout stored, so Layout has to come
 * first.
 */
#include "tableeditor/grid_printer.h"

#include <QDate>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QTime>
#include <algorithm>
#include <numeric>

#include "tableeditor/core/cell_format.h"
#include "tableeditor/core/cell_look.h"
#include "tableeditor/core/row_style.h"
#include "tableeditor/core/table_export.h"

namespace {

// The screen the logical page is measured in.
constexpr int kScreenDpi = 96;

// Red sits in the high byte: 0xFF8000 gives 255, 128, 0.
QColor Colour(int rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Rounded to the nearest pixel: 9 points give 9 * 96 / 72 = 12. The floor of 1 is there because Qt
// refuses a pixel size of 0.
int PixelsOfPoints(double points) { return std::max(1, static_cast<int>(points * kScreenDpi / 72.0 + 0.5)); }

}  // namespace

GridPrinter::GridPrinter(const tabulo::GridModel& grid, const tabulo::COptions& options, const QFont& font,
                         std::vector<int> columnWidths, std::string title)
    : grid_(grid), options_(options), font_(font), widths_(std::move(columnWidths)), title_(std::move(title)) {
    // Sizes in logical (screen) pixels: the mapping to the paper scales them.
    font_.setPixelSize(PixelsOfPoints(font.pointSizeF() > 0 ? font.pointSizeF() : 9));
    if (!options_.headerFooter.empty()) texts_ = tabulo::SplitHeaderFooter(options_.headerFooter[0]);
    if (widths_.empty() || options_.autoSizeTableWhilePrinting) FitToContents();
    // A heading is never cut: a shown column is at least as wide as its bold heading.
    QFont boldFont = font_;
    boldFont.setBold(true);
    const QFontMetrics boldMetrics(boldFont);
    for (int c = 0; c < grid_.ColumnCount() && static_cast<std::size_t>(c) < widths_.size(); ++c) {
        int& w = widths_[static_cast<std::size_t>(c)];
        // Width 0 marks a hidden column and must stay 0. The 10 extra pixels cover the inset of 4
        // on either side that PrintPage gives the text.
        if (w > 0) w = std::max(w, boldMetrics.horizontalAdvance(Q(grid_.Text(0, c))) + 10);
    }
    // Column 0 stays in the list at width 0, so the indices of the other columns do not shift;
    // PrintPage skips it.
    if (!options_.printRowNumbers && !widths_.empty()) widths_[0] = 0;
    const int rowHeight = QFontMetrics(font_).height() + 6;
    heights_.assign(static_cast<std::size_t>(grid_.RowCount()), rowHeight);
}

namespace {

// A cell as the grid shows it: numbers in the user's locale with their
// column's decimals, dates in one form; the headings as they are.
std::string PrintedText(const tabulo::GridModel& grid, int row, int column, const tabulo::COptions& options) {
    const auto info = grid.Descriptor(column);
    if (row == 0 || !info) return grid.Text(row, column);
    // Read from the environment once, at the first formatted cell, and kept for the life of the
    // process.
    static const tabulo::NumberLocale locale = tabulo::NumberLocale::FromEnvironment();
    return tabulo::FormatValueText(grid.Text(row, column), info->type, info->decimals,
                                   tabulo::CellFormatContext::FromPack(locale, options.decimals, options.moneyDecimals));
}

}  // namespace

// Measures each shown column over the whole grid, using the same PrintedText that PrintPage draws,
// so the widths match the formatted values and not the raw ones.
void GridPrinter::FitToContents() {
    const QFontMetrics metrics(font_);
    // The headings print bold: measured in the font they are printed in.
    QFont boldFont = font_;
    boldFont.setBold(true);
    const QFontMetrics boldMetrics(boldFont);
    const std::vector<int> shown = tabulo::DefaultColumnWidths(grid_);
    const std::vector<int> old = widths_;
    widths_.assign(static_cast<std::size_t>(grid_.ColumnCount()), 0);
    const tabulo::COptions& o = options_;
    for (int c = 0; c < grid_.ColumnCount(); ++c) {
        const auto i = static_cast<std::size_t>(c);
        // A column hidden in the widths passed in stays hidden. The default widths decide only for
        // columns that have no earlier width.
        const bool hidden = (i < old.size() && !old.empty()) ? old[i] == 0 : shown[i] == 0;
        if (hidden) continue;
        int w = 0;
        for (int r = 0; r < grid_.RowCount(); ++r) {
            const QString text = Q(PrintedText(grid_, r, c, o));
            w = std::max(w, (r == 0 ? boldMetrics : metrics).horizontalAdvance(text));
        }
        widths_[i] = w + 10;
    }
}

int GridPrinter::Layout(QPrinter& printer) {
    const QRect paper = printer.pageLayout().paintRectPixels(printer.resolution());
    paperWidth_ = paper.width();
    paperHeight_ = paper.height();
    const int dpi = printer.resolution();
    // 2400 printer pixels at 300 dpi become 2400 * 96 / 300 = 768 logical pixels.
    int logicalWidth = paperWidth_ * kScreenDpi / dpi;
    int logicalHeight = paperHeight_ * kScreenDpi / dpi;
    const int fixedWidth = widths_.empty() ? 0 : widths_[0];
    const int dataWidth = std::accumulate(widths_.begin() + (widths_.empty() ? 0 : 1), widths_.end(), 0);
    double zoom = options_.printZoom / 100.0;
    if (options_.printAutoZoom) {
        // If the fitted width is 1536 on a page of 768, the zoom is 0.5, and the division below
        // makes the logical page 1536 wide.
        zoom = static_cast<double>(logicalWidth) /
               tabulo::FitPageWidth(fixedWidth, dataWidth, options_.printAutoZoomPagesHoriz);
    }
    // The zoom is a divisor next, so zero or a negative value falls back to full size.
    if (zoom <= 0) zoom = 1;
    logicalWidth = static_cast<int>(logicalWidth / zoom);
    logicalHeight = static_cast<int>(logicalHeight / zoom);

    const QFontMetrics metrics(font_);
    geometry_.logicalWidth = logicalWidth;
    geometry_.logicalHeight = logicalHeight;
    geometry_.charHeight = metrics.height();
    geometry_.charWidth = std::max(1, metrics.averageCharWidth());
    geometry_.fixedRowHeight = heights_.empty() ? 0 : heights_[0];
    geometry_.fixedColumnsWidth = fixedWidth;
    geometry_.header = texts_.header != tabulo::kEmptyHeaderFooter;
    geometry_.footer = texts_.footer != tabulo::kEmptyHeaderFooter;
    // The heading row is left out, since it has its own place in the geometry; the bands therefore
    // count data rows from 0. The min keeps the start inside an empty vector.
    std::vector<int> rows(heights_.begin() + std::min<std::size_t>(1, heights_.size()), heights_.end());
    std::vector<bool> marks;
    for (int r = tabulo::GridModel::kFirstDataRow; r < grid_.RowCount(); ++r) {
        marks.push_back(tabulo::IsPageBreakStyle(tabulo::RowStyle(grid_, r)));
    }
    std::vector<int> columns(widths_.begin() + std::min<std::size_t>(1, widths_.size()), widths_.end());
    layout_ = tabulo::LayoutPages(geometry_, rows, marks, columns);
    return layout_.Pages();
}

void GridPrinter::Print(QPrinter& printer) {
    const int pages = Layout(printer);
    QPainter painter(&printer);
    for (int p = 1; p <= pages; ++p) {
        // The painter opens the first page itself, so a new one is asked for only from the second
        // on.
        if (p > 1) printer.newPage();
        painter.save();
        // Window and viewport scale all later drawing: a logical width of 1536 on 2400 paper
        // pixels enlarges each unit by 1.5625.
        painter.setWindow(0, 0, geometry_.logicalWidth, geometry_.logicalHeight);
        painter.setViewport(0, 0, paperWidth_, paperHeight_);
        painter.setFont(font_);
        PrintPage(painter, p);
        painter.restore();
    }
}

void GridPrinter::PrintHeaderFooter(QPainter& painter, const std::string& raw, int top, bool header, int page) {
    if (raw == tabulo::kEmptyHeaderFooter) return;
    tabulo::PlaceholderValues values;
    values.page = page;
    values.pages = layout_.Pages();
    values.title = tabulo::PrintTitle(title_);
    // The grid's own date form, whatever the process's locale.
    const QDate today = QDate::currentDate();
    // The difference of Julian days is the number of days since 1.1.1970, so 2.1.1970 gives 1.
    values.date = tabulo::FormatDateText(static_cast<long>(today.toJulianDay() - QDate(1970, 1, 1).toJulianDay()));
    values.time = QTime::currentTime().toString(QStringLiteral("H:mm")).toStdString();
    const std::vector<std::string> fields = tabulo::HeaderFooterFields(tabulo::ExpandHeaderFooterText(raw, values));
    const int height = tabulo::kHeaderLines * geometry_.charHeight;
    const QRect rect(0, top, geometry_.logicalWidth, height);
    QFont bold = font_;
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Q(fields[0]));
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, Q(fields[1]));
    painter.drawText(rect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, Q(fields[2]));
    // The rule lies on the side facing the table: below a header, above a footer.
    painter.drawLine(0, header ? rect.bottom() : rect.top(), geometry_.logicalWidth, header ? rect.bottom() : rect.top());
    painter.setFont(font_);
}

void GridPrinter::PrintPage(QPainter& painter, int page) {
    const int charH = geometry_.charHeight;
    PrintHeaderFooter(painter, texts_.header, 0, true, page);
    int y = geometry_.header ? (tabulo::kHeaderLines + tabulo::kGapLines) * charH : 0;
    // The page's row band and column band.
    const int rowBand = layout_.RowBandOf(page);
    const int columnBand = layout_.ColumnBandOf(page);
    // Bands count data rows from 0 and the grid counts from 1 after its headings. With bands
    // starting at 0 and 40, the first page band covers grid rows 1 to 40 and the second starts at
    // 41.
    const int firstRow = layout_.rowBands[static_cast<std::size_t>(rowBand)] + 1;
    const int endRow = static_cast<std::size_t>(rowBand + 1) < layout_.rowBands.size()
                           ? layout_.rowBands[static_cast<std::size_t>(rowBand + 1)] + 1
                           : grid_.RowCount();
    const int firstColumn = layout_.columnBands[static_cast<std::size_t>(columnBand)] + 1;
    const int endColumn = static_cast<std::size_t>(columnBand + 1) < layout_.columnBands.size()
                              ? layout_.columnBands[static_cast<std::size_t>(columnBand + 1)] + 1
                              : grid_.ColumnCount();
    // Row 0 and column 0 lead each page, so headings and row numbers repeat wherever the table is
    // split.
    std::vector<int> rows{0};
    for (int r = firstRow; r < endRow; ++r) rows.push_back(r);
    std::vector<int> columns{0};
    for (int c = firstColumn; c < endColumn; ++c) columns.push_back(c);

    const tabulo::GridLines lines = tabulo::GridLinesOf(options_);
    // Back from pixels to points, in whole numbers: 12 * 72 / 96 = 9.
    const tabulo::GridFontDesc fontDesc{font_.family().toStdString(), font_.pixelSize() * 72 / kScreenDpi};
    for (int r : rows) {
        const int h = heights_[static_cast<std::size_t>(r)];
        int x = 0;
        for (int c : columns) {
            const int w = widths_[static_cast<std::size_t>(c)];
            if (w == 0) continue;
            const tabulo::CellLook look = tabulo::LookOfCell(grid_, r, c, options_, fontDesc);
            const QRect cell(x, y, w, h);
            // Headings and row numbers keep their fill even when filling is switched off.
            if (options_.printFill || r == 0 || c == 0) painter.fillRect(cell, Colour(look.back));
            // A fresh copy for each cell, so one cell's style or size does not carry over to the
            // next.
            QFont f = font_;
            f.setBold(look.bold || r == 0);
            f.setItalic(look.italic);
            f.setUnderline(look.underline);
            if (look.points > 0) f.setPixelSize(PixelsOfPoints(look.points));
            painter.setFont(f);
            painter.setPen(Colour(look.text));
            painter.drawText(cell.adjusted(4, 0, -4, 0),
                             (look.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                             Q(PrintedText(grid_, r, c, options_)));
            painter.setPen(Colour(lines.colour));
            // Drawn after the fill and text so that neither hides them. Only the bottom and right
            // edges are needed, as the neighbours above and to the left supply the others.
            if (lines.horizontal) painter.drawLine(cell.bottomLeft(), cell.bottomRight());
            if (lines.vertical) painter.drawLine(cell.topRight(), cell.bottomRight());
            x += w;
        }
        y += h;
    }
    painter.setFont(font_);
    // Measured up from the page's bottom edge, so the footer keeps its place on a page with few
    // rows.
    const int footerTop = geometry_.logicalHeight - tabulo::kFooterLines * charH;
    PrintHeaderFooter(painter, texts_.footer, footerTop, false, page);
}
