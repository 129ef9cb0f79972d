#include "app/shell_document.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QWidget>
#include <set>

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

ShellDocument::ShellDocument(CMainFrame& frame, Options options)
    : frame_(frame),
      store_(*options.store),
      settings_(std::move(options.settings)),
      loader_(std::move(options.loader)) {
    doc_ = std::make_unique<orvia::document::COrviaDoc>(store_, *loader_, frame_.Host(), *this);
    orvia::document::SetDoc(doc_.get());
    // The dialogs' picks and typed commands reach the CAD program that a
    // fresh detection finds; on this system none, so their buttons hide.
    orvia::dialogs::SetCurrentCadLink(std::make_shared<orvia::dialogs::ProgramCadLink>(frame_.Host().messages));

    orvia::shell::DocumentPortServices port;
    port.doc = doc_.get();
    port.chooser = this;
    port.host = frame_.Host();
    port.dataFolder = settings_.PathData;
    port.threads = options.threads;
    port.transferBudgetBytes = static_cast<std::size_t>(settings_.CalcMemoryMB) << 20;
    port.documentChanged = [this] {
        frame_.SetDocumentName(QString::fromStdString(orvia::shell::ProjectDisplayName(doc_->PathName())));
    };
    port_ = std::make_unique<orvia::shell::OrviaDocumentPort>(std::move(port));
    context_ = std::make_unique<orvia::shell::ProjectContext>(orvia::shell::ProjectContext{*doc_, tree_, *this});
    context_->dataFolder = settings_.PathData;

    // The room view takes the centre of the window.
    view_ = new COrviaView(*doc_, this, &frame_);
    view_->setObjectName("RoomView");
    frame_.setCentralWidget(view_);
    // Without an OpenGL context the view stays in 2D: one line in the log
    // pane, and the 3D toggle goes grey.
    QObject::connect(view_, &COrviaView::OpenGLUnavailable, view_, [this](const QString& text) {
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

    ConnectTree();
    frame_.SetDocumentPort(port_.get());
    frame_.SetCommandHandler([this](int id) { return RunCommand(id); });
    frame_.SetStateSource([this](orvia::shell::ShellState& state) { FillState(state); });
}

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
    frame_.ProjectTree()->Attach(nullptr, {});
    // The view refers to the document: it goes first.
    if (frame_.centralWidget() == view_) delete frame_.takeCentralWidget();
    if (orvia::document::Doc() == doc_.get()) orvia::document::SetDoc(nullptr);
}

void ShellDocument::Close() { doc_->OnCloseDocument(); }

void ShellDocument::SetDatabasePane(CDatabaseTreePane* pane) {
    databasePane_ = pane;
    if (pane != nullptr)
        pane->SetCatalogueSheet([this](long workbook, long record) { reports_->CatalogueSheet(workbook, record); });
}

void ShellDocument::ConnectTree() {
    CProjectTree::Handlers handlers;
    handlers.checkClicked = [this](orvia::shell::TreeItemId item) {
        orvia::shell::ToggleCheck(*context_, item);
        frame_.UpdateCommandStates();
    };
    handlers.renamed = [this](orvia::shell::TreeItemId item, const std::string& text) {
        orvia::shell::Rename(*context_, item, text);
    };
    handlers.selectionChanged = [this] {
        orvia::shell::OnSelectionChanged(*context_);
        UpdateStatusRoomSize();
        frame_.UpdateCommandStates();
    };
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

bool ShellDocument::RunCadCommand(int id) {
    namespace sh = orvia::shell;
    switch (id) {
        case cmd::kExportDxf:
        case cmd::kExportScript: {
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
    return kOwn.count(id) != 0 || orvia::dialogs::ViewSheetStartPage(id) >= 0 ||
           orvia::shell::FindImportCommand(id) != nullptr || orvia::shell::IsProjectCommand(id);
}

bool ShellDocument::RunCommand(int id) {
    // What Handles does not name reaches no branch: the frame says that the
    // command is not available, and the command table's test sees it.
    if (!Handles(id)) return false;
    if (id == cmd::kRebuildIndex && databasePane_ != nullptr) {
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
        if (AskRoadDesign(design)) orvia::shell::AddRoad(*context_, design, true);
        frame_.UpdateCommandStates();
        return true;
    }
    if (const int page = orvia::dialogs::ViewSheetStartPage(id); page >= 0) {
        OpenViewSheet(page);
        frame_.UpdateCommandStates();
        return true;
    }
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
    switch (id) {
        case cmd::kCornerObstacleL1: return NewCorner(1);
        case cmd::kCornerObstacleL2: return NewCorner(2);
        case cmd::kCornerObstacleL3: return NewCorner(3);
        case cmd::kCornerObstacleL4: return NewCorner(4);
        case cmd::kObstacleWallRow: return NewWallRow();
        case cmd::kNewSurroundings: return NewSurroundings();
        case cmd::kOptimiseLayout: return RunLayoutTool(false);
        case cmd::kLayoutVariants: return RunLayoutTool(true);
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
    if (!orvia::shell::IsProjectCommand(id)) return false;
    const CommandResult result = orvia::shell::RunProjectCommand(*context_, id);
    frame_.UpdateCommandStates();
    return result != CommandResult::NotAvailable;
}

void ShellDocument::RunImport(const orvia::shell::ImportCommand& command) {
    const QString filter =
        QString::fromStdString(orvia::shell::DialogFilter(orvia::LoadString(command.filterId)));
    const QString path = QFileDialog::getOpenFileName(&frame_, QString(), QString::fromStdString(settings_.PathDoc),
                                                      filter, nullptr, QFileDialog::ReadOnly);
    if (path.isEmpty()) return;
    (void)orvia::shell::ImportReplacingProject(*context_, *port_, command, path.toStdString(), frame_.Host(),
                                               settings_.PathData);
}

void ShellDocument::UpdateStatusRoomSize() {
    frame_.MessageStatusBar()->SetRoomSize(QString::fromStdString(orvia::shell::StatusRoomSizeText(*context_)));
}

void ShellDocument::FillState(orvia::shell::ShellState& state) {
    orvia::shell::FillTreeState(*context_, state);
    state.modified = doc_->IsModified() != 0;
    state.luminaireCacheCount = static_cast<int>(doc_->LuminaireCache.size());
    state.roomShown = view_->RoomShown() && tree_.CurrentRoomIndex() >= 0;
    state.catalogueSheet = reports_->CatalogueActive();
    state.viewAllowsOpenGlToggle = view_->OpenGLToggleEnabled();
    state.viewShowsOpenGl = view_->OpenGLToggleChecked();
    // Detection is cheap (a look at the desktop's windows): every update
    // pass finds out whether a CAD program runs.
    state.cadDetected = orvia::shell::DetectCad(*doc_, cad_);
    state.viewAllowsTitleBlock = state.cadDetected;
    if (state.roomShown) {
        if (const orvia::model::CViewSettings* settings = view_->CurrentViewSettings()) {
            state.viewCode = settings->ViewCode;
            state.draw3D = settings->Draw3D;
        }
    }
}

// ---------------------------------------------------------------- the luminaire-system sheet

bool ShellDocument::OpenLampSystemSheet() {
    if (lampSheet_ != nullptr) {
        lampSheet_->raise();
        return true;
    }
    const int room = tree_.CurrentRoomIndex();
    const int system = static_cast<int>(tree_.DataOf(tree_.CurrentItem()));
    lampSheet_ = new LampSystemSheet(*this, room, system, &frame_);
    view_->SetLinkedSystemsUpdater([this] {
        if (lampSheet_ != nullptr) lampSheet_->UpdateLinkedSystems();
    });
    frame_.EnableToolbars(1);
    lampSheet_->show();
    lampSheet_->SetActivePage(0);
    RedrawView(0, 1);
    return true;
}

orvia::view::LampSystemEditor* ShellDocument::OpenLampSystemEditor() { return lampSheet_; }

bool ShellDocument::NewDerivedSystem(int presetKind) {
    namespace dlg = orvia::dialogs;
    orvia::model::CRoom* room = doc_->CurrentRoom();
    const int index = tree_.DataOf(tree_.CurrentItem());
    if (room == nullptr || tree_.CurrentKind() != orvia::shell::ItemKind::LampSystem || index < 0 ||
        index >= static_cast<int>(room->LampSystems.size()))
        return true;
    const bool mm = doc_->Settings.Unitmm == 1;
    LinkDefinitionDialog dialog(&frame_);
    dialog.SetTexts(QString::fromStdString(dlg::FormatLength(derivedShift_.x, mm)),
                    QString::fromStdString(dlg::FormatLength(derivedShift_.y, mm)),
                    QString::fromStdString(dlg::FormatLength(derivedShift_.z, mm)));
    dialog.SetKeepLink(derivedKeepLink_);
    dialog.SetRoom(room->Length, room->Width, room->Height, mm);
    if (presetKind >= 0)
        dialog.OnKind(presetKind);
    else
        dialog.SetKind(derivedKind_);
    if (dialog.exec() != QDialog::Accepted) return true;
    derivedKeepLink_ = dialog.KeepLink();
    derivedKind_ = dialog.Kind();
    derivedShift_ = {dlg::ReadLength(dialog.XText().toStdString(), mm), dlg::ReadLength(dialog.YText().toStdString(), mm),
                     dlg::ReadLength(dialog.ZText().toStdString(), mm)};
    if (derivedKind_ < 0) return true;
    // The dialog's run may have let other events through: look again.
    room = doc_->CurrentRoom();
    if (room == nullptr || index >= static_cast<int>(room->LampSystems.size())) return true;
    const orvia::model::CLampSystem& source = room->LampSystems[static_cast<std::size_t>(index)];
    orvia::model::CLampSystem copy = dlg::TransformedCopy(*doc_, source, derivedShift_, derivedKind_, false);
    copy.Name = source.Name + dlg::DerivedNameSuffix(derivedKind_);
    copy.LinkKind = derivedKeepLink_ ? derivedKind_ : -1;
    copy.LinkSource = derivedKeepLink_ ? index : -1;
    orvia::shell::AddLampSystem(*context_, std::move(copy));
    frame_.UpdateCommandStates();
    return true;
}

// ---------------------------------------------------------------- generators

bool ShellDocument::NewCorner(int corner) {
    if (doc_->CurrentRoom() == nullptr) return true;
    CLCornerDialog dialog(&frame_);
    dialog.SetMessages(frame_.Host().messages);
    // The switch starts set every time.
    dialog.SetValues(0, 0, true);
    if (dialog.exec() != QDialog::Accepted) return true;
    orvia::shell::CornerValues values;
    values.corner = corner;
    values.length = dialog.Length();
    values.width = dialog.Width();
    values.switchOffInside = dialog.SwitchOffInside();
    orvia::shell::NewCornerObstacle(*context_, values);
    frame_.UpdateCommandStates();
    return true;
}

bool ShellDocument::NewWallRow() {
    if (doc_->CurrentRoom() == nullptr) return true;
    const orvia::shell::WallRowPreset preset = orvia::shell::WallRowPresetOf(*context_);
    CWallObstacleRowDialog dialog(&frame_);
    dialog.SetMessages(frame_.Host().messages);
    dialog.SetValues(preset.thickness, preset.height, preset.start, doc_->Settings.Unitmm == 1);
    dialog.SetOriginOffset(preset.start, false);
    dialog.SetDocument(doc_.get());
    if (dialog.exec() != QDialog::Accepted) return true;
    orvia::shell::WallRowValues values;
    values.thickness = dialog.Thickness();
    values.height = dialog.Height();
    values.points = dialog.Points();
    orvia::shell::NewWallRow(*context_, values);
    frame_.UpdateCommandStates();
    return true;
}

bool ShellDocument::NewSurroundings() {
    if (tree_.CurrentKind() != orvia::shell::ItemKind::WorkSystem) return true;
    CTextInputDialog dialog(&frame_);
    dialog.SetTitle(orvia::LoadString(orvia::shell::kIdsSurroundingsTitle));
    dialog.SetText(orvia::shell::SurroundingsWidthText(doc_->Settings.Unitmm == 1));
    if (dialog.exec() != QDialog::Accepted) return true;
    orvia::shell::NewTaskSurroundings(*context_, dialog.Text());
    frame_.UpdateCommandStates();
    return true;
}

// The layout tools hold the editing lock while they rate layouts; the stop
// command ends them.
bool ShellDocument::RunLayoutTool(bool alternatives) {
    orvia::shell::LayoutTarget target;
    if (const orvia::Status found = orvia::shell::FindLayoutTarget(*context_, target); !found) {
        frame_.Host().messages->ShowMessage(found.Message(), orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
        return true;
    }
    orvia::shell::DirectRater rater;
    if (const orvia::Status made = orvia::shell::MakeDirectRater(*doc_, target, 0, rater); !made) {
        frame_.Host().messages->ShowMessage(made.Message(), orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
        return true;
    }
    frame_.Host().busy->SetAborted(false);
    frame_.SetBusy(true);
    if (alternatives) {
        orvia::shell::LayoutAlternativesCommand(*context_, rater.rate, [this](const auto& rows) {
            frame_.SetBusy(false);
            std::vector<std::vector<std::string>> cells;
            for (const auto& row : rows) cells.push_back(orvia::shell::AlternativeCells(row));
            CGridPickDialog dialog(&frame_);
            dialog.Fill(orvia::shell::AlternativesHeader(), cells);
            dialog.exec();
        });
    } else {
        orvia::shell::OptimizeLayoutCommand(*context_, rater.rate, rater.luminaireLength, rater.luminaireWidth);
    }
    frame_.SetBusy(false);
    frame_.Host().busy->SetAborted(false);
    frame_.UpdateCommandStates();
    return true;
}

orvia::dialogs::LumenEstimateServices& ShellDocument::Estimates() {
    if (!estimate_) estimate_ = std::make_unique<orvia::dialogs::DocumentLumenEstimate>(*doc_, settings_.PathData);
    return *estimate_;
}

bool ShellDocument::LoadLuminaire(int workbook, int record, orvia::luminaires::CLuminaire& out) {
    return loader_->LoadLuminaire(workbook, record, false, out);
}

std::string ShellDocument::PicturesFolder() {
    return orvia::dialogs::LuminairePicturesFolder(settings_.PathPict, settings_.PathData);
}

void ShellDocument::ZoomPicture(const std::string& path) {
    ShowLampPicture(lampSheet_ != nullptr ? static_cast<QWidget*>(lampSheet_) : &frame_, path);
}

int ShellDocument::ChooseUsedLuminaireType() {
    LuminairesLegendDialog dialog(*doc_, lampSheet_ != nullptr ? static_cast<QWidget*>(lampSheet_) : &frame_);
    return dialog.exec() == QDialog::Accepted ? dialog.SelectedIndex() : -1;
}

void ShellDocument::SheetClosed() {
    if (lampSheet_ == nullptr) return;
    lampSheet_->deleteLater();
    lampSheet_ = nullptr;
    view_->SetLinkedSystemsUpdater(nullptr);
    view_->OnEnableMainPanes();  // command 155
    frame_.UpdateCommandStates();
}

// ---------------------------------------------------------------- DocumentHost

void ShellDocument::DeleteAllTreeItems() { tree_.Clear(); }

void ShellDocument::FillProjectTree() {
    tree_.Rebuild(doc_->Rooms());
    UpdateStatusRoomSize();
}

int ShellDocument::CurrentRoomIndex() const { return tree_.CurrentRoomIndex(); }

bool ShellDocument::MainWindowExists() const { return frame_.isVisible(); }

bool ShellDocument::ShowProjectDialog(orvia::document::ProjectDialogData& data) { return EditProjectProperties(data); }

bool ShellDocument::EditProjectProperties(orvia::document::ProjectDialogData& data) {
    CProjectDialog dialog(*frame_.Host().messages, &frame_);
    dialog.SetValues(data);
    if (dialog.exec() != QDialog::Accepted) return false;
    data = dialog.Values();
    return true;
}

void ShellDocument::EditFolders() {
    CFolderSettingsDialog dialog(&frame_);
    const orvia::shell::FolderTexts shown = orvia::shell::FolderTextsOf(settings_);
    dialog.SetFolders(shown.data, shown.pictures, shown.documents);
    if (dialog.exec() != QDialog::Accepted) return;
    orvia::shell::ApplyFolderTexts({dialog.Data(), dialog.Pictures(), dialog.Documents()}, store_, settings_);
}

bool ShellDocument::OpenViewSheet(int startPage) {
    namespace dlg = orvia::dialogs;
    const dlg::ViewSettingsTarget target = dlg::ViewSettingsTargetOf(tree_, doc_->Rooms());
    orvia::model::CViewSettings* settings = dlg::TargetSettings(doc_->Rooms(), target);
    if (settings == nullptr) return false;
    ViewSheetContext context;
    context.doc = doc_.get();
    context.store = &store_;
    context.roomIndex = target.room;
    context.roomSettings = target.RoomSettings();
    context.roomShown = view_->RoomShown();
    context.redraw = [this](int resetCamera, int updateModelview) { view_->Redraw(resetCamera, updateModelview); };
    context.repaint = [this] { view_->viewport()->update(); };
    CViewSheet sheet(context, *settings, startPage, &frame_);
    view_->SetCurrentViewSettings(&sheet.Copy());
    const int result = sheet.DoModal();
    view_->SetCurrentViewSettings(nullptr);
    // The pages may have changed the rooms: look the settings up again.
    if (result == QDialog::Accepted)
        if (orvia::model::CViewSettings* now = dlg::TargetSettings(doc_->Rooms(), target)) *now = sheet.Copy();
    RedrawView(0, 1);
    return true;
}

// ---------------------------------------------------------------- the task-area and obstacle editors

bool ShellDocument::OpenAreaEditor(orvia::shell::ItemKind kind) {
    if (QDialog* open = workEditor_ != nullptr ? static_cast<QDialog*>(workEditor_) : obstacleEditor_) {
        open->raise();
        return true;
    }
    const int r = tree_.CurrentRoomIndex();
    const int k = tree_.DataOf(tree_.CurrentItem());
    if (r < 0 || r >= static_cast<int>(doc_->Rooms().size())) return true;
    const orvia::model::CRoom& room = doc_->Rooms()[static_cast<std::size_t>(r)];
    const bool area = kind == orvia::shell::ItemKind::WorkSystem;
    if (k < 0 || k >= static_cast<int>(area ? room.WorkSystems.size() : room.XSystems.size())) return true;
    // The document stays as it is while the editor is open: the menu, the
    // toolbars and the tree are disabled until command 155.
    frame_.EnableToolbars(1);
    QDialog* editor = nullptr;
    if (area)
        editor = workEditor_ = new CWorkSystemDialog(*this, r, k, &frame_);
    else
        editor = obstacleEditor_ = new CXSystemDialog(*this, r, k, &frame_);
    editor->show();
    frame_.UpdateCommandStates();
    return true;
}

orvia::view::TaskAreaEditor* ShellDocument::OpenTaskAreaEditor() { return workEditor_; }

orvia::view::ObstacleEditor* ShellDocument::OpenObstacleEditor() { return obstacleEditor_; }

orvia::MessageHost& ShellDocument::Messages() { return *frame_.Host().messages; }

void ShellDocument::EditorClosed(bool accepted, const std::string& name) {
    QDialog* closed = workEditor_ != nullptr ? static_cast<QDialog*>(workEditor_) : obstacleEditor_;
    const orvia::shell::ItemKind kind =
        workEditor_ != nullptr ? orvia::shell::ItemKind::WorkSystem : orvia::shell::ItemKind::XSystem;
    workEditor_ = nullptr;
    obstacleEditor_ = nullptr;
    if (closed != nullptr) closed->deleteLater();
    if (accepted && tree_.CurrentKind() == kind) tree_.SetText(tree_.CurrentItem(), name);
    view_->ClearModelSelection();
    view_->SetRoomShown();
    RedrawView(0, 1);
    view_->OnEnableMainPanes();  // command 155
    frame_.UpdateCommandStates();
}

void ShellDocument::ShowRoomsLegend() {
    CRoomsLegendDialog legend(*doc_, &frame_);
    legend.exec();
    // Corrected names show in the tree at once.
    const auto& rooms = doc_->Rooms();
    for (int r = 0; r < static_cast<int>(rooms.size()); ++r) {
        orvia::model::CRoom room = rooms[static_cast<std::size_t>(r)];
        tree_.SetText(tree_.RoomItem(r), room.GetLabel());
        for (int a = 0; a < static_cast<int>(room.WorkSystems.size()); ++a)
            tree_.SetText(tree_.ObjectItem(r, orvia::shell::ItemKind::WorkSystem, a),
                          room.WorkSystems[static_cast<std::size_t>(a)].Name);
    }
}

bool ShellDocument::OpenRoomSheet() {
    const int r = tree_.CurrentRoomIndex();
    orvia::MessageHost* messages = frame_.Host().messages;
    if (r < 0 || r >= static_cast<int>(doc_->Rooms().size()) || messages == nullptr) return true;
    const int obstacles = static_cast<int>(doc_->Rooms()[static_cast<std::size_t>(r)].XSystems.size());
    CDialogRoom sheet(*doc_, r, *messages, settings_.PathData, &frame_);
    if (sheet.exec() == QDialog::Accepted) {
        orvia::model::CRoom& room = doc_->Rooms()[static_cast<std::size_t>(r)];
        // The walls of an outline get their items; the room its new label.
        for (int k = obstacles; k < static_cast<int>(room.XSystems.size()); ++k)
            tree_.InsertXSystemItem(doc_->Rooms(), r, k);
        tree_.SetText(tree_.RoomItem(r), room.GetLabel());
        UpdateStatusRoomSize();
    }
    // The standards table writes into the room at once, so redraw either way.
    RedrawView(0, 1);
    frame_.UpdateCommandStates();
    return true;
}

// The road generator is still to come: a road project starts without rooms.
// A new road project: its first room comes from the road dialog; the
// document refills the tree afterwards.
void ShellDocument::RunRoadGenerator() {
    orvia::shell::RoadDesign design;
    if (AskRoadDesign(design)) orvia::shell::AddRoad(*context_, design, false);
}

bool ShellDocument::AskRoadDesign(orvia::shell::RoadDesign& design) {
    orvia::MessageHost* messages = frame_.Host().messages;
    if (messages == nullptr) return false;
    RoadDialogSetup setup;
    setup.dataFolder = settings_.PathData;
    setup.millimetres = doc_->Settings.Unitmm == 1;
    setup.surfaceClass = orvia::dialogs::PreselectedSurfaceClass(doc_->CurrentRoom());
    setup.luminaires = orvia::dialogs::RoadLuminaireChoices(doc_->LuminaireLamps(), doc_->LampCache,
                                                            orvia::shell::LoadLastRoadLuminaire(store_));
    CRoadDesignDialog dialog(setup, *messages, &frame_);
    if (dialog.exec() != QDialog::Accepted) return false;
    const RoadDesignValues& v = dialog.Values();
    orvia::shell::RoadDesignTexts texts;
    texts.lanesRight = v.texts.lanesLeftToRight;
    texts.lanesLeft = v.texts.lanesRightToLeft;
    texts.laneWidth = v.texts.laneWidth;
    texts.divider = v.dividingStrip;
    texts.surroundings = v.surroundings;
    texts.spacing = v.texts.spacing;
    texts.height = v.texts.mountingHeight;
    texts.surfaceClass = v.surfaceClass;
    texts.luminance = v.quantity == 1;
    texts.staggered = v.staggered != 0;
    const orvia::Status read = orvia::shell::ReadRoadDesign(texts, doc_->Settings.Unitmm == 1, design);
    if (!read) {
        messages->ShowMessage(read.Message(), orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
        return false;
    }
    design.luminaire = v.luminaire;
    if (v.luminaire) orvia::shell::SaveLastRoadLuminaire(store_, *v.luminaire);
    return true;
}

void ShellDocument::SetRoomShown() {
    view_->SetRoomShown();
    RedrawView(0, 1);
}

void ShellDocument::RedrawView() { RedrawView(0, 1); }

void ShellDocument::UpdateToolbarsState(bool busy) { frame_.SetBusy(busy); }

bool ShellDocument::SaveProjectAs() { return port_->SaveDocumentAs(); }

// ---------------------------------------------------------------- ProjectUi

void ShellDocument::ClearViewSelection() { view_->ClearModelSelection(); }

// The view shows the room's current settings, which the selection handler
// has just chosen; a room is shown from now on.
void ShellDocument::ShowViewSettings(const orvia::model::CViewSettings&) { view_->SetRoomShown(); }

void ShellDocument::RedrawView(int resetCamera, int updateModelview) { view_->Redraw(resetCamera, updateModelview); }

void ShellDocument::BeginLabelEdit(orvia::shell::TreeItemId item) {
    CProjectTree* tree = frame_.ProjectTree();
    if (QTreeWidgetItem* widgetItem = tree->WidgetItem(item)) tree->editItem(widgetItem, 0);
}

void ShellDocument::SetStatusRoomSize(const std::string& text) {
    frame_.MessageStatusBar()->SetRoomSize(QString::fromStdString(text));
}

void ShellDocument::SetClipboardText(const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string ShellDocument::ChooseOpenFile(const std::string& filter, const std::string& folder,
                                          const std::string& extension) {
    QFileDialog dialog(&frame_, QString(), QString::fromStdString(folder),
                       QString::fromStdString(orvia::shell::DialogFilter(filter)));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QString::fromStdString(extension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

std::string ShellDocument::ChooseSaveFile(const std::string& filter, const std::string& folder,
                                          const std::string& proposedName, const std::string& extension) {
    // An existing file is replaced without asking, as the command always did.
    return SaveFileDialog(filter, folder, proposedName, extension, false);
}

std::string ShellDocument::ChooseExportFile(const std::string& filter, const std::string& folder,
                                            const std::string& proposedName, const std::string& extension) {
    return SaveFileDialog(filter, folder, proposedName, extension, true);
}

std::string ShellDocument::SaveFileDialog(const std::string& filter, const std::string& folder,
                                          const std::string& proposedName, const std::string& extension,
                                          bool confirmOverwrite) {
    QFileDialog dialog(&frame_, QString(), QString::fromStdString(folder),
                       QString::fromStdString(orvia::shell::DialogFilter(filter)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString::fromStdString(extension));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    dialog.selectFile(QString::fromStdString(proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

// ---------------------------------------------------------------- ProjectFileChooser

std::string ShellDocument::ChooseSavePath(const std::string& current) {
    const QString filter =
        QString::fromStdString(orvia::shell::DialogFilter(orvia::LoadString(orvia::shell::kIdsFileFilter)));
    const QString start = QString::fromStdString(current.empty() ? settings_.PathDoc : current);
    return QFileDialog::getSaveFileName(&frame_, QString(), start, filter).toStdString();
}

// ---------------------------------------------------------------- ViewFrame

orvia::view::TreeSelection ShellDocument::CurrentTreeSelection() const {
    using orvia::shell::ItemKind;
    using orvia::view::TreeFolder;
    orvia::view::TreeSelection selection;
    const orvia::shell::TreeItemId item = tree_.CurrentItem();
    selection.roomIndex = tree_.RoomIndexOf(item);
    switch (tree_.KindOf(item)) {
        case ItemKind::LampSystemsFolder: selection.folder = TreeFolder::LampSystems; selection.isFolder = true; break;
        case ItemKind::WorkSystemsFolder: selection.folder = TreeFolder::TaskAreas; selection.isFolder = true; break;
        case ItemKind::XSystemsFolder: selection.folder = TreeFolder::Obstacles; selection.isFolder = true; break;
        case ItemKind::ModesFolder: selection.folder = TreeFolder::Other; selection.isFolder = true; break;
        case ItemKind::LampSystem: selection.folder = TreeFolder::LampSystems; break;
        case ItemKind::WorkSystem: selection.folder = TreeFolder::TaskAreas; break;
        case ItemKind::XSystem: selection.folder = TreeFolder::Obstacles; break;
        case ItemKind::Mode: selection.folder = TreeFolder::Other; break;
        case ItemKind::Room:
        case ItemKind::None: break;
    }
    if (!selection.isFolder && selection.folder != TreeFolder::None) selection.elementIndex = tree_.DataOf(item);
    return selection;
}

void ShellDocument::EnableMainPanes() { frame_.EnableToolbars(0); }

// The view's immediate recalculation after a drag: the sheet that is open
// keeps the panes locked at the end.
void ShellDocument::StartPointCalculationKeepingPanesDisabled() { port_->RunCalculation(false); }
