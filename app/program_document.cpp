#include "app/program_document.h"

#include <string>

#include "app/core/luminaire_startup.h"
#include "app/database_tree_pane.h"
#include "app/main_frame.h"
#include "app/orvia_app.h"
#include "app/output_bar.h"
#include "document/doc_globals.h"
#include "luminaires/db_luminaire_loader.h"

std::unique_ptr<ShellDocument> MakeProgramDocument(const COrviaApp& app, CMainFrame& frame,
                                                   orvia::SettingsStore& store,
                                                   const orvia::shell::AppSettings& settings) {
    orvia::MessageHost& messages = *frame.Host().messages;
    orvia::shell::LuminaireStartup startup = orvia::shell::VerifyWorkbooksAndMakeLoader(settings, store, &messages);
    for (const std::string& note : startup.notes) frame.OutputBar()->AddLine(note);
    if (startup.fatal) {
        messages.ShowMessage(startup.message, orvia::MsgIcon::Error, orvia::MsgButtons::Ok);
        return nullptr;
    }
    if (!startup.message.empty()) messages.ShowMessage(startup.message, orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
    // The database tree works with the workbooks verified above; it stays
    // silent about a missing index when the verification has said so.
    const auto* db = dynamic_cast<const orvia::luminaires::DbLuminaireLoader*>(startup.loader.get());
    CDatabaseTreePane* databasePane =
        CDatabaseTreePane::Install(frame, {settings.PathData, settings.DataPrefix}, settings.PathExe,
                                   db != nullptr ? db->Access().verified : nullptr);
    databasePane->Fill(/*showWarning=*/startup.message.empty());
    // The "/i" ProgID is the CAD default until a project's setting replaces it.
    if (app.IcadKeyDefault()) orvia::document::g_bstrIcadKey = *app.IcadKeyDefault();
    ShellDocument::Options options;
    options.store = &store;
    options.settings = settings;
    options.loader = std::move(startup.loader);
    auto document = std::make_unique<ShellDocument>(frame, std::move(options));
    document->SetDatabasePane(databasePane);
    // The document names manufacturers (luminaire types, reports) from the
    // manufacturers' workbook read for the tree.
    document->Doc().ManufacturerNumbers = databasePane->ManufacturerNumbers();
    document->Doc().ManufacturerNames = databasePane->ManufacturerNames();
    return document;
}
