/*
 * Runs the report's print, preview, page setup and HTML export commands, plus the catalogue sheet
 * and the PDF output. Print and Preview take the same path: Request gathers the document, folders,
 * room order and catalogue luminaire, a ReportPrinter prepares them, the pages are counted on the
 * shared printer and then painted. That one QPrinter lives as long as the object, so a page setup
 * carries over to the next job. The catalogue sheet is an ordinary preview run while catalogue_ is
 * set. HTML export and WritePdf do not use the shared printer.
 */
#include "app/report_commands.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QUrl>

#include "app/core/file_filter.h"
#include "app/main_frame.h"
#include "app/core/command_ids.h"
#include "dialogs/core/selection_choices.h"
#include "platform/format.h"
#include "platform/string_table.h"
#include "report/core/html_export.h"
#include "report/core/report_ids.h"
#include "report/qt/report_printer.h"

namespace ids = orvia::report::ids;

// services.doc is dereferenced here, so it must not be null; the frame, tree, settings and loader
// are tested for null where they are used.
ReportCommands::ReportCommands(Services services) : s_(services), luminaires_(*services.doc) {}

ReportCommands::~ReportCommands() = default;

// The result points to the member luminaires_, so it must not outlive this object. Without
// settings the folders keep their defaults, and without a tree the room order stays empty.
orvia::report::ReportServices ReportCommands::ReportServicesOf() const {
    orvia::report::ReportServices r;
    r.luminaires = &luminaires_;
    if (s_.settings != nullptr) {
        // "Orvia.jpg" is shipped with the data files.
        r.programFolder = s_.settings->PathData;
        // The data folder's pictures when the folder set up is not there.
        r.picturesFolder = orvia::dialogs::LuminairePicturesFolder(s_.settings->PathPict, s_.settings->PathData);
        r.dataFolder = s_.settings->PathData;
    }
    // Rooms are listed in the order of the tree's top level, so the report follows what the user
    // sees there.
    if (s_.tree != nullptr)
        for (orvia::shell::TreeItemId item : s_.tree->TopLevel()) r.roomOrder.push_back(s_.tree->DataOf(item));
    return r;
}

orvia::report::PrintRequest ReportCommands::Request() const {
    orvia::report::PrintRequest r;
    r.doc = s_.doc;
    r.services = ReportServicesOf();
    // Inside this const method contents_ is const too, but the request takes a plain pointer to
    // the lists that are kept between jobs; hence the cast.
    r.contents = const_cast<orvia::report::ReportContents*>(&contents_);
    // Null except while CatalogueSheet has its preview open, so an ordinary job carries no
    // catalogue luminaire.
    r.catalogue = catalogue_.get();
    return r;
}

// Created at the first use and then kept: page size, margins and page range chosen in one dialog
// are still there for the next command. A4 is just the starting size.
QPrinter& ReportCommands::Printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageSize(QPageSize(QPageSize::A4));
        printer_->setFullPage(false);
    }
    return *printer_;
}

// Without a frame or its message host the text is dropped silently, which is why WritePdf hands
// its Status back to the caller instead.
void ReportCommands::Say(const std::string& text) {
    if (s_.frame != nullptr && s_.frame->Host().messages != nullptr)
        s_.frame->Host().messages->ShowMessage(text, orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
}

// True means that the id belongs here, not that something was printed or written: a cancelled
// dialog or a reported failure also gives true.
bool ReportCommands::Run(int id) {
    namespace c = orvia::shell::cmd;
    switch (id) {
        case c::kPrint: Print(); return true;
        case c::kPrintPreview: Preview(); return true;
        case c::kPrintSetup: PageSetup(); return true;
        case c::kExportHtml: ExportHtml(); return true;
        default: return false;
    }
}

// Counts without a message, unlike CountOrSay, so it can be called when no command is running.
// Prepare comes before the count, as in Print and Preview.
int ReportCommands::PageCount() {
    QPrinter& printer = Printer();
    orvia::report::ReportPrinter report(Request());
    report.Prepare();
    return report.CountPagesFor(printer.pageLayout(), printer.resolution());
}

int ReportCommands::CountOrSay(orvia::report::ReportPrinter& report) {
    QPrinter& printer = Printer();
    const int pages = report.CountPagesFor(printer.pageLayout(), printer.resolution());
    if (pages <= 0) Say(orvia::LoadString(ids::kNothingToPrint));
    return pages;
}

void ReportCommands::Print() {
    QPrinter& printer = Printer();
    orvia::report::ReportPrinter report(Request());
    report.Prepare();
    const int pages = CountOrSay(report);
    if (pages <= 0) return;
    QPrintDialog dialog(&printer, s_.frame);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    // The report's own pages: a range left from a longer report is not offered.
    if (printer.toPage() > pages) printer.setFromTo(1, pages);
    // With 8 pages the dialog accepts 1 to 8. A range of 3 to 12 left from an earlier job has just
    // become 1 to 8, while 2 to 4 would have stayed.
    dialog.setMinMax(1, pages);
    // A cancelled dialog prints nothing and changes nothing.
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        Say(orvia::Format(orvia::LoadString(ids::kCannotWrite).c_str(), printer.printerName().toStdString().c_str()));
        return;
    }
    // The printer may still hold page numbers when the user chose to print everything, so they
    // count only in PageRange mode. Otherwise the call gets 1 and 0, where 0 as the last page
    // means up to the end.
    const bool range = printer.printRange() == QPrinter::PageRange;
    report.PrintPages(painter, printer, range ? printer.fromPage() : 1, range ? printer.toPage() : 0);
    painter.end();
}

void ReportCommands::Preview() {
    QPrinter& printer = Printer();
    orvia::report::ReportPrinter report(Request());
    report.Prepare();
    if (CountOrSay(report) <= 0) return;
    QPrintPreviewDialog preview(&printer, s_.frame);
    preview.setObjectName("ReportPreview");
    preview.resize(900, 800);
    // The whole report, whatever range the last print job chose.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&report](QPrinter* device) {
        // The signal comes again whenever the preview has to be redrawn, for example after a
        // change of paper orientation, so the pages are painted afresh for the device as it is
        // then. The captured report is declared before the dialog and so outlives it.
        QPainter painter(device);
        report.PrintPages(painter, *device, 1, 0);
    });
    preview.exec();
}

void ReportCommands::PageSetup() {
    QPrinter& printer = Printer();
    // Without a system printer (PDF output) the page-setup dialog refuses
    // to run; the print dialog then sets the printer and page up instead,
    // and nothing is printed.
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        QPrintDialog dialog(&printer, s_.frame);
        dialog.setWindowTitle(QString::fromUtf8("Nastavení tisku"));
        dialog.exec();
        return;
    }
    QPageSetupDialog dialog(&printer, s_.frame);
    dialog.exec();
}

void ReportCommands::ExportHtml() {
    const std::string suggested = orvia::report::DefaultHtmlPath(s_.doc->PathName());
    const QString filter = QString::fromStdString(orvia::shell::DialogFilter(orvia::LoadString(ids::kHtmlFilter)));
    QFileDialog dialog(s_.frame, QString(), QString::fromStdString(suggested), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets one: "hall" is saved as "hall.htm".
    dialog.setDefaultSuffix("htm");
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const std::string path = dialog.selectedFiles().front().toStdString();
    // The clock is read once, so the date and the time cannot fall on different sides of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    orvia::report::HtmlExportInput input;
    input.time = {now.date().day(), now.date().month(), now.date().year(), now.time().hour(), now.time().minute()};
    input.dataFolder = s_.settings != nullptr ? s_.settings->PathData : std::string();
    input.roomOrder = ReportServicesOf().roomOrder;
    const orvia::Status written =
        orvia::report::WriteHtmlFile(path, orvia::report::HtmlFileBytes(orvia::report::BuildHtmlReport(*s_.doc, input)));
    // On failure the message is shown and the method ends, so a page that was not written is not
    // opened.
    if (!written) {
        Say(written.Message());
        return;
    }
    // Opened by the desktop's own handler of the file, never through a shell.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path))))
        Say(orvia::Format(orvia::LoadString(ids::kCannotOpenPage).c_str(), path.c_str(), path.c_str()));
}

void ReportCommands::CatalogueSheet(long workbook, long record) {
    if (record <= 0 || s_.loader == nullptr) return;
    auto luminaire = std::make_unique<orvia::luminaires::CLuminaire>();
    // The loader has said why when it fails; no sheet of an empty luminaire.
    if (!s_.loader->LoadLuminaire(static_cast<int>(workbook), static_cast<int>(record), true, *luminaire)) return;
    // The luminaire must be in place before Preview, whose Request picks it up. Preview blocks
    // until its dialog closes; then the reset makes later jobs print the project again. The
    // command states are updated on both sides because they depend on CatalogueActive.
    catalogue_ = std::move(luminaire);
    if (s_.frame != nullptr) s_.frame->UpdateCommandStates();
    Preview();
    catalogue_.reset();
    if (s_.frame != nullptr) s_.frame->UpdateCommandStates();
}

orvia::Status ReportCommands::WritePdf(const std::string& path, int* pages) {
    return orvia::report::WriteReportPdf(Request(), QString::fromStdString(path), pages);
}
