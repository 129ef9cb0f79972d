/*
 * Joins the project document to the main window: it builds the document, its port, the command
 * context, the room view and the reports, then hooks them to the frame by callbacks. A command
 * from the frame enters RunCommand, which checks it with Handles and passes it down a chain of
 * branches to the view, the reports, the imports, the editors, the CAD exchange or the project
 * commands. Tree events act on the document through the same ProjectContext. FillState gathers the
 * tree, document, view and report states for the frame. The destructor undoes the hooks, because
 * the frame outlives this object.
 */
#include "app/shell_document.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QWidget>
#include <set>

#include "app/cad_wait_dialog.h"
#include "app/core/cad_commands.h"
#include "dialogs/core/cad_link.h"
#include "app/core/file_filter.h"
#include "app/core/generators.h"
#include "app/core/layout_rating.h"
#include "app/core/import_commands.h"
#include "app/core/message_text.h"
#include "app/core/project_properties.h"
#include "app/core/road_generator.h"
#include "app/core/shell_string_ids.h"
#include "app/database_tree_pane.h"
#include "app/main_frame.h"
#include "app/picture_window.h"
#include "app/message_status_bar.h"
#include "app/project_tree.h"
#include "app/report_commands.h"
#include "dialogs/core/links.h"
#include "dialogs/core/numeric_input.h"
#include "dialogs/core/program_cad_link.h"
#include "dialogs/core/selection_choices.h"
#include "dialogs/generator_dialogs.h"
#include "dialogs/grid_ctrl.h"
#include "dialogs/lamp_system_sheet.h"
#include "dialogs/link_definition_dialog.h"
#include "dialogs/luminaires_legend_dialog.h"
#include "dialogs/project_dialog.h"
#include "dialogs/road_design_dialog.h"
#include "dialogs/room_sheet.h"
#include "dialogs/rooms_legend_dialog.h"
#include "dialogs/small_dialogs.h"
#include "dialogs/view_sheet.h"
#include "document/doc_globals.h"
#include "platform/string_table.h"
#include "view/core/projection.h"
#include "view/qt/orvia_view.h"

using orvia::shell::CommandResult;

namespace cmd = orvia::shell::cmd;

// The store and the loader are dereferenced without a test, so both must be given. The parts are
// built in order of need: the document first, then the port and the context that refer to it, the
// view, the reports, and last the frame's callbacks.
ShellDocument::ShellDocument(CMainFrame& frame, Options options)
    : frame_(frame),
      store_(*options.store),
      settings_(std::move(options.settings)),
      loader_(std::move(options.loader)) {
    // The document keeps working with the loader and with this object as its host. The loader is
    // declared before doc_ in the class, so it is destroyed after it; keep that order.
    doc_ = std::make_unique<orvia::document::COrviaDoc>(store_, *loader_, frame_.Host(), *this);
    orvia::document::SetDoc(doc_.get());
    // The dialogs' picks and typed commands reach the CAD program that a
    // fresh detection finds; on this system none, so their buttons hide.
    orvia::dialogs::SetCurrentCadLink(std::make_shared<orvia::dialogs::ProgramCadLink>(
        frame_.Host().messages, std::make_shared<CadWaitDialog>(&frame_)));

    orvia::shell::DocumentPortServices port;
    port.doc = doc_.get();
    port.chooser = this;
    port.host = frame_.Host();
    port.dataFolder = settings_.PathData;
    port.threads = options.threads;
    // Megabytes to bytes: 256 becomes 268435456. The cast comes before the shift because 2048 <<
    // 20 would no longer fit a 32-bit int.
    port.transferBudgetBytes = static_cast<std::size_t>(settings_.CalcMemoryMB) << 20;
    // Runs after the port has changed the document and puts the project's display name, derived
    // from its path, into the frame.
    port.documentChanged = [this] {
        frame_.SetDocumentName(QString::fromStdString(orvia::shell::ProjectDisplayName(doc_->PathName())));
    };
    port_ = std::make_unique<orvia::shell::OrviaDocumentPort>(std::move(port));
    // The context holds references to the document, the tree model and this object, not copies, so
    // the commands that receive it act on the live project.
    context_ = std::make_unique<orvia::shell::ProjectContext>(orvia::shell::ProjectContext{*doc_, tree_, *this});
    context_->dataFolder = settings_.PathData;

    // The room view takes the centre of the window.
    view_ = new COrviaView(*doc_, this, &frame_);
    view_->setObjectName("RoomView");
    frame_.setCentralWidget(view_);
    // Without an OpenGL context the view stays in 2D: one line in the log
    // pane, and the 3D toggle goes grey.
    QObject::connect(view_, &COrviaView::OpenGLUnavailable, view_, [this](const QString& text) {
        // The frame may have no log host; then the text is dropped, but the command states are
        // still updated, since FillState asks the view whether the OpenGL toggle is allowed.
        if (orvia::LogHost* log = frame_.Host().log) log->AddLine(text.toStdString());
        frame_.UpdateCommandStates();
    });

    ReportCommands::Services reportServices;
    reportServices.frame = &frame_;
    reportServices.doc = doc_.get();
    reportServices.tree = &tree_;
    reportServices.settings = &settings_;
    reportServices.loader = loader_.get();
    reportServices.view = view_;
    reports_ = std::make_unique<ReportCommands>(reportServices);

    // The hooks come last: the callbacks use view_, reports_, context_ and port_, and the frame
    // may call them as soon as they are set.
    ConnectTree();
    frame_.SetDocumentPort(port_.get());
    frame_.SetCommandHandler([this](int id) { return RunCommand(id); });
    frame_.SetStateSource([this](orvia::shell::ShellState& state) { FillState(state); });
}

// Open editors go first, then the frame's hooks, then the view. The members follow after the body
// in reverse order of declaration, so reports_, context_ and port_ are gone before the document
// they refer to, and the document before its loader.
ShellDocument::~ShellDocument() {
    orvia::dialogs::SetCurrentCadLink(nullptr);  // it shows its messages through the frame
    // An open sheet refers to the document and the view.
    delete lampSheet_;
    lampSheet_ = nullptr;
    delete workEditor_;
    workEditor_ = nullptr;
    delete obstacleEditor_;
    obstacleEditor_ = nullptr;
    // The frame outlives the document: it must not call back into it.
    frame_.SetStateSource(nullptr);
    frame_.SetCommandHandler(nullptr);
    frame_.SetDocumentPort(nullptr);
    // The tree widget belongs to the frame and would otherwise keep a pointer to tree_ and
    // handlers that capture this object.
    frame_.ProjectTree()->Attach(nullptr, {});
    // The view refers to the document: it goes first.
    if (frame_.centralWidget() == view_) delete frame_.takeCentralWidget();
    // The global pointer is cleared only if it still names this document; one set since by another
    // owner is left alone.
    if (orvia::document::Doc() == doc_.get()) orvia::document::SetDoc(nullptr);
}

// The destructor does not do this, so the owner has to call it while the object still exists.
void ShellDocument::Close() { doc_->OnCloseDocument(); }

// Null is allowed: then no catalogue callback is set, and RunCommand passes over its index rebuild
// branch.
void ShellDocument::SetDatabasePane(CDatabaseTreePane* pane) {
    databasePane_ = pane;
    if (pane != nullptr)
        pane->SetCatalogueSheet([this](long workbook, long record) { reports_->CatalogueSheet(workbook, record); });
}

// Gives the tree widget its model and the reactions to user actions. The widget reports what
// happened; the shared commands change the project through context_, and the frame is then told to
// refresh whatever depends on it.
void ShellDocument::ConnectTree() {
    CProjectTree::Handlers handlers;
    handlers.checkClicked = [this](orvia::shell::TreeItemId item) {
        orvia::shell::ToggleCheck(*context_, item);
        frame_.UpdateCommandStates();
    };
    handlers.renamed = [this](orvia::shell::TreeItemId item, const std::string& text) {
        orvia::shell::Rename(*context_, item, text);
    };
    // The order matters: the project side takes over the new selection first, and then the status
    // bar and the command states are worked out from it.
    handlers.selectionChanged = [this] {
        orvia::shell::OnSelectionChanged(*context_);
        UpdateStatusRoomSize();
        frame_.UpdateCommandStates();
    };
    // Sent through the frame like a command from the menu, rather than straight to this object's
    // RunCommand.
    handlers.properties = [this] { frame_.RunCommand(cmd::kProperties); };
    handlers.clicked = [this] { UpdateStatusRoomSize(); };
    handlers.canDrag = [this](orvia::shell::TreeItemId item) {
        // Nothing is reordered while a calculation runs or an editor is open.
        return !frame_.Lock().Locked() && tree_.CanDrag(doc_->Rooms(), item);
    };
    handlers.dropped = [this](orvia::shell::TreeItemId dragged, orvia::shell::TreeItemId target) {
        // The pressed item is the caret: the view's selected object follows
        // it to its new index rather than naming the object now there.
        if (orvia::shell::DropItem(*context_, dragged, target) == CommandResult::Done)
            orvia::shell::OnSelectionChanged(*context_);
        frame_.UpdateCommandStates();
    };
    frame_.ProjectTree()->Attach(&tree_, std::move(handlers));
}

// False means that the id is not a view command, and RunCommand goes on to its next branch. The
// command states are updated there, not here.
bool ShellDocument::RunViewCommand(int id) {
    namespace v = orvia::view;
    switch (id) {
        case cmd::kViewFloor: view_->SetViewCode(v::kViewFloor); return true;
        case cmd::kViewCeiling: view_->SetViewCode(v::kViewCeiling); return true;
        case cmd::kViewWall1: view_->SetViewCode(v::kViewWall1); return true;
        case cmd::kViewWall2: view_->SetViewCode(v::kViewWall2); return true;
        case cmd::kViewWall3: view_->SetViewCode(v::kViewWall3); return true;
        case cmd::kViewWall4: view_->SetViewCode(v::kViewWall4); return true;
        case cmd::kZoomIn: view_->OnZoomIn(); return true;
        case cmd::kZoomOut: view_->OnZoomOut(); return true;
        case cmd::kCopyDisplay: view_->OnEditCopy(); return true;
        case cmd::kDraw3D: view_->Toggle3D(); return true;
        case cmd::kToggleOpenGL: view_->ToggleOpenGL(); return true;
        default: return false;
    }
}

// True means that the id was recognised. The results of the commands are dropped on purpose with
// the void casts, so a cancelled export does not make the frame report the command as not
// available.
bool ShellDocument::RunCadCommand(int id) {
    namespace sh = orvia::shell;
    switch (id) {
        case cmd::kExportDxf:
        case cmd::kExportScript: {
            // Null when the view shows no room; the export receives the null and the view's
            // current settings as they are.
            orvia::model::CRoom* room = view_->RoomShown() ? view_->CurrentRoom() : nullptr;
            (void)sh::ExportRoomFile(*context_, room, view_->CurrentViewSettings(),
                                     id == cmd::kExportDxf ? sh::RoomFile::Dxf : sh::RoomFile::Script);
            return true;
        }
        // Each begins with the detection and ends there when it finds no
        // CAD program, which is always so on this system.
        case cmd::kDrawInCad: {
            orvia::model::CRoom* room = view_->RoomShown() ? view_->CurrentRoom() : nullptr;
            (void)sh::DrawRoomInCad(*context_, room, view_->CurrentViewSettings(), cad_);
            return true;
        }
        case cmd::kImportCadLuminaires:
            (void)sh::ImportLuminairesFromCad(*context_, cad_);
            frame_.UpdateCommandStates();
            return true;
        case cmd::kSaveExtractionTemplate: (void)sh::SaveExtractionTemplateCommand(*context_); return true;
        case cmd::kTitleBlock: {
            orvia::dialogs::CadLink& link = orvia::dialogs::CurrentCadLink();
            // Adapts the link's pair of picked points to the drawing code's own point type. No
            // pick gives nullopt, which is passed on. The link is captured by reference, so the
            // function must not be kept beyond this call.
            const sh::PickTwoPoints pick = [&link]() -> std::optional<std::pair<orvia::cad::Point2, orvia::cad::Point2>> {
                const auto c = link.PickTwoPoints();
                if (!c) return std::nullopt;
                return std::make_pair(orvia::cad::Point2{c->first.x, c->first.y}, orvia::cad::Point2{c->second.x, c->second.y});
            };
            const orvia::cad::TypedSender typed = orvia::dialogs::TypedIntoTextWindow();
            (void)sh::DrawTitleBlockCommand(*context_, cad_, pick, typed);
            return true;
        }
        case cmd::kLuminaireLegend: {
            LuminairesLegendDialog dialog(*doc_, &frame_);
            dialog.exec();
            return true;
        }
        default: return false;
    }
}

// Needs no object, so an id can be tested without an open project and whatever the tree's
// selection is. An id that gets a new branch in RunCommand must be named here as well, or the test
// at its top turns it away.
bool ShellDocument::Handles(int id) {
    // The ids of RunCommand's own branches, RunViewCommand, RunCadCommand
    // and the reports; the view sheet, the imports and the project
    // commands name theirs.
    static const std::set<int> kOwn = {
        cmd::kRebuildIndex, cmd::kFolderSettings, cmd::kNewRoad, cmd::kProperties, cmd::kRoomLegend,
        cmd::kCornerObstacleL1, cmd::kCornerObstacleL2, cmd::kCornerObstacleL3, cmd::kCornerObstacleL4,
        cmd::kObstacleWallRow, cmd::kNewSurroundings, cmd::kOptimiseLayout, cmd::kLayoutVariants,
        cmd::kNewDerivedSystem, cmd::kDeriveShift, cmd::kDeriveMirrorY, cmd::kDeriveMirrorX,
        // The view.
        cmd::kViewFloor, cmd::kViewCeiling, cmd::kViewWall1, cmd::kViewWall2, cmd::kViewWall3, cmd::kViewWall4,
        cmd::kZoomIn, cmd::kZoomOut, cmd::kCopyDisplay, cmd::kDraw3D, cmd::kToggleOpenGL,
        // The drawing exchange and the legend of the luminaires.
        cmd::kExportDxf, cmd::kExportScript, cmd::kDrawInCad, cmd::kImportCadLuminaires, cmd::kSaveExtractionTemplate,
        cmd::kTitleBlock, cmd::kLuminaireLegend,
        // The reports.
        cmd::kPrint, cmd::kPrintPreview, cmd::kPrintSetup, cmd::kExportHtml};
    // The start page is negative for an id that does not belong to the view sheet; 0 is a valid
    // page, hence the comparison with >= 0.
    return kOwn.count(id) != 0 || orvia::dialogs::ViewSheetStartPage(id) >= 0 ||
           orvia::shell::FindImportCommand(id) != nullptr || orvia::shell::IsProjectCommand(id);
}

// The branches are tried in order and the first that takes the id ends the search. False makes the
// frame say that the command is not available, so branches that open a dialog return true even
// when it is cancelled.
bool ShellDocument::RunCommand(int id) {
    // What Handles does not name reaches no branch: the frame says that the
    // command is not available, and the command table's test sees it.
    if (!Handles(id)) return false;
    if (id == cmd::kRebuildIndex && databasePane_ != nullptr) {
        // The pane is filled again only after a successful rebuild; otherwise it keeps showing
        // what it had.
        if (databasePane_->RebuildIndex()) databasePane_->Fill();
        frame_.UpdateCommandStates();
        return true;
    }
    if (id == cmd::kFolderSettings) {
        EditFolders();
        return true;
    }
    if (id == cmd::kNewRoad) {
        orvia::shell::RoadDesign design;
        // A cancelled or refused dialog gives false, and no road is added.
        if (AskRoadDesign(design)) orvia::shell::AddRoad(*context_, design, true);
        frame_.UpdateCommandStates();
        return true;
    }
    if (const int page = orvia::dialogs::ViewSheetStartPage(id); page >= 0) {
        OpenViewSheet(page);
        frame_.UpdateCommandStates();
        return true;
    }
    // The reports take their own four ids and return false for the others, which then go on to the
    // branches below.
    if (reports_->Run(id)) {
        frame_.UpdateCommandStates();
        return true;
    }
    if (RunViewCommand(id)) {
        frame_.UpdateCommandStates();
        return true;
    }
    if (const orvia::shell::ImportCommand* command = orvia::shell::FindImportCommand(id)) {
        RunImport(*command);
        frame_.UpdateCommandStates();
        return true;
    }
    // The same command opens a different window for each kind of tree item. These tests must stay
    // ahead of the project commands at the end, which get kProperties for the remaining kinds.
    if (id == cmd::kProperties && tree_.CurrentKind() == orvia::shell::ItemKind::LampSystem)
        return OpenLampSystemSheet();
    if (id == cmd::kProperties && tree_.CurrentKind() == orvia::shell::ItemKind::Room) return OpenRoomSheet();
    if (id == cmd::kProperties && (tree_.CurrentKind() == orvia::shell::ItemKind::WorkSystem ||
                                   tree_.CurrentKind() == orvia::shell::ItemKind::XSystem))
        return OpenAreaEditor(tree_.CurrentKind());
    if (id == cmd::kRoomLegend) {
        ShowRoomsLegend();
        return true;
    }
    // These branches return the tool's own answer, so the tool itself can make the command count
    // as not available.
    switch (id) {
        case cmd::kCornerObstacleL1: return NewCorner(1);
        case cmd::kCornerObstacleL2: return NewCorner(2);
        case cmd::kCornerObstacleL3: return NewCorner(3);
        case cmd::kCornerObstacleL4: return NewCorner(4);
        case cmd::kObstacleWallRow: return NewWallRow();
        case cmd::kNewSurroundings: return NewSurroundings();
        case cmd::kOptimiseLayout: return RunLayoutTool(false);
        case cmd::kLayoutVariants: return RunLayoutTool(true);
        // -1 leaves the kind of derivation open for the link dialog; the three commands below come
        // with their kind already chosen.
        case cmd::kNewDerivedSystem: return NewDerivedSystem(-1);
        case cmd::kDeriveShift: return NewDerivedSystem(orvia::dialogs::kLinkShift);
        case cmd::kDeriveMirrorY: return NewDerivedSystem(orvia::dialogs::kLinkMirrorY);
        case cmd::kDeriveMirrorX: return NewDerivedSystem(orvia::dialogs::kLinkMirrorX);
        default: break;
    }
    if (RunCadCommand(id)) {
        frame_.UpdateCommandStates();
        return true;
    }
    // Reached by ids that Handles knows but no branch above has taken, such as an index rebuild
    // without a database pane. What is not a project command either is refused.
    if (!orvia::shell::IsProjectCommand(id)) return false;
    const CommandResult result = orvia::shell::RunProjectCommand(*context_, id);
    frame_.UpdateCommandStates();
    // NotAvailable is the one result that becomes false; with any other the command counts as
    // carried out.
    return result != CommandResult::NotAvailable;
}

// Asks for the file, starting in the document folder from the settings, and offers the file types
// named by the command's own filter string. The import then replaces the open project.
void ShellDocument::RunImport(const orvia::shell::ImportCommand& command) {
    const QString filter =
        QString::fromStdString(orvia::shell::DialogFilter(orvia::LoadString(command.filterId)));
    const QString path = QFileDialog::getOpenFileName(&frame_, QString(), QString::fromStdString(settings_.PathDoc),
                                                      filter, nullptr, QFileDialog::ReadOnly);
    // An empty path is a cancelled dialog, and the open project stays untouched.
    if (path.isEmpty()) return;
    (void)orvia::shell::ImportReplacingProject(*context_, *port_, command, path.toStdString(), frame_.Host(),
                                               settings_.PathData);
}

// Works the text out afresh from the context, so it can be called after any change of selection
// without passing the room along.
void ShellDocument::UpdateStatusRoomSize() {
    frame_.MessageStatusBar()->SetRoomSize(QString::fromStdString(orvia::shell::StatusRoomSizeText(*context_)));
}

// The frame calls this through the state source set in the constructor, on each update of its
// commands, so it should stay quick and open no dialogs.
void ShellDocument::FillState(orvia::shell::ShellState& state) {
    orvia::shell::FillTreeState(*context_, state);
    state.modified = doc_->IsModified() != 0;
    state.luminaireCacheCount = static_cast<int>(doc_->LuminaireCache.size());
    // A size_t is narrowed here to the int that the state holds.
    state.roomShown = view_->RoomShown() && tree_.CurrentRoomIndex() >= 0;
    state.catalogueSheet = reports_->CatalogueActive();
    state.viewAllowsOpenGlToggle = view_->OpenGLToggleEnabled();
    state.viewShowsOpenGl = view_->OpenGLToggleChecked();
    // Detection is cheap (a look at the desktop's windows): every update
    // pass finds out whether a CAD program runs.
    state.cadDetected = orvia::shell::DetectCad(*doc_, cad_);
    // The title block has no condition of its own: it is allowed exactly when a CAD program was
    // detected just above.
    state.viewAllowsTitleBlock = state.cadDetected;
    // A room counts as shown when both the view and the tree say so; a tree index of -1, for
    // instance, means none. Without a room or its settings, viewCode and draw3D are left as they
    // came in.
    if (state.roomShown) {
        if (const orvia::model::CViewSettings* settings = view_->CurrentViewSettings()) {
            state.viewCode = settings->ViewCode;
            state.draw3D = settings->Draw3D;
        }
    }
}
