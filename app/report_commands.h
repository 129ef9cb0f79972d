#pragma once
// The report's commands of the main window: print (57607), print preview
// (57609), print setup (57606), the HTML export (32862), the catalogue
// sheet of the database dialog and "orvia --print-pdf". The report core
// lays the pages out; this class only supplies the devices and dialogs.
#include <QString>
#include <memory>
#include <string>

#include "app/core/app_settings.h"
#include "app/core/project_tree_model.h"
#include "document/document.h"
#include "luminaires/luminaire.h"
#include "report/core/report_context.h"
#include "view/qt/document_luminaire_source.h"

class CMainFrame;
namespace orvia::document {
class LuminaireLoader;
}
class QPrinter;
class QWidget;

namespace orvia::report {
struct PrintRequest;
class ReportPrinter;
}

class ReportCommands {
public:
    struct Services {
        CMainFrame* frame = nullptr;  // parent of the dialogs; null for --print-pdf
        orvia::document::COrviaDoc* doc = nullptr;
        const orvia::shell::ProjectTreeModel* tree = nullptr;
        const orvia::shell::AppSettings* settings = nullptr;
        orvia::luminaires::LuminaireLoader* loader = nullptr;
        QWidget* view = nullptr;  // its size is the 3D pages' window
    };
    explicit ReportCommands(Services services);
    ~ReportCommands();

    // Runs 57607, 57609, 57606 or 32862; false for any other id.
    bool Run(int id);
    // The catalogue sheet of a luminaire in the print preview; a luminaire
    // that cannot be loaded opens none.
    void CatalogueSheet(long workbook, long record);
    // While the catalogue sheet's preview is open.
    bool CatalogueActive() const { return catalogue_ != nullptr; }
    // The whole report into a PDF; a failure says why.
    orvia::Status WritePdf(const std::string& path, int* pages = nullptr);
    // The report's pages on the printer as it is set up (what the print
    // dialog offers and the preview shows).
    int PageCount();
    // The printer of the print, preview and setup commands.
    QPrinter& Printer();

private:
    orvia::report::ReportServices ReportServicesOf() const;
    orvia::report::PrintRequest Request() const;
    // The report's pages on the printer; 0 after saying there is nothing to print.
    int CountOrSay(orvia::report::ReportPrinter& report);
    void Print();
    void Preview();
    void PageSetup();
    void ExportHtml();
    void Say(const std::string& text);

    Services s_;
    orvia::view::DocumentLuminaireSource luminaires_;
    std::unique_ptr<QPrinter> printer_;
    // The contents lists survive from one job to the next.
    orvia::report::ReportContents contents_;
    std::unique_ptr<orvia::luminaires::CLuminaire> catalogue_;
};
