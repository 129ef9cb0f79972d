#pragma once
// The modeless sheet "Soustava svítidel" that edits one luminaire system of
// one room: the selection page, the design page and, while the system is
// irregular, the irregular page. The pages edit a working copy; the design
// and irregular pages write it into the room at each change, so that the
// view follows. OK stores the last state and marks the document modified
// when the room's systems differ from those it opened with; "Storno", Esc
// and the close box restore every luminaire system of the room as it was
// when the sheet opened.
//
// The room view reaches the sheet as its LampSystemEditor while it is open.
#include "dialogs/lamp_choice_owner.h"
#include "dialogs/lamp_sheet_host.h"
#include "dialogs/property_sheet.h"
#include "model/room.h"
#include "view/qt/view_editors.h"

class LampSelectPage;
class LampDesignPage;
class LampIrregularPage;

// Shortcut commands of the sheet (its accelerator table).
namespace lamp_commands {
inline constexpr int kEnter = 32854, kEscape = 32853, kIrregularToggle = 163;
inline constexpr int kMoveLeft = 32907, kMoveRight = 32910, kMoveUp = 32911, kMoveDown = 32912;
inline constexpr int kNextRight = 32894, kNextUp = 32895, kPreviousLeft = 32896, kPreviousDown = 32897;
inline constexpr int kAimedRight = 32903, kAimedLeft = 32904, kAimedUp = 32905, kAimedDown = 32906;
inline constexpr int kFillSelection = 32923;
}  // namespace lamp_commands

class LampSystemSheet : public PropertySheet,
                        public orvia::view::LampSystemEditor,
                        public orvia::dialogs::LampChoiceOwner {
    Q_OBJECT
public:
    LampSystemSheet(orvia::dialogs::LampSheetHost& host, int room, int system, QWidget* parent = nullptr);
    ~LampSystemSheet() override;

    orvia::dialogs::LampSheetHost& Host() override { return host_; }
    orvia::document::COrviaDoc& Doc() { return host_.Doc(); }
    int RoomIndex() const { return room_; }
    int SystemIndex() const { return system_; }
    orvia::model::CLampSystem& Working() override { return working_; }
    // The selection page's choice reaches the room at once while the
    // system was last confirmed on that page.
    void ChoiceTaken() override;
    // The edited room, nullptr when the index no longer names one.
    orvia::model::CRoom* Room();
    // The room's copy of the edited system, nullptr when gone.
    orvia::model::CLampSystem* RoomSystem();
    // Writes the working copy into the room (indices checked again) and
    // marks the room's results stale (an unchanged system changes nothing).
    void StoreWorkingCopy();

    LampSelectPage* SelectPage() const { return select_; }
    LampDesignPage* DesignPage() const { return design_; }
    LampIrregularPage* IrregularPage() const { return irregular_; }
    // Command 163: adds or removes the irregular page after the design
    // page's box changed.
    void OnIrregularPageToggle();
    // The source of the edited system and the systems derived from it
    // follow the working copy.
    void UpdateLinkedSystems();
    // The systems derived from system `source` follow it.
    void UpdateDerivedFrom(int source);
    // The undo buttons of the design and irregular pages.
    void EnableUndoButtons(bool enable);

    // ---- The room view's editor interface.
    orvia::model::CLampSystem& WorkingSystem() override { return working_; }
    bool IrregularChecked() const override;
    void SetIrregularChecked(bool checked) override;
    bool IrregularPageActive() const override;
    void ApplyActivePageToRoom() override;
    void EnableUndo() override { EnableUndoButtons(true); }
    void ShowCoordinates(const orvia::view::CoordinateTexts& texts) override;
    void GeneratePlacements() override;
    void SetAxisByVector() override;
    void SetC0AxisPerpendicular() override;
    void ShowLuminairePosition() override;
    void SetIrregularCells(int row, int firstColumn, const std::vector<std::string>& texts) override;
    void FocusIrregularRow(int row) override;
    void ShowSwitchedOnCount(int count) override;

protected:
    bool OnSheetCommand(int commandId) override;
    void OnOK() override;
    void OnCancel() override;
    void OnEscapeKey() override;

private:
    void AddShortcuts();
    void AddIrregularPage();
    // Activates the page the system was last confirmed on.
    void OpenLastPage();
    // Every way of closing ends here: position kept, the view told;
    // `edited`: OK stored a change (SystemsEdited).
    void Finish(int result, bool edited = false);

    orvia::dialogs::LampSheetHost& host_;
    int room_;
    int system_;
    orvia::model::CLampSystem working_;
    LampSelectPage* select_ = nullptr;
    LampDesignPage* design_ = nullptr;
    LampIrregularPage* irregular_ = nullptr;
    bool finished_ = false;
};
