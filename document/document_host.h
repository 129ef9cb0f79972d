#pragma once
// What the document asks of the main window besides messages, the wait
// cursor and the event pump (those come through orvia::Host): the project
// tree, the view, the project dialog and the road generator.
#include <string>

namespace orvia::document {

// The fields of the project dialog that a new project shows and takes back.
struct ProjectDialogData {
    std::string ProjectDate;
    int ProjectType = 0;
    std::string Company;
    std::string Projektant;
    std::string ProjectName;
    int Export0 = 0;
    std::string BuildingName;  // shown, not taken back
    std::string DwgFile;       // shown, not taken back
    int bAcadPrefere = 0;
    int bAcadUnicode = 0;
    std::string IcadKey;
};

class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    virtual void DeleteAllTreeItems() = 0;
    // Rebuilds the project tree from the document.
    virtual void FillProjectTree() = 0;
    // Index of the current room in the document's rooms, -1 when no tree
    // item is selected.
    virtual int CurrentRoomIndex() const = 0;
    // False while the program starts (the first project shows no dialog).
    virtual bool MainWindowExists() const = 0;
    // True on OK, with the edited data.
    virtual bool ShowProjectDialog(ProjectDialogData& data) = 0;
    // Runs the road generator, which may add a road room to the document.
    virtual void RunRoadGenerator() = 0;
    // After opening: the view shows the selected room.
    virtual void SetRoomShown() = 0;
    virtual void RedrawView() = 0;
    // Locks or unlocks the editing parts of the window around a calculation.
    virtual void UpdateToolbarsState(bool busy) = 0;
    // The Save command for a project that has no file yet (asks for a
    // name); false when cancelled or failed.
    virtual bool SaveProjectAs() = 0;
};

// No window at all: for command-line tools.
class NullDocumentHost : public DocumentHost {
public:
    void DeleteAllTreeItems() override {}
    void FillProjectTree() override {}
    int CurrentRoomIndex() const override { return -1; }
    bool MainWindowExists() const override { return false; }
    bool ShowProjectDialog(ProjectDialogData&) override { return false; }
    void RunRoadGenerator() override {}
    void SetRoomShown() override {}
    void RedrawView() override {}
    void UpdateToolbarsState(bool) override {}
    bool SaveProjectAs() override { return false; }
};

}  // namespace orvia::document
