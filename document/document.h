#pragma once
// The project document: the rooms with everything in them, the list of
// luminaire types, the project header, the settings, the luminaire and
// light-source caches, undo snapshots and the copies kept by copy and paste.
// It has no user interface of its own: messages, the wait cursor and the
// event pump go through orvia::Host, the tree, the view and the dialogs
// that it starts through DocumentHost.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/doc_settings.h"
#include "document/document_host.h"
#include "document/log_font.h"
#include "luminaires/luminaire_loader.h"
#include "model/project_file.h"
#include "platform/host.h"
#include "platform/settings_store.h"

namespace orvia::document {

using model::CLampSystem;
using model::CLuminaireLamp;
using model::COneLampSystem;
using model::CRoom;
using model::CUndoData;
using model::CVector;
using model::CWorkSystem;
using model::CXSystem;

inline constexpr std::size_t kMaxUndoSnapshots = 10;
// Entered flux and the flux of a luminaire-type entry count as equal within this.
inline constexpr double kFluxTolerance = 0.001;

// Kinds of the last copied system.
inline constexpr int kCopiedNone = 0;
inline constexpr int kCopiedLampSystem = -101;
inline constexpr int kCopiedWorkSystem = -102;
inline constexpr int kCopiedXSystem = -103;

class COrviaDoc {
public:
    // What the document works with. The settings store, the loader and
    // the hosts must outlive the document (the destructor writes the font
    // settings). clock gives seconds since the epoch.
    struct Services {
        SettingsStore* settings = nullptr;
        luminaires::LuminaireLoader* loader = nullptr;
        Host host;
        DocumentHost* documentHost = nullptr;
        std::function<std::int64_t()> clock;
    };

    explicit COrviaDoc(Services services);
    // The same with each service named; an empty clock is the system's.
    COrviaDoc(SettingsStore& settings, luminaires::LuminaireLoader& loader, Host host, DocumentHost& window,
              std::function<std::int64_t()> clock = {});
    ~COrviaDoc();
    COrviaDoc(const COrviaDoc&) = delete;
    COrviaDoc& operator=(const COrviaDoc&) = delete;

    // ---- Life cycle; 1 success, 0 failure.
    // A new project of the present ProjectType (the project dialog may
    // change it).
    int OnNewDocument();
    // A new project of the given type.
    int NewDocument(int projectType);
    // Reads into a fresh project and takes it only when the whole file was
    // read; otherwise the open project stays and the reason is shown.
    int OnOpenDocument(const std::string& path);
    // Writes atomically: a failed save leaves the old file intact. Saved to
    // a new path, the project takes the user's designer and firm, each only
    // when the user has one.
    int OnSaveDocument(const std::string& path);
    // Writes the settings back when a room is current.
    void OnCloseDocument();

    int IsModified() const { return modified_; }
    void SetModifiedFlag(int modified = 1) { modified_ = modified; }
    // Path of the project's file; empty for a project never saved.
    const std::string& PathName() const { return pathName_; }
    void PumpMessages();

    // ---- Model.
    model::ProjectFile Project;  // header, luminaire types, rooms, open time
    model::ProjectHeader& Header() { return Project.Header; }
    const model::ProjectHeader& Header() const { return Project.Header; }
    std::vector<CRoom>& Rooms() { return Project.Rooms; }
    const std::vector<CRoom>& Rooms() const { return Project.Rooms; }
    // The CAD drawing a pick or a drawing worked in becomes the project's
    // drawing file; a new name leaves the project modified, so that closing
    // asks to save it. An empty name (a channel that cannot tell it)
    // changes nothing.
    void TakeDrawingName(const std::string& name);
    std::vector<CLuminaireLamp>& LuminaireLamps() { return Project.LuminaireLamps; }
    // The room of the tree's selection, or nullptr.
    CRoom* CurrentRoom();

    DocSettings Settings;
    LogFont MainLogFont;

    std::vector<luminaires::CLuminaire> LuminaireCache;
    std::vector<luminaires::CLamp> LampCache;
    std::vector<CUndoData> UndoStack;
    int UndoIndex = 0;
    std::vector<CLampSystem> SavedLampSystems;
    int CopiedKind = kCopiedNone;
    CLampSystem CopiedLampSystem;
    CWorkSystem CopiedWorkSystem;
    CXSystem CopiedXSystem;
    std::vector<std::string> ManufacturerNumbers;
    std::vector<std::string> ManufacturerNames;
    std::vector<std::string> LegendLampCodes;
    std::vector<std::string> LegendLampNames;

    // ---- State.
    int Busy = 0;
    int AddRoadToTree = 1;
    int FitToWindow = 1;
    double LengthStep = 2.0;
    int CadKind = 0;
    // The selection page's preview: 1 the intensity curve, 0 the picture.
    int ShowIntensityCurve = 1;

    // ---- Settings and fonts.
    void LoadMainFont();
    void SaveMainFont();
    void LoadLegendLamps();

    // ---- Caches. 1 found or loaded, 0 not available (with the warning
    // when show is 1). They set the system's cache index and text.
    int GetSystemLuminaire(CLampSystem& system, int show);
    int GetSystemLamp(CLampSystem& system, int show);
    const luminaires::CLuminaire* FindCachedLuminaire(const CLuminaireLamp& entry) const;
    // The record of the luminaire with that catalogue code in the
    // manufacturer workbook (the loader's messages shown); below 1: none.
    long FindRecordByCode(long workbook, long code);

    // ---- Luminaire types. The rebuild also names the manufacturer of an
    // entry kept from the file, once the manufacturers' names are known.
    int RebuildLuminaireLampList();
    std::string GetLuminaireLampLabel(const CLampSystem& system) const;
    int RemoveUnusedLuminaireLamps();
    void SortLuminaireLamps();
    // The list follows the luminaires the project uses: rebuilt, and the
    // types no luminaire system of any room names any more dropped (a
    // system whose luminaire cannot be loaded here keeps its type).
    void FollowUsedLuminaireTypes();

    // ---- Services.
    static CVector GetAxisAimPoint(const COneLampSystem& luminaire);
    std::string FormatLength(double metres) const;
    std::string GetDatabaseName(int manufacturer) const;
    static std::string FormatResultValue(const CWorkSystem& area);
    static double GetResultValue(const CWorkSystem& area);
    static std::string FormatNumberAuto(double value);
    // Keeps at most ten snapshots of the room's luminaire systems; the
    // caller enables its undo button. A snapshot holds the state before a
    // change, so that undoing it returns to what the designer saw.
    void PushUndo(const CRoom& room);
    bool CanUndo() const { return !UndoStack.empty(); }
    // Puts the newest snapshot back into the room and forgets it; false when
    // there is none.
    bool PopUndo(CRoom& room);
    // Forgets the newest snapshot when the room holds just what it holds: a
    // command that changed nothing leaves no step to undo.
    void DropUnchangedUndo(const CRoom& room);
    void SortRoomsByNumber();

    // ---- Derived systems: each returns the transformed copy. kind -1
    // keeps the copy's own link; 0..3 first sets its link to (shift, kind).
    CLampSystem CopySystemsMirrorX(CLampSystem system, CVector shift, int kind);
    CLampSystem CopySystemsMirrorY(CLampSystem system, CVector shift, int kind);
    CLampSystem CopySystemsMirrored(CLampSystem system, CVector shift, int kind);
    CLampSystem CopySystemsShifted(CLampSystem system, CVector shift, int kind);
    CLampSystem CopySystemShifted(CLampSystem system, CVector shift, int kind);

    // ---- The project dialog of the project-properties command: the values
    // it shows, and its OK (every field back, the report's firm and designer
    // where empty, settings IcadKey, Export0, Projektant and Company
    // written, the document marked modified; the new project's dialog takes
    // the same, unmarked). The change of project type is the
    // command's own (it concerns the current room).
    ProjectDialogData ProjectDialogValues() const;
    void ApplyProjectProperties(const ProjectDialogData& data);

    Host& HostServices() { return services_.host; }
    DocumentHost& DocHost() { return *services_.documentHost; }
    std::int64_t Now() const { return services_.clock(); }

private:
    void RefreshManufacturer(CLuminaireLamp& entry, const CLampSystem& system) const;
    void ShowMessage(const std::string& text, MsgIcon icon);
    void ShowWarning(int stringId);
    void ApplyProjectDialog(const ProjectDialogData& data);
    bool ProjectDialogOnNew();
    void LoadCachesAfterOpen();
    // The cache element's symmetry code for the axis mirrors; a luminaire
    // that cannot be loaded counts as having none.
    int SystemSymmetry(CLampSystem& system);
    // Index of the luminaire's legend lamp (first or last match), or -1.
    int LegendIndex(const luminaires::CLuminaire& luminaire, bool lastMatch) const;

    Services services_;
    SettingsStore& store_;
    std::string pathName_;
    int modified_ = 0;
};

}  // namespace orvia::document
