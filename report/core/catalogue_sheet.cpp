/*
 * Draws the sheet from top to bottom: title and description, the framed table, then the polar
 * diagram, logo, picture and supplier's address. Positions are chained: the measured heights of
 * the first two texts fix the frame's top y2, and everything below is placed from it. The canvas
 * keeps its font, pen and alignment between calls, so the order of settings matters; DrawTable,
 * for one, leaves the text right-aligned.
 */
#include "report/core/catalogue_sheet.h"

#include <cctype>

#include "platform/format.h"
#include "platform/string_table.h"
#include "report/core/report_ids.h"
#include "report/core/report_pictures.h"
#include "view/core/pens.h"

namespace orvia::report {

// Case does not matter, and spaces are skipped only before the letters: "  ip54/20" gives 54, but
// "IP 54" gives 0, because the space after the letters already ends the number.
long ProtectionNumber(const std::string& protection) {
    std::size_t i = 0;
    while (i < protection.size() && protection[i] == ' ') ++i;
    if (protection.size() >= i + 2 && std::toupper(static_cast<unsigned char>(protection[i])) == 'I' &&
        std::toupper(static_cast<unsigned char>(protection[i + 1])) == 'P')
        i += 2;
    long n = 0;
    // The limit is tested before a digit is added, so n is at most 99999 * 10 + 9 = 999999 and a
    // long run of digits cannot overflow.
    for (; i < protection.size() && std::isdigit(static_cast<unsigned char>(protection[i])) != 0 && n < 100000; ++i)
        n = n * 10 + (protection[i] - '0');
    return n;
}

std::string CatalogueDescription(const luminaires::CLuminaire& l) {
    // The casts make the arguments match %ld whatever the fields' own types are; a fraction would
    // be cut off, not rounded.
    return Format("%s, IP%ld, %s %ld/%1.1lf %%, %ld x %ld W", l.Name.c_str(), ProtectionNumber(l.Protection),
                  LoadString(ids::kCatalogueEfficiency).c_str(), static_cast<long>(l.Efficiency), l.ComputeFlux(),
                  static_cast<long>(l.LampCount), static_cast<long>(l.Power));
}

view::Image SupplierLogo() {
    // Our own mark: a frame around three rising bars and a lamp.
    constexpr int w = 65, h = 15;
    // Three bytes per pixel, row after row, all starting white; set() blackens one pixel, so (1,
    // 1) starts at byte (65 + 1) * 3 = 198.
    view::Image img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 3), 255)};
    auto set = [&](int x, int y) {
        const std::size_t at = static_cast<std::size_t>((y * w + x) * 3);
        img.rgb[at] = img.rgb[at + 1] = img.rgb[at + 2] = 0;
    };
    for (int x = 0; x < w; ++x) set(x, 0), set(x, h - 1);
    for (int y = 0; y < h; ++y) set(0, y), set(w - 1, y);
    // Bar 0 covers x 6 to 10 and y 11 to 12, bar 2 covers x 22 to 26 and y 5 to 12. Row 13 stays
    // white between the bars and the frame.
    for (int bar = 0; bar < 3; ++bar)
        for (int x = 6 + bar * 8; x < 11 + bar * 8; ++x)
            for (int y = 11 - bar * 3; y < h - 2; ++y) set(x, y);
    for (int x = 36; x < 60; ++x) set(x, 4);
    for (int y = 4; y < 12; ++y) set(47, y), set(48, y);
    return img;
}

namespace {

constexpr int kMm = 10;  // the sheet's unit factor: n mm = 10 n units

struct Sheet {
    view::Canvas& canvas;
    void Text(int x, int y, const std::string& s) {
        canvas.DrawText({static_cast<double>(x), static_cast<double>(y)}, s);
    }
    void Line(int x1, int y1, int x2, int y2) {
        canvas.DrawLine({static_cast<double>(x1), static_cast<double>(y1)}, {static_cast<double>(x2), static_cast<double>(y2)});
    }
};

// Symmetry decides which columns get values: 1 fills only C0, 2 and 3 fill them all, and another
// value stops after C90. The headings are drawn in every case.
void DrawTable(Sheet& s, const luminaires::CLuminaire& l, int x0, int y2) {
    const int sym = l.Symmetry;
    const bool c270 = sym == 3;
    // Shifts the last three planes for symmetry 3: 120, 150 and 180 become 270, 300 and 330,
    // matching the headings below.
    const int K = c270 ? 150 : 0;
    s.canvas.SetTextAlign({view::HAlign::Right, view::VAlign::Top});
    // With right alignment these are the right edges of the texts in mm, each 2 mm before a ruling
    // or the frame: 43 before 45, 178 before 180.
    const std::pair<int, const char*> first[] = {
        {8, "Úhel"}, {43, "C0"}, {63, "C30"}, {83, "C60"}, {118, "C90"},
        {138, c270 ? "C270" : "C120"}, {158, c270 ? "C300" : "C150"}, {178, c270 ? "C330" : "C180"},
    };
    for (const auto& [mm, text] : first) s.Text(x0 + mm * kMm, y2 - 2 * kMm, text);
    const std::pair<int, const char*> second[] = {{28, "I"}, {43, "L"}, {63, "I"}, {83, "I"}, {103, "I"},
                                                  {118, "L"}, {138, "I"}, {158, "I"}, {178, "I"}};
    for (const auto& [mm, text] : second) s.Text(x0 + mm * kMm, y2 - 10 * kMm, text);
    s.Line(x0 + 10 * kMm, y2 - 8 * kMm, x0 + 180 * kMm, y2 - 8 * kMm);
    s.Line(x0, y2 - 16 * kMm, x0 + 180 * kMm, y2 - 16 * kMm);
    auto intensity = [&](int mm, int c, int gamma, int y) {
        s.Text(x0 + mm * kMm, y, Format("%ld", static_cast<long>(l.Intensity[c][gamma])));
    };
    // Gives 37 rows, 4 mm apart: gamma 0 starts 18 mm below the frame's top and gamma 180 starts
    // 162 mm below it, inside the frame's 170 mm.
    for (int gamma = 0; gamma <= 180; gamma += 5) {
        const int y = CatalogueRowY(y2, gamma);
        s.Text(x0 + 8 * kMm, y, Format("%d", gamma));
        intensity(28, 0, gamma, y);
        const bool luminanceRow = gamma >= 45 && gamma <= 85 && gamma % 10 == 5;
        // Usable only when luminanceRow holds: 45, 55, 65, 75 and 85 map to 0 to 4, while smaller
        // angles can give a negative index.
        const int i = (gamma - 45) / 10;
        if (luminanceRow) s.Text(x0 + 43 * kMm, y, Format("%d", l.Luminance[0][i]));
        if (sym != 1) {
            intensity(63, 30, gamma, y);
            intensity(83, 60, gamma, y);
            intensity(103, 90, gamma, y);
            if (luminanceRow) s.Text(x0 + 118 * kMm, y, Format("%d", l.Luminance[1][i]));
        }
        if (sym == 2 || sym == 3) {
            intensity(138, 120 + K, gamma, y);
            intensity(158, 150 + K, gamma, y);
            intensity(178, 180 + K, gamma, y);
        }
    }
}

}  // namespace

void PrintCatalogueSheet(view::Canvas& canvas, const document::COrviaDoc& doc, const luminaires::CLuminaire& l,
                         const ReportServices& services, const ReportFonts& fonts) {
    Sheet s{canvas};
    // Margins are scaled by 10 to the sheet's units; the top one is negated because y grows
    // upwards.
    const int x0 = 10 * doc.Header().LeftMargin;
    const int y0 = -10 * doc.Header().TopMargin;
    const view::Pen pen7 = view::FixedPen(7), pen8 = view::FixedPen(8);
    canvas.SetBrush(view::Brush::None());
    canvas.SetTextColour(view::Rgb(0, 0, 0));
    canvas.SetTextAlign({view::HAlign::Left, view::VAlign::Top});
    canvas.SetFont(fonts.largeItalic);
    const std::string title = LoadString(ids::kCatalogueTitle) + ":  " + l.Type;
    s.Text(x0, y0, title);
    const int y1 = y0 - ReportContext::Tenths(canvas.TextExtent(title).y);
    canvas.SetFont(fonts.normal);
    const std::string description = CatalogueDescription(l);
    s.Text(x0, y1, description);
    // Two line heights: one for the description itself and one left blank above the frame.
    const int y2 = y1 - 2 * ReportContext::Tenths(canvas.TextExtent(description).y);

    canvas.SetPen(pen8);
    canvas.DrawPolyline({{static_cast<double>(x0), static_cast<double>(y2)},
                         {static_cast<double>(x0 + 180 * kMm), static_cast<double>(y2)},
                         {static_cast<double>(x0 + 180 * kMm), static_cast<double>(y2 - 170 * kMm)},
                         {static_cast<double>(x0), static_cast<double>(y2 - 170 * kMm)},
                         {static_cast<double>(x0), static_cast<double>(y2)}});
    canvas.SetPen(pen7);
    s.Text(x0, y2 - 172 * kMm, LoadString(ids::kCatalogueCaption));
    for (int c : {10, 45, 65, 85, 120, 140, 160}) s.Line(x0 + c * kMm, y2, x0 + c * kMm, y2 - 170 * kMm);
    DrawTable(s, l, x0, y2);

    const int cx = x0 + 30 * kMm, cy = y2 - 215 * kMm;
    DrawPolarDiagram(canvas, l, cx, cy, 30 * kMm, pen7, pen8, pen7);
    canvas.SetTextAlign({view::HAlign::Left, view::VAlign::Top});
    const int xa = cx + 70 * kMm;
    const view::Image logo = SupplierLogo();
    // The logo is 150 units high and keeps its proportions: 150 * 65 / 15 = 650 wide. Multiplying
    // first matters, as 65 / 15 in integers would be 4 and give 600.
    canvas.DrawImage({static_cast<double>(xa - 30 * kMm), static_cast<double>(cy + 150),
                      static_cast<double>(xa - 30 * kMm + 150 * logo.width / logo.height), static_cast<double>(cy)},
                     logo);
    DrawPictureFile(canvas, LuminairePicture(services.picturesFolder, l), xa + 20 * kMm, cy + 30 * kMm, 50 * kMm,
                    -50 * kMm);
    int y = cy;
    canvas.SetFont(fonts.largeItalic);
    for (int id : {ids::kSupplierFirm, ids::kSupplierStreet, ids::kSupplierTown, ids::kSupplierPhone,
                   ids::kSupplierFax, ids::kSupplierMail}) {
        const std::string text = LoadString(id);
        s.Text(xa - 30 * kMm, y, text);
        y -= ReportContext::Tenths(canvas.TextExtent(text).y);
        // Switched only after the first line is drawn and measured, so the firm's name alone stays
        // large and italic.
        canvas.SetFont(fonts.normal);
    }
}

}  // namespace orvia::report
