#pragma once
// The project document in the main window: owns the document with its
// luminaire loader, the project tree model and the document port, and
// connects them to the frame. It is the document's window side
// (DocumentHost), the project commands' window side (ProjectUi) and the
// save dialog.
#include <memory>
#include <string>

#include "app/core/app_settings.h"
#include "app/core/import_commands.h"
#include "app/core/orvia_document_port.h"
#include "app/core/project_commands.h"
#include "app/core/project_tree_model.h"
#include "app/core/road_generator.h"
#include "cad/cad_detection.h"
#include "dialogs/area_editors.h"
#include "dialogs/core/document_lumen_estimate.h"
#include "dialogs/lamp_sheet_host.h"
#include "document/document.h"
#include "document/document_host.h"
#include "luminaires/luminaire_loader.h"
#include "view/qt/view_frame.h"

class CDatabaseTreePane;
class ReportCommands;
class CMainFrame;
class COrviaView;
class LampSystemSheet;

class ShellDocument : public orvia::document::DocumentHost,
                      public orvia::shell::ProjectUi,
                      public orvia::shell::ProjectFileChooser,
                      public orvia::view::ViewFrame,
                      public orvia::dialogs::LampSheetHost,
                      public AreaEditorHost {
public:
    struct Options {
        orvia::SettingsStore* store = nullptr;  // required; outlives this object
        orvia::shell::AppSettings settings;
        std::unique_ptr<orvia::luminaires::LuminaireLoader> loader;  // required
        unsigned threads = 0;                    // calculation workers; 0 = every core
    };

    ShellDocument(CMainFrame& frame, Options options);
    ~ShellDocument() override;
    ShellDocument(const ShellDocument&) = delete;
    ShellDocument& operator=(const ShellDocument&) = delete;

    orvia::shell::OrviaDocumentPort& Port() { return *port_; }
    orvia::document::COrviaDoc& Doc() override { return *doc_; }
    orvia::shell::ProjectTreeModel& Tree() { return tree_; }
    COrviaView& View() { return *view_; }
    // Writes the settings back when the program ends.
    void Close();
    // The database tree pane, for the index rebuild command.
    void SetDatabasePane(CDatabaseTreePane* pane);
    // Printing, preview, HTML export and the catalogue sheet.
    ReportCommands& Reports() { return *reports_; }

    // ---- DocumentHost.
    void DeleteAllTreeItems() override;
    void FillProjectTree() override;
    int CurrentRoomIndex() const override;
    bool MainWindowExists() const override;
    bool ShowProjectDialog(orvia::document::ProjectDialogData& data) override;
    void RunRoadGenerator() override;
    void SetRoomShown() override;
    void RedrawView() override;
    void UpdateToolbarsState(bool busy) override;
    bool SaveProjectAs() override;

    // ---- ProjectUi.
    void ClearViewSelection() override;
    void ShowViewSettings(const orvia::model::CViewSettings& settings) override;
    void RedrawView(int resetCamera, int updateModelview) override;
    void BeginLabelEdit(orvia::shell::TreeItemId item) override;
    void SetStatusRoomSize(const std::string& text) override;
    void SetClipboardText(const std::string& text) override;
    std::string ChooseOpenFile(const std::string& filter, const std::string& folder,
                               const std::string& extension) override;
    std::string ChooseSaveFile(const std::string& filter, const std::string& folder, const std::string& proposedName,
                               const std::string& extension) override;
    std::string ChooseExportFile(const std::string& filter, const std::string& folder,
                                 const std::string& proposedName, const std::string& extension) override;
    bool EditProjectProperties(orvia::document::ProjectDialogData& data) override;

    // ---- ProjectFileChooser.
    std::string ChooseSavePath(const std::string& current) override;

    // ---- LampSheetHost.
    orvia::dialogs::LumenEstimateServices& Estimates() override;
    orvia::luminaires::DataLocation DataLocation() override { return {settings_.PathData}; }
    bool LoadLuminaire(int workbook, int record, orvia::luminaires::CLuminaire& out) override;
    void SheetClosed() override;
    std::string PicturesFolder() override;
    void ZoomPicture(const std::string& path) override;
    // "Použitá": the legend of the used luminaire types, whose OK chooses one.
    int ChooseUsedLuminaireType() override;
    // The open luminaire-system sheet, nullptr when none is.
    LampSystemSheet* OpenLampSheet() const { return lampSheet_; }

    // ---- ViewFrame. The task-area and obstacle editors do not exist yet.
    orvia::view::TreeSelection CurrentTreeSelection() const override;
    orvia::view::LampSystemEditor* OpenLampSystemEditor() override;
    orvia::view::TaskAreaEditor* OpenTaskAreaEditor() override;
    orvia::view::ObstacleEditor* OpenObstacleEditor() override;

    // AreaEditorHost (the task-area and obstacle editors).
    orvia::MessageHost& Messages() override;
    void EditorClosed(bool accepted, const std::string& name) override;
    void EnableMainPanes() override;
    void StartPointCalculationKeepingPanesDisabled() override;

    // Whether RunCommand carries the id out (in some state of the tree);
    // the frame reports the others as not available.
    static bool Handles(int id);

private:
    void ConnectTree();
    // Runs a project command; false when it is not one or its feature does
    // not exist yet (the frame then says so).
    bool RunCommand(int id);
    // The view's own commands (directions, zoom, copy, 2D/3D).
    bool RunViewCommand(int id);
    // The drawing exchange: file exports, the legend, and the commands that
    // need a running CAD program (none can be driven on this system).
    bool RunCadCommand(int id);
    std::string SaveFileDialog(const std::string& filter, const std::string& folder, const std::string& proposedName,
                               const std::string& extension, bool confirmOverwrite);
    // An import of an older project: the open-file dialog, then the import.
    void RunImport(const orvia::shell::ImportCommand& command);
    // Properties of a luminaire system: the sheet, modeless.
    bool OpenLampSystemSheet();
    // "Nová odvozená soustava svítidel" (and its three sub-commands with
    // the kind chosen): the link dialog, then the derived copy.
    bool NewDerivedSystem(int presetKind);
    // The generators with their dialogs: the L corner (1 to 4), the wall
    // row and the surroundings of the current task area.
    bool NewCorner(int corner);
    bool NewWallRow();
    bool NewSurroundings();
    // Layout optimisation or alternatives of the current room.
    bool RunLayoutTool(bool alternatives);
    // The folder dialog (32920).
    void EditFolders();
    // The view-settings sheet "Nastavení" on a start page (32835, 32837,
    // 32836, 32839): it edits a copy of the current task area's or room's
    // view settings, which the view shows while it is open.
    bool OpenViewSheet(int startPage);
    // Properties of a room: the room sheet, modal.
    bool OpenRoomSheet();
    // Properties of a task area or an obstacle system: its editor, modeless,
    // with the main panes disabled until it closes.
    bool OpenAreaEditor(orvia::shell::ItemKind kind);
    // "Legenda místností" (32921).
    void ShowRoomsLegend();
    // The road dialog read into a design; false when cancelled or refused.
    bool AskRoadDesign(orvia::shell::RoadDesign& design);
    void UpdateStatusRoomSize();
    void FillState(orvia::shell::ShellState& state);

    CMainFrame& frame_;
    orvia::SettingsStore& store_;
    orvia::shell::AppSettings settings_;
    std::unique_ptr<orvia::luminaires::LuminaireLoader> loader_;
    orvia::shell::ProjectTreeModel tree_;
    std::unique_ptr<orvia::document::COrviaDoc> doc_;
    std::unique_ptr<orvia::shell::OrviaDocumentPort> port_;
    std::unique_ptr<orvia::shell::ProjectContext> context_;
    CDatabaseTreePane* databasePane_ = nullptr;  // owned by its tree widget
    COrviaView* view_ = nullptr;  // owned by the frame (its centre)
    LampSystemSheet* lampSheet_ = nullptr;  // deleted when it closes
    CWorkSystemDialog* workEditor_ = nullptr;  // deleted when it closes
    CXSystemDialog* obstacleEditor_ = nullptr;
    // The last derivation, offered by the next one.
    int derivedKind_ = -1;
    bool derivedKeepLink_ = true;
    orvia::model::CVector derivedShift_;
    std::unique_ptr<orvia::dialogs::DocumentLumenEstimate> estimate_;
    orvia::cad::CadConnection cad_;  // the last detection's
    // The caption of the next save dialog; empty: the platform's own.
    std::string saveCaption_;
    std::unique_ptr<ReportCommands> reports_;
};
