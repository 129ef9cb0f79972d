#pragma once
// One layout pass of the printed report. The report is never stored as
// pages: every pass lays it out from its first line, and text and lines are
// written only while the block being laid out lies on the requested page
// (the output switch). A counting pass writes nothing and only advances
// the page counter. The state that the room view's drawing routines need
// (room, view settings, selections, unit factor, drawing mode) travels in
// the pass as ReportViewState; the view itself is never touched.
#include <string>
#include <vector>

#include "document/document.h"
#include "report/core/page_geometry.h"
#include "report/core/report_fonts.h"
#include "view/core/canvas.h"
#include "view/core/draw_context.h"
#include "view/core/luminaire_source.h"

namespace orvia::report {

// The contents page's lists, carried from one pass to the next: every pass
// writes the contents left by the previous one and refills them. A view
// starts with ten empty entries.
struct ReportContents {
    std::vector<std::string> texts = std::vector<std::string>(10);
    std::vector<int> pages = std::vector<int>(10, 0);
    bool operator==(const ReportContents&) const = default;
};

// What the drawing routines of a graphics page read of "the view".
struct ReportViewState {
    int roomIndex = -1;
    int settingsIndex = -1;  // -1 the room's own view settings, k those of task area k
    view::Selection selection;
    double unitFactor = 1;
    int drawingMode = view::kDrawScreen;
    bool operator==(const ReportViewState&) const = default;
};

// Puts a view state back on every way out of a scope.
class ViewStateScope {
public:
    explicit ViewStateScope(ReportViewState& state) : state_(state), saved_(state) {}
    ~ViewStateScope() { state_ = saved_; }
    ViewStateScope(const ViewStateScope&) = delete;
    ViewStateScope& operator=(const ViewStateScope&) = delete;

private:
    ReportViewState& state_;
    ReportViewState saved_;
};

// Where the picture of a 3D page goes: the page's frame, between the
// margins and from below the caption down to the footer's line, in report
// units (0.1 mm, y upwards, every y of the page negative).
struct SceneFrame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const SceneFrame&) const = default;
};

// The 3D pages: drawn by the window half from its off-screen render inside
// `frame`, with the camera of `settings` as given (the report passes the
// stored one, see scene_camera.h). Without a printer the page stays empty.
class ScenePagePrinter {
public:
    virtual ~ScenePagePrinter() = default;
    virtual void PrintScene(int roomIndex, const model::CViewSettings& settings, int mode, const SceneFrame& frame) = 0;
};

struct ReportServices {
    const view::LuminaireSource* luminaires = nullptr;  // luminaire bodies of the 2D pages
    ScenePagePrinter* scenes = nullptr;
    std::string programFolder;   // holds "Orvia.jpg"
    std::string picturesFolder;  // luminaire pictures
    std::string dataFolder;      // road-surface tables
    // Room indices of the project tree's top-level items in tree order;
    // empty: every room in array order.
    std::vector<int> roomOrder;
};

// The rooms in the order the report walks them.
std::vector<int> ReportRoomOrder(const document::COrviaDoc& doc, const ReportServices& services);

class ReportContext {
public:
    // width and height: the printable area in 0.1 mm.
    ReportContext(view::Canvas& canvas, document::COrviaDoc& doc, const ReportServices& services,
                  ReportContents& contents, const ReportFonts& fonts, int width, int height);

    view::Canvas& canvas;
    document::COrviaDoc& doc;
    const ReportServices& services;
    ReportContents& contents;
    ReportFonts fonts;
    PageGeometry g;
    ReportViewState view;

    // ---- Pass state.
    int requestedPage = 1;
    int counter = 0;  // page of the block being laid out
    bool counting = false;
    bool output = false;  // text and lines are written
    int y = 0;
    int last = 0;  // height of the last text measured, 0.1 mm
    int H = 0;     // height of "Ájg12345" in the normal font, 0.01 mm

    // Starts a pass: page geometry, H, counter 0, y = y0, the outline pen.
    void BeginPass(int page, bool countOnly);
    // The print pens' outline pen (black; thin in a colour print): every
    // pass and page starts with it, so a graphics page's last pen never
    // frames the tables that follow it.
    void SelectOutlinePen();
    int Line() const { return H / 10; }
    void UpdateOutput() { output = !counting && counter == requestedPage; }
    // A new page with its content starting at `top`, the outline pen selected.
    void NewPage(int top);
    // A new page whose content starts three header lines below y0, and
    // below the header's logo where that hangs lower.
    void NewPageBelowHeader();
    // The lowest point of the page header (its text lines and the logo
    // beside them) on a page after the first; y0 without a header.
    int HeaderBottom();
    // "Orvia.jpg" of the program folder, the header's and the title page's
    // picture; empty when there is no program folder.
    std::string LogoPath() const;
    // Whether n lines fit above the bottom limit.
    bool Fits(int lines) const { return y - H * lines / 10 > g.bottom; }
    // Whether a table row `rowHeight` high fits whole, with the frame drawn
    // under it, above the bottom limit (where the footer starts).
    bool RowFits(int rowHeight) const { return y - rowHeight - kFrameGap > g.bottom; }
    // The page-break check of a block of n lines.
    void EnsureSpace(int lines);
    // Height of "Stránka %d" in the normal font.
    int PageTextHeight();

    // ---- Writers: each measures always and writes only while output is on.
    void SetFont(const view::Font& font);
    void Align(view::HAlign h);
    view::Point Text(int x, int yy, const std::string& text);
    view::Point TextId(int x, int yy, int stringId);
    view::Point Length(int x, int yy, double metres);
    view::Point Value(int x, int yy, double value, int formatId);
    view::Point Int(int x, int yy, long value);
    // A measured height in whole 0.1 mm (hundredths divided by 10).
    static int Tenths(double height);
    int Height(const std::string& text);
    void DrawLine(int x1, int y1, int x2, int y2);

    // ---- Data rows: label right-aligned at xL + 460, unit at xR - 150,
    // values at the value columns; y moves down by the row's height.
    void Row(const std::string& label, const std::string& unit, const std::vector<std::string>& values);
    void LengthRow(int labelId, double metres);
    void VectorRow(int labelId, const model::CVector& v);
    // The rule under a block's first row.
    void Rule();
    // The frame of a block whose first row started at `top`.
    void Frame(int top);

    // Frames and rules keep this distance from the rows they enclose.
    static constexpr int kFrameGap = 20;

    bool Millimetres() const { return doc.Settings.Unitmm == 1; }
    std::string LengthText(double metres) const;
    std::string LengthUnit() const;
    static std::string Str(int id);

private:
    // The logo's size in pixels, read once a context; 0 x 0 when there is none.
    int logoWidth_ = -1;
    int logoHeight_ = 0;
};

}  // namespace orvia::report
