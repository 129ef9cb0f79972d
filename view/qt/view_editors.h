#pragma once
// The open modeless editors as the view's mouse drives them: a drag edits
// the editor's working copy and shows the new values in its controls, so
// the editor and the drawing stay in step. The editors implement these;
// until they exist, view_fakes.h stands in.
#include <array>
#include <string>
#include <vector>

#include "model/room.h"

namespace orvia::view {

// Three coordinate texts in the document's length unit.
using CoordinateTexts = std::array<std::string, 3>;

// The luminaire-system sheet.
class LampSystemEditor {
public:
    virtual ~LampSystemEditor() = default;
    virtual model::CLampSystem& WorkingSystem() = 0;
    // The design page's check box "Nepravidelná soustava".
    virtual bool IrregularChecked() const = 0;
    virtual void SetIrregularChecked(bool checked) = 0;
    // Whether the irregular page is the sheet's active page.
    virtual bool IrregularPageActive() const = 0;
    // Before a drag: the active page writes its working system into the
    // room (the room follows one change behind the sheet).
    virtual void ApplyActivePageToRoom() = 0;
    // The active page's undo button, after a snapshot was pushed.
    virtual void EnableUndo() = 0;
    // The design page's "Souřadnice" edits, written without the page
    // taking them as typed changes.
    virtual void ShowCoordinates(const CoordinateTexts& texts) = 0;
    // Rebuilds the single luminaires from the working system.
    virtual void GeneratePlacements() = 0;
    // The axis radio buttons to "&Vektorem" and the axis taken from the
    // working system's vector.
    virtual void SetAxisByVector() = 0;
    virtual void SetC0AxisPerpendicular() = 0;
    virtual void ShowLuminairePosition() = 0;
    // Cells of the irregular page's grid from firstColumn on in row
    // (luminaire index + 1); the row is redrawn.
    virtual void SetIrregularCells(int row, int firstColumn, const std::vector<std::string>& texts) = 0;
    // Scrolls the irregular grid to the row, selects it and focuses its first cell.
    virtual void FocusIrregularRow(int row) = 0;
    // The edit beside "P&očet".
    virtual void ShowSwitchedOnCount(int count) = 0;
};

// The task-area dialog.
class TaskAreaEditor {
public:
    virtual ~TaskAreaEditor() = default;
    virtual model::CWorkSystem& WorkingArea() = 0;
    // Index of the edited area in the room.
    virtual int AreaIndex() const = 0;
    virtual void ShowOrigin(const CoordinateTexts& texts) = 0;
};

// The obstacle-system dialog.
class ObstacleEditor {
public:
    virtual ~ObstacleEditor() = default;
    virtual model::CXSystem& WorkingSystem() = 0;
    virtual void ShowOrigin(const CoordinateTexts& texts) = 0;
};

}  // namespace orvia::view
