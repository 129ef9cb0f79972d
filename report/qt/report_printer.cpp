/*
 * Lays the report out on a Qt paint device in tenths of a millimetre, converting from the device's
 * pixels. Prepare recalculates the rooms, then CountPages and PrintPages each build a Pages
 * object, which ties canvas, 3D scene printer and report context to one painter, and send the
 * core's pages through it. A catalogue request shortcuts these steps: no recalculation, a count of
 * one, and a sheet drawn straight on the canvas. WriteReportPdf runs the sequence for a file and
 * opens it only after a count in memory has found pages.
 */
#include "report/qt/report_printer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <algorithm>

#include "report/core/catalogue_sheet.h"
#include "platform/format.h"
#include "platform/string_table.h"
#include "report/core/print_report.h"
#include "report/core/report_ids.h"
#include "report/core/report_preparation.h"
#include "view/core/projection.h"
#include "view/core/scene3d.h"
#include "view/qt/gl_renderer.h"
#include "view/qt/qpainter_canvas.h"

namespace orvia::report {

namespace {

// The page's printable area in 0.1 mm and the device's dots per millimetre.
struct DeviceGeometry {
    int width = 0;
    int height = 0;
    double dotsPerMm = 1;
};

// Sizes are pixels times 254 tenths of a millimetre per inch over the dpi, cut to whole units:
// 2480 pixels at 300 dpi give 2099.7, so 2099.
DeviceGeometry GeometryOf(QPagedPaintDevice& device) {
    DeviceGeometry g;
    // A device that reports no resolution counts as 96 dpi, which keeps the divisions below off
    // zero. The horizontal value serves both axes.
    const double dpi = device.logicalDpiX() > 0 ? device.logicalDpiX() : 96;
    g.dotsPerMm = dpi / 25.4;
    g.width = static_cast<int>(device.width() * 254.0 / dpi);
    g.height = static_cast<int>(device.height() * 254.0 / dpi);
    return g;
}

// 3D pages: the off-screen render of the room inside the page's frame.
class QtScenePrinter : public ScenePagePrinter {
public:
    QtScenePrinter(QPainter& painter, const document::COrviaDoc& doc, const view::LuminaireSource* luminaires,
                   double dotsPerMm)
        : painter_(painter), doc_(doc), luminaires_(luminaires), dotsPerMm_(dotsPerMm) {}

    // roomIndex must be a valid index into the document's rooms; a negative one would wrap in the
    // cast.
    void PrintScene(int roomIndex, const model::CViewSettings& settings, int mode, const SceneFrame& frame) override {
        const model::CRoom& room = doc_.Rooms()[static_cast<std::size_t>(roomIndex)];
        view::SceneInput in;
        in.room = &room;
        in.settings = &settings;
        in.mode = mode;
        in.reportOutput = true;
        in.cylIncrement = doc_.Settings.CylIncrement;
        in.luminaires = luminaires_;
        // Report units (0.1 mm, y upwards from the printable area's top
        // left corner) to the device's pixels, as the canvas maps them.
        const QPoint topLeft = Pixels(frame.left, frame.top);
        const QPoint bottomRight = Pixels(frame.right, frame.bottom);
        // The size is the difference of two converted corners, so the right and bottom edges land
        // where the canvas would put them, without a second rounding.
        view::PrintScene(painter_, in, QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())));
    }

private:
    // Report y is negative below the top edge and Qt's y grows downwards, hence the minus: at 300
    // dpi, y = -2000 becomes pixel 2362.
    QPoint Pixels(int x, int y) const {
        return {static_cast<int>(x * dotsPerMm_ / 10), static_cast<int>(-y * dotsPerMm_ / 10)};
    }

    QPainter& painter_;
    const document::COrviaDoc& doc_;
    const view::LuminaireSource* luminaires_;
    double dotsPerMm_;
};

}  // namespace

// A canvas and context over one painter.
class ReportPrinter::Pages {
public:
    Pages(const PrintRequest& r, QPainter& painter, QPagedPaintDevice& device)
        : geometry_(GeometryOf(device)), canvas_(painter),
          scenes_(painter, *r.doc, r.services.luminaires, geometry_.dotsPerMm),
          services_(r.services) {
        // The transform and the scene printer are in place before the context is built from them.
        // services_ is a copy, so the request's own services keep their scenes pointer.
        canvas_.SetTransform(view::CanvasTransform::TenthMmYUp(geometry_.dotsPerMm, 0, 0));
        services_.scenes = &scenes_;
        context_ = std::make_unique<ReportContext>(canvas_, *r.doc, services_, *r.contents,
                                                   MakeReportFonts(r.doc->MainLogFont), geometry_.width,
                                                   geometry_.height);
    }
    ReportContext& Context() { return *context_; }
    view::Canvas& Canvas() { return canvas_; }

private:
    // Members are initialised in this order: scenes_ reads geometry_.dotsPerMm, so geometry_ must
    // stay ahead of it. context_ comes last and is therefore destroyed before the canvas and
    // services it was built from.
    DeviceGeometry geometry_;
    view::QPainterCanvas canvas_;
    QtScenePrinter scenes_;
    ReportServices services_;
    std::unique_ptr<ReportContext> context_;
};

// The request is held by value, but doc, contents and catalogue are plain pointers, so their
// objects must outlive the printer.
ReportPrinter::ReportPrinter(PrintRequest request) : request_(std::move(request)) {}
ReportPrinter::~ReportPrinter() = default;

// Neither counting nor printing calls this; the caller has to, before either.
void ReportPrinter::Prepare() {
    if (request_.catalogue != nullptr) return;
    ReportPreparation prep(*request_.doc, request_.services.dataFolder);
    // Every room of the tree, excluded ones too.
    for (int index : ReportRoomOrder(*request_.doc, request_.services)) prep.RecalculateRoom(index);
}

int ReportPrinter::CountPages(QPagedPaintDevice& device) {
    if (request_.catalogue != nullptr) return 1;
    // Measured on the device itself: a painter on a throw-away picture of
    // the device's resolution would measure other fonts.
    QPainter painter;
    // Zero therefore means either a device that cannot be painted or a report without pages.
    if (!painter.begin(&device)) return 0;
    Pages pages(request_, painter, device);
    const int n = CountReportPages(pages.Context());
    painter.end();
    return n;
}

int ReportPrinter::CountPagesFor(const QPageLayout& layout, int resolution) {
    if (request_.catalogue != nullptr) return 1;
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter measure(&sink);
    measure.setResolution(resolution);
    measure.setPageLayout(layout);
    return CountPages(measure);
}

bool ReportPrinter::PrintPages(QPainter& painter, QPagedPaintDevice& device, int from, int to) {
    Pages pages(request_, painter, device);
    if (request_.catalogue != nullptr) {
        PrintCatalogueSheet(pages.Canvas(), *request_.doc, *request_.catalogue, request_.services,
                            MakeReportFonts(request_.doc->MainLogFont));
        printed_ = 1;
        return true;
    }
    const int count = CountReportPages(pages.Context());
    // With 5 pages, 0..0 becomes 1..5 and 4..9 becomes 4..5. A start past the end, 7..9, becomes
    // 7..5: the loop does not run and the result is false.
    from = std::max(1, from);
    to = std::min(count, to <= 0 ? count : to);
    printed_ = 0;
    for (int page = from; page <= to; ++page) {
        // Beginning the painter has already opened the first page, so a new one is started only
        // between pages; otherwise the output would begin with a blank sheet.
        if (page > from) device.newPage();
        PrintReport(pages.Context(), page, false);
        ++printed_;
    }
    return from <= to;
}

bool ReportPrinter::PrintAll(QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // A last page of 0 stands for the end of the report.
    const bool printed = PrintPages(painter, device, 1, 0);
    painter.end();
    return printed;
}

Status WriteReportPdf(PrintRequest request, const QString& path, int* pages) {
    constexpr int kResolution = 300;
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    ReportPrinter printer(std::move(request));
    printer.Prepare();
    // Counted before the file is opened: a report without pages leaves it as it was.
    if (printer.CountPagesFor(a4, kResolution) == 0)
        return Status::Error(ids::kNothingToPrint, LoadString(ids::kNothingToPrint));
    QPdfWriter pdf(path);
    // Same resolution and layout as for the count, so both passes measure alike.
    pdf.setResolution(kResolution);
    pdf.setPageLayout(a4);
    pdf.setCreator("Orvia");
    // An empty report was ruled out above, so false is reported as a file that cannot be written.
    if (!printer.PrintAll(pdf)) {
        return Status::Error(ids::kCannotWrite,
                             Format(LoadString(ids::kCannotWrite).c_str(), path.toStdString().c_str()));
    }
    if (pages != nullptr) *pages = printer.Printed();
    return Status::Ok();
}

}  // namespace orvia::report
