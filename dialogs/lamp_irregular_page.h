#pragma once
// Page "Nepravidelná soustava": the single luminaires of an irregular
// system in a grid (position, three angles, one dimming factor per lighting
// mode), with "Přidat", "Odebrat", "Do jiné" and "Zpět". Every structural
// change is written into the room at once, with an undo snapshot, and the
// linked systems follow. A typed cell is checked when its edit ends: a
// text that is not what the column takes is refused, naming the column and
// the luminaire, and the cell shows what is stored. Enter moves to the
// next cell instead of closing the sheet; Ctrl+D fills the selection with
// its first cell.
#include <functional>

#include "dialogs/property_page.h"
#include "model/room.h"
#include "platform/status.h"

class GridCtrl;
class QPushButton;
class LampSystemSheet;

class LampIrregularPage : public PropertyPage {
    Q_OBJECT
public:
    explicit LampIrregularPage(LampSystemSheet& sheet);

    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnCommand(int commandId) override;

    GridCtrl* Grid() const { return grid_; }
    QPushButton* UndoButton() const { return undo_; }
    QPushButton* MoveButton() const { return move_; }

    // Writes the working copy into the room (the view calls it during drags).
    void RestoreSavedSystem();
    void ApplyCell(int index, int column);
    void OnAdd();
    void OnRemove();
    void OnMoveToOther();
    void OnBack();
    void OnFillSelection();
    // Chooses the target of "Do jiné"; the default shows the chooser.
    std::function<int(const orvia::model::CRoom&, int current)> chooseSystem;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnGridSelChanged(int row, int column);
    void OnEndLabelEdit(int row, int column);
    // The check of cell (index + 1, column) as typed, the stored value
    // shown in it again, and a refusal's message.
    orvia::Status CheckCell(int index, int column) const;
    void ShowStoredCell(int index, int column);
    void Refuse(const orvia::Status& refusal);
    void PushUndo();
    void AfterChange();
    bool Millimetres() const;
    void FocusRow(int row);

    LampSystemSheet& sheet_;
    GridCtrl* grid_;
    QPushButton* undo_;
    QPushButton* move_;
};
