#pragma once
// The printed report on a Qt paint device: a printer, the print preview or
// a PDF writer. The pages are counted again on the chosen device (its
// fonts and page size), then each requested page is laid out by the core.
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <memory>

#include "luminaires/luminaire.h"
#include "platform/status.h"
#include "report/core/report_context.h"

namespace orvia::report {

struct PrintRequest {
    document::COrviaDoc* doc = nullptr;
    ReportServices services;
    ReportContents* contents = nullptr;  // kept by the view between jobs
    // The catalogue sheet of this luminaire instead of the report.
    const luminaires::CLuminaire* catalogue = nullptr;
};

class ReportPrinter {
public:
    explicit ReportPrinter(PrintRequest request);
    ~ReportPrinter();

    // Recalculates every room as the report shows it (once per job).
    void Prepare();
    // The number of pages on this device (1 for the catalogue sheet).
    int CountPages(QPagedPaintDevice& device);
    // The number of pages on a device of this page layout and resolution,
    // measured on a PDF writer in memory (Qt prints through the same
    // engine), so that no printer job is started to count.
    int CountPagesFor(const QPageLayout& layout, int resolution);
    // Prints pages from..to (1-based, clamped to the count) with the painter
    // already begun on the device. False when nothing could be printed.
    bool PrintPages(QPainter& painter, QPagedPaintDevice& device, int from, int to);
    // Counts and prints every page; false when the device cannot be painted.
    bool PrintAll(QPagedPaintDevice& device);
    // Pages printed by the last PrintPages.
    int Printed() const { return printed_; }

private:
    class Pages;
    PrintRequest request_;
    int printed_ = 0;
};

// The whole report of the project as a PDF (A4, no device margins: the
// report keeps its own). Fails with kNothingToPrint, writing nothing, when
// the report has no page (no room checked, neither title nor contents), and
// with kCannotWrite naming the file when it cannot be written. pages: the
// number of pages written.
Status WriteReportPdf(PrintRequest request, const QString& path, int* pages = nullptr);

}  // namespace orvia::report
