#pragma once
// What the room view needs of the main window: the project tree's
// selection, the open editors, the main panes and the point calculation.
// Plain C++ so that tests can stand in for the window.
#include "view/qt/view_editors.h"

namespace orvia::view {

// The folders of a room in the project tree.
enum class TreeFolder { None, LampSystems, TaskAreas, Obstacles, Other };

// The project tree's current item (the caret item, else the drop-highlight
// item) as the view reads it.
struct TreeSelection {
    int roomIndex = -1;                  // item data of the top-level item; -1 without an item
    TreeFolder folder = TreeFolder::None;  // the folder the item is or lies in; None on the room item
    bool isFolder = false;               // the item is the folder itself
    int elementIndex = -1;               // item data of an element under a folder
};

class ViewFrame {
public:
    virtual ~ViewFrame() = default;
    virtual TreeSelection CurrentTreeSelection() const = 0;
    // The open editors; nullptr for a closed one.
    virtual LampSystemEditor* OpenLampSystemEditor() = 0;
    virtual TaskAreaEditor* OpenTaskAreaEditor() = 0;
    virtual ObstacleEditor* OpenObstacleEditor() = 0;
    // Command 155: the modeless editors closed, the menu bar, the toolbars
    // and the workspace pane are enabled again.
    virtual void EnableMainPanes() = 0;
    // The point calculation of the current room, started after a luminaire
    // drag with "Okamžitý výpočet" on; the main panes stay disabled at its
    // end because the luminaire-system sheet is still open.
    virtual void StartPointCalculationKeepingPanesDisabled() = 0;
};

// No window: no selection and no editors.
class NullViewFrame : public ViewFrame {
public:
    TreeSelection CurrentTreeSelection() const override { return {}; }
    LampSystemEditor* OpenLampSystemEditor() override { return nullptr; }
    TaskAreaEditor* OpenTaskAreaEditor() override { return nullptr; }
    ObstacleEditor* OpenObstacleEditor() override { return nullptr; }
    void EnableMainPanes() override {}
    void StartPointCalculationKeepingPanesDisabled() override {}
};

}  // namespace orvia::view
