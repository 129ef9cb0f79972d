#pragma once
// Page "Návrh soustavy svítidel" of the luminaire-system sheet: origin,
// spacings and counts of a regular array, aiming, the lumen-method numbers,
// the layout options and the switch to an irregular system. Every change
// is one undo step or part of one (EditSteps): the snapshot of the room is
// taken before it, the working copy changes, the single luminaires are
// rebuilt, the view redrawn and the working copy stored into the room, so
// that the room always holds what the designer sees.
#include <functional>
#include <map>

#include "dialogs/core/edit_steps.h"

#include "dialogs/property_page.h"
#include "model/room.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class LampSystemSheet;

class LampDesignPage : public PropertyPage {
    Q_OBJECT
public:
    explicit LampDesignPage(LampSystemSheet& sheet);

    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnCommand(int commandId) override;

    // ---- Called by the sheet and, through it, by the room view.
    void ReadFields();
    // Reads the fields and stores the working copy into the room.
    void ApplyToDocument();
    void GeneratePlacements();
    void RedrawView(int linked);
    void OnAxisByVector();
    void SetC0AxisPerpendicular(int fromView);
    void ShowLuminairePosition();
    void ShowOrigin(const std::array<std::string, 3>& texts);
    void ShowCount(int count);
    void EnableUndo(bool enable);
    bool IrregularChecked() const;
    void SetIrregularChecked(bool checked);

    QLineEdit* Edit(int id) const { return edits_.at(id); }
    QPushButton* Button(int id) const { return buttons_.at(id); }
    QCheckBox* Box(int id) const { return boxes_.at(id); }

    // ---- Commands (buttons and keys).
    void OnByCounts();
    void OnBySpacings();
    void OnCentre();
    void OnDistribute();
    void OnEm();
    void OnCount();
    void OnC0InXY();
    void OnC90InXY();
    void OnRotate(int sign);
    void OnMove(double dx, double dy);
    void OnMoveAimed(double dx, double dy);
    void OnStepLuminaire(int step);
    void OnAddLuminaire();
    void OnRemoveLuminaire();
    void OnUndo();
    void OnIrregular();
    void OnGeneralSpacing();
    void OnGeneralOrientation();
    void OnAxisMode(int mode);
    // Typing in progress ends: the view took the luminaires by the mouse.
    void ForgetTyping();

private:
    void Build();
    QLineEdit* AddEdit(int id, std::function<void()> handler);
    QPushButton* AddButton(int id, const QString& text, std::function<void()> handler);
    orvia::model::CLampSystem& System();
    orvia::model::CRoom* Room();
    bool Millimetres() const;
    double Length(int id) const;
    double Real(int id) const;
    long Whole(int id) const;
    std::string LengthText(double metres) const;
    void Put(int id, const std::string& text);
    void PutQuiet(int id, const std::string& text);
    // One undo step around a change: the snapshot before it when it begins
    // a new step (typedField: the edit typed in, -1 for a command), the
    // working copy stored into the room after it.
    void BeginStep(int typedField);
    void EndStep(int typedField);
    void RunStep(int typedField, const std::function<void()>& change);
    bool OnKey(int commandId);
    void ShowMessage(const std::string& text);
    void ShowAngles();
    void ShowAxes();
    void EstimateFor(int trigger);
    // The count or Em field was left after typing with no luminaire chosen.
    void OnEstimateFieldLeft();

    void OnOriginChanged(int component);
    void OnSpacingChanged();
    void OnCountsChanged();
    void OnAxisChanged(int component);
    void OnC0Changed(int component);
    void OnAngleChanged(bool tilt);
    void OnRotationChanged();

    LampSystemSheet& sheet_;
    std::map<int, QLineEdit*> edits_;
    std::map<int, QPushButton*> buttons_;
    std::map<int, QCheckBox*> boxes_;
    std::map<int, QRadioButton*> radios_;
    orvia::dialogs::EditSteps steps_;
    bool missingLuminaire_ = false;
};
