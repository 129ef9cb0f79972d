/*
 * Lays out the report with one cursor, y, that falls as blocks are written. BeginPass comes first,
 * since it measures the line height H and resets the page counter; NewPage then advances the
 * counter and settles through UpdateOutput whether that page is drawn. The text writers measure
 * even with output off and leave the height in last, so layout can go on without drawing. Row,
 * Rule and Frame build tables on these writers.
 */
#include "report/core/report_context.h"

#include <algorithm>
#include <cmath>

#include "platform/format.h"
#include "platform/string_table.h"
#include "report/core/report_ids.h"
#include "report/core/report_pictures.h"
#include "view/core/pens.h"

namespace orvia::report {

// A room left out of a non-empty order is not in the result, and one named twice is in it twice.
std::vector<int> ReportRoomOrder(const document::COrviaDoc& doc, const ReportServices& services) {
    const int n = static_cast<int>(doc.Rooms().size());
    std::vector<int> order;
    if (services.roomOrder.empty()) {
        for (int i = 0; i < n; ++i) order.push_back(i);
        return order;
    }
    // A tree that lags behind the rooms never names a room that is gone.
    for (int i : services.roomOrder)
        if (i >= 0 && i < n) order.push_back(i);
    return order;
}

ReportContext::ReportContext(view::Canvas& c, document::COrviaDoc& d, const ReportServices& s, ReportContents& list,
                             const ReportFonts& f, int width, int height)
    : canvas(c), doc(d), services(s), contents(list), fonts(f) {
    const auto& h = doc.Header();
    g = ComputePageGeometry(width, height, {h.LeftMargin, h.TopMargin, h.RightMargin, h.BottomMargin});
}

std::string ReportContext::Str(int id) { return LoadString(id); }

// Rounds to hundredths of a millimetre before dropping the last digit: 42.96 gives 430 and so 43,
// where a plain cast would give 42.
int ReportContext::Tenths(double height) { return static_cast<int>(std::lround(height * 10)) / 10; }

void ReportContext::BeginPass(int page, bool countOnly) {
    requestedPage = page;
    counting = countOnly;
    counter = 0;
    SetFont(fonts.normal);
    canvas.SetBrush(view::Brush::None());
    SelectOutlinePen();
    canvas.SetTextColour(view::Rgb(0, 0, 0));
    // Measured only after the normal font is set. An extent of 42.4 gives H = 424, and Line() then
    // gives 42.
    H = static_cast<int>(std::lround(canvas.TextExtent("Ájg12345").y * 10));
    y = g.y0;
    last = Line();
}

void ReportContext::SelectOutlinePen() {
    // Default view settings keep the pen independent of the room being printed.
    canvas.SetPen(view::PrintPenRoles(doc.Header().PrintColor == 1, model::CViewSettings())[view::PenRole::Normal]);
}

void ReportContext::NewPage(int top) {
    SelectOutlinePen();
    ++counter;
    UpdateOutput();
    y = top;
}

int ReportContext::PageTextHeight() {
    SetFont(fonts.normal);
    return Height(Format(Str(ids::kPage).c_str(), requestedPage));
}

void ReportContext::NewPageBelowHeader() {
    const int h = PageTextHeight();
    // y falls down the page, so min picks the lower start. With y0 = -100 and h = 40 the text
    // lines give -220; a header ending at -200 gives -240 and wins.
    NewPage(std::min(g.y0 - 3 * h, HeaderBottom() - h));
    last = h;
}

std::string ReportContext::LogoPath() const {
    if (services.programFolder.empty()) return {};
    return services.programFolder + "/Orvia.jpg";
}

int ReportContext::HeaderBottom() {
    const auto& h = doc.Header();
    if (h.PrintHeadpage == 0) return g.y0;
    SetFont(fonts.normal);
    int text = g.y0;
    if (!h.BuildingName.empty()) text -= Height(h.BuildingName);
    if (!h.ProjectName.empty()) text -= Height(h.ProjectName);
    // A negative width marks a logo not yet loaded; a width of 0 counts as read, so a missing
    // picture is not tried again.
    if (logoWidth_ < 0) {
        const view::Image logo = LoadReportPicture(LogoPath());
        logoWidth_ = logo.width;
        logoHeight_ = logo.height;
    }
    // Placed as PrintPageFrame places it: beside the text lines, twice their depth high at most.
    const view::Rect logo = FitPictureRect(g.xR - 150, g.y0, logoWidth_, logoHeight_, 150, 2 * text);
    // Rounds down the page: a logo ending at -200.3 counts as -201, where truncation would give
    // -200, still inside the logo.
    return std::min(text, static_cast<int>(std::floor(logo.bottom)));
}

// Leaves the normal font selected even when no page is broken, so a caller wanting another font
// sets it afterwards. With H = 424, three lines need 127 units above g.bottom.
void ReportContext::EnsureSpace(int lines) {
    SetFont(fonts.normal);
    H = static_cast<int>(std::lround(canvas.TextExtent("Ájg12345").y * 10));
    if (!Fits(lines)) NewPageBelowHeader();
}

void ReportContext::SetFont(const view::Font& font) { canvas.SetFont(font); }

void ReportContext::Align(view::HAlign h) { canvas.SetTextAlign({h, view::VAlign::Top}); }

view::Point ReportContext::Text(int x, int yy, const std::string& text) {
    const view::Point extent = canvas.TextExtent(text);
    if (output && !text.empty()) canvas.DrawText({static_cast<double>(x), static_cast<double>(yy)}, text);
    last = Tenths(extent.y);
    return extent;
}

view::Point ReportContext::TextId(int x, int yy, int stringId) { return Text(x, yy, Str(stringId)); }

std::string ReportContext::LengthText(double metres) const {
    return Millimetres() ? Format(Str(ids::kFmtMillimetres).c_str(), metres * 1000)
                         : Format(Str(ids::kFmtMetres).c_str(), metres);
}

std::string ReportContext::LengthUnit() const { return Str(Millimetres() ? ids::kUnitMm : ids::kUnitM); }

view::Point ReportContext::Length(int x, int yy, double metres) { return Text(x, yy, LengthText(metres)); }

view::Point ReportContext::Value(int x, int yy, double value, int formatId) {
    return Text(x, yy, FormatDouble(Str(formatId), value));
}

view::Point ReportContext::Int(int x, int yy, long value) { return Text(x, yy, Format("%ld", value)); }

int ReportContext::Height(const std::string& text) { return Tenths(canvas.TextExtent(text).y); }

void ReportContext::DrawLine(int x1, int y1, int x2, int y2) {
    if (!output) return;
    canvas.DrawLine({static_cast<double>(x1), static_cast<double>(y1)}, {static_cast<double>(x2), static_cast<double>(y2)});
}

void ReportContext::Row(const std::string& label, const std::string& unit, const std::vector<std::string>& values) {
    Align(view::HAlign::Right);
    Text(g.LabelX(), y, label);
    // Saved because the unit and value writes overwrite last; the label alone sets the row height.
    const int h = last;
    Align(view::HAlign::Left);
    Text(g.UnitX(), y, unit);
    for (std::size_t k = 0; k < values.size() && k < 3; ++k) Text(g.ValueX(static_cast<int>(k)), y, values[k]);
    last = h;
    y -= h;
}

void ReportContext::LengthRow(int labelId, double metres) { Row(Str(labelId), LengthUnit(), {LengthText(metres)}); }

void ReportContext::VectorRow(int labelId, const model::CVector& v) {
    Row(Str(labelId), LengthUnit(), {LengthText(v.x), LengthText(v.y), LengthText(v.z)});
}

void ReportContext::Rule() { DrawLine(g.xL - kFrameGap, y - kFrameGap, g.xR, y - kFrameGap); }

// Called after the block's last row, because the lower edge comes from the current y. The uprights
// stand 20 units right of the labels' edge and 20 left of the unit column.
void ReportContext::Frame(int top) {
    if (!output) return;
    canvas.SetBrush(view::Brush::None());
    canvas.DrawRectangle({static_cast<double>(g.xL - kFrameGap), static_cast<double>(top + kFrameGap),
                          static_cast<double>(g.xR), static_cast<double>(y - kFrameGap)});
    DrawLine(g.xL + 480, top + kFrameGap, g.xL + 480, y - kFrameGap);
    DrawLine(g.xR - 170, top + kFrameGap, g.xR - 170, y - kFrameGap);
}

}  // namespace orvia::report
