#include "document/document.h"

#include <utility>

#include "document/doc_globals.h"
#include "model/new_project.h"
#include "platform/string_table.h"

namespace orvia::document {

COrviaDoc::COrviaDoc(Services services)
    : services_(std::move(services)), store_(*services_.settings) {
    if (!services_.clock) services_.clock = model::CurrentTime;
    g_bAcadUnicode = 0;
    LoadMainFont();
    Header().BaseFont = store_.GetString(kMainSection, "BaseFont", Header().BaseFont);
    Header().HeightFont = store_.GetInt(kMainSection, "HeightFont", Header().HeightFont);
    Project.OpenTime = Now();
}

COrviaDoc::COrviaDoc(SettingsStore& settings, luminaires::LuminaireLoader& loader, Host host, DocumentHost& window,
                     std::function<std::int64_t()> clock)
    : COrviaDoc(Services{&settings, &loader, host, &window, std::move(clock)}) {}

COrviaDoc::~COrviaDoc() {
    SaveMainFont();
    store_.SetString(kMainSection, "BaseFont", Header().BaseFont);
    store_.SetInt(kMainSection, "HeightFont", Header().HeightFont);
    store_.Flush();
}

void COrviaDoc::ShowMessage(const std::string& text, MsgIcon icon) {
    if (services_.host.messages) services_.host.messages->ShowMessage(text, icon, MsgButtons::Ok);
}

void COrviaDoc::ShowWarning(int stringId) { ShowMessage(LoadString(stringId), MsgIcon::Warning); }

void COrviaDoc::PumpMessages() {
    if (services_.host.busy) services_.host.busy->PumpMessages();
}

CRoom* COrviaDoc::CurrentRoom() {
    const int index = DocHost().CurrentRoomIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= Rooms().size()) return nullptr;
    return &Rooms()[static_cast<std::size_t>(index)];
}

void COrviaDoc::LoadMainFont() {
    MainLogFont = document::LoadMainFont(store_, Header().BaseFont, Header().HeightFont);
}

void COrviaDoc::SaveMainFont() { document::SaveMainFont(store_, MainLogFont); }

void COrviaDoc::LoadLegendLamps() {
    LegendLampCodes.clear();
    LegendLampNames.clear();
    services_.loader->ReadLegendLamps(LegendLampCodes, LegendLampNames);
}

// ------------------------------------------------------------------ New

void COrviaDoc::TakeDrawingName(const std::string& name) {
    if (name.empty() || name == Header().DwgFile) return;
    Header().DwgFile = name;
    SetModifiedFlag();
}

int COrviaDoc::NewDocument(int projectType) {
    Header().ProjectType = projectType;
    return OnNewDocument();
}

// The new-project dialog and the properties command take the same fields,
// the building and its drawing included.
void COrviaDoc::ApplyProjectDialog(const ProjectDialogData& data) {
    Settings.Company = data.Company;
    Settings.Projektant = data.Projektant;
    Header().ProjectName = data.ProjectName;
    Header().ProjectType = data.ProjectType;
    Header().ProjectDate = data.ProjectDate;
    if (Header().ProjectCompany.empty()) Header().ProjectCompany = data.Company;
    if (Header().ProjectDesigner.empty()) Header().ProjectDesigner = data.Projektant;
    Header().BuildingName = data.BuildingName;
    Header().DwgFile = data.DwgFile;
    Settings.bAcadPrefere = data.bAcadPrefere;
    Settings.Export0 = data.Export0;
    g_bAcadUnicode = data.bAcadUnicode;
    g_bstrIcadKey = data.IcadKey;
    store_.SetString(kMainSection, "IcadKey", g_bstrIcadKey);
    store_.SetInt(kMainSection, "Export0", Settings.Export0);
    // The firm and designer typed are the user's from now on, whichever
    // dialog took them: the next Save As stamps them from the settings.
    store_.SetString(kMainSection, "Projektant", Settings.Projektant);
    store_.SetString(kMainSection, "Company", Settings.Company);
}

ProjectDialogData COrviaDoc::ProjectDialogValues() const {
    ProjectDialogData data;
    data.ProjectDate = Project.Header.ProjectDate;
    data.ProjectType = Project.Header.ProjectType;
    data.Company = Settings.Company;
    data.Projektant = Settings.Projektant;
    data.ProjectName = Project.Header.ProjectName;
    data.Export0 = Settings.Export0;
    data.BuildingName = Project.Header.BuildingName;
    data.DwgFile = Project.Header.DwgFile;
    data.bAcadPrefere = Settings.bAcadPrefere;
    data.bAcadUnicode = g_bAcadUnicode;
    data.IcadKey = g_bstrIcadKey;
    return data;
}

void COrviaDoc::ApplyProjectProperties(const ProjectDialogData& data) {
    ApplyProjectDialog(data);
    SetModifiedFlag();
}

bool COrviaDoc::ProjectDialogOnNew() {
    if (Settings.ViewProjectDialog != 1 || !DocHost().MainWindowExists()) return false;
    ProjectDialogData data = ProjectDialogValues();
    if (!DocHost().ShowProjectDialog(data)) return false;
    ApplyProjectDialog(data);
    return true;
}

int COrviaDoc::OnNewDocument() {
    pathName_.clear();
    modified_ = 0;
    // A new project is a new editing session.
    Project.OpenTime = Now();
    Header().EditingTime = 0;
    LoadLegendLamps();
    CRoom room;
    LoadMainFont();
    FitToWindow = 1;
    ReadNewProjectSettings(store_, Settings, Header(), room);
    ProjectDialogOnNew();
    ReadIsolineSettings(store_, room.ViewSettings);
    DocHost().DeleteAllTreeItems();
    Rooms().clear();
    // The previous project's luminaire types are none of this one's.
    LuminaireLamps().clear();
    const int type = Header().ProjectType;
    model::ApplyProjectType(type, Header(), room);
    if (type == model::kProjectRoads) {
        // The road generator decides whether the project gets a road; the
        // tree is filled once below.
        AddRoadToTree = 0;
        DocHost().RunRoadGenerator();
        AddRoadToTree = 1;
    } else {
        Rooms().push_back(std::move(room));
    }
    DocHost().FillProjectTree();
    return 1;
}

// ----------------------------------------------------------------- Open

void COrviaDoc::LoadCachesAfterOpen() {
    // Messages until the first failure of each kind; the lookups run on
    // copies, so they only fill the caches.
    int showLuminaire = 1;
    int showLamp = 1;
    for (const CRoom& room : Rooms()) {
        for (CLampSystem system : room.LampSystems) {
            // A system with no luminaire chosen yet (as a new room's) has
            // nothing to load and is no fault; the calculation names it.
            if (system.LuminaireDatabase <= 0 || system.LuminaireRecord <= 0) continue;
            if (!GetSystemLuminaire(system, showLuminaire)) {
                showLuminaire = 0;
                continue;
            }
            if (!GetSystemLamp(system, showLamp)) showLamp = 0;
        }
    }
}

int COrviaDoc::OnOpenDocument(const std::string& path) {
    g_bstrIcadKey = store_.GetString(kMainSection, "IcadKey", g_bstrIcadKey);
    // Load reads into a fresh project and replaces this one only when the
    // whole file was read, so a damaged file leaves the open project as
    // it was, tree included.
    if (const Status loaded = Project.Load(path); !loaded) {
        ShowMessage(loaded.Message(), MsgIcon::Error);
        return 0;
    }
    pathName_ = path;
    modified_ = 0;
    Project.OpenTime = Now();
    DocHost().DeleteAllTreeItems();
    LoadLegendLamps();
    LoadCachesAfterOpen();
    RebuildLuminaireLampList();
    // The user's own block prefix and fonts take the place of the stored ones.
    Settings.BlockPrefix = store_.GetString(kMainSection, "BlockPrefix", Settings.BlockPrefix);
    // The user's firm and designer, which the project dialog shows and
    // Save As stamps, are the user's whatever project is open.
    Settings.Projektant = store_.GetString(kMainSection, "Projektant", Settings.Projektant);
    Settings.Company = store_.GetString(kMainSection, "Company", Settings.Company);
    LoadMainFont();
    Header().BaseFont = store_.GetString(kMainSection, "BaseFont", Header().BaseFont);
    Header().HeightFont = store_.GetInt(kMainSection, "HeightFont", Header().HeightFont);
    FitToWindow = 1;
    DocHost().FillProjectTree();
    DocHost().SetRoomShown();
    return 1;
}

// ----------------------------------------------------------- Save, close

int COrviaDoc::OnSaveDocument(const std::string& path) {
    if (path != pathName_) {
        // A project saved to a new file carries the present user's name;
        // a user who has none leaves the project's own.
        const std::string designer = store_.GetString(kMainSection, "Projektant", Settings.Projektant);
        const std::string company = store_.GetString(kMainSection, "Company", Settings.Company);
        if (!designer.empty()) Header().ProjectDesigner = designer;
        if (!company.empty()) Header().ProjectCompany = company;
    }
    FollowUsedLuminaireTypes();
    if (const Status saved = Project.Save(path, Now()); !saved) {
        ShowMessage(saved.Message(), MsgIcon::Error);
        return 0;
    }
    pathName_ = path;
    modified_ = 0;
    return 1;
}

void COrviaDoc::OnCloseDocument() {
    const CRoom* room = CurrentRoom();
    if (!room) return;
    SaveMainFont();
    WriteCloseSettings(store_, Settings, Header(), *room);
    store_.Flush();
}

}  // namespace orvia::document
