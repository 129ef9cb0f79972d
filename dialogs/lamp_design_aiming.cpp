// The design page's aiming and the single luminaire of an irregular system:
// the C0 axis, rotation, moves, stepping, adding and removing.
#include "dialogs/lamp_design_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/core/aiming.h"
#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/core/lumen_estimate.h"
#include "dialogs/core/numeric_input.h"
#include "dialogs/core/placement.h"
#include "dialogs/lamp_design_ids.h"
#include "dialogs/lamp_irregular_page.h"
#include "dialogs/lamp_system_sheet.h"
#include "platform/format.h"
#include "platform/string_table.h"

using orvia::Format;
using orvia::model::CVector;
namespace dlg = orvia::dialogs;
using namespace lamp_design_ids;

// ---------------------------------------------------------------- aiming

void LampDesignPage::SetC0AxisPerpendicular(int fromView) {
    // Sets rotation 90 with the C0 axis that C0Perpendicular derives from the optical axis, in the
    // system and in the edits. When no such axis comes back, nothing is changed, tracking
    // included.
    auto& s = System();
    const auto c0 = dlg::C0Perpendicular(s.OpticalAxis);
    if (!c0) return;
    s.Rotation = 90;
    s.C0Axis = *c0;
    SetTracking(false);
    CVector shown = *c0;
    for (int c = 0; c < 3; ++c) SetText(edits_[kC0[c]], Format("%1.3lf", Component(shown, c)));
    SetText(edits_[kRotation], "90");
    // With fromView 1 the method returns with tracking still off and the placements not rebuilt.
    // The caller must do both, as OnMoveAimed does at its end.
    if (fromView == 1) return;  // the view rebuilds, redraws and switches tracking back itself
    GeneratePlacements();
    SetTracking(true);
    RedrawView(1);
}

void LampDesignPage::OnC90InXY() {
    ReadFields();
    SetC0AxisPerpendicular(0);
}

void LampDesignPage::OnC0InXY() {
    auto& s = System();
    // An axis this short has no usable direction, so there is nothing to derive C0 from.
    if (orvia::model::VectorLength(s.OpticalAxis) < 1e-7) return;
    ReadFields();
    const auto c0 = dlg::C0InXY(s.OpticalAxis, boxes_[kOrientationBox]->isChecked());
    if (!c0) return;
    s.C0Axis = *c0;
    // Rotation 0 belongs to this C0 axis, as 90 does to the one set in SetC0AxisPerpendicular. The
    // system and the edits must be given the same pair.
    s.Rotation = 0;
    CVector shown = *c0;
    for (int c = 0; c < 3; ++c) PutQuiet(kC0[c], Format("%1.3lf", Component(shown, c)));
    PutQuiet(kRotation, "0");
    GeneratePlacements();
    SetTracking(true);
    RedrawView(1);
}

void LampDesignPage::OnRotate(int sign) {
    ReadFields();
    SetTracking(false);
    ReadFields();
    // The sign picks the direction: with an increment of 15, a sign of -1 asks StepRotation for a
    // step of -15.
    const double rotation = dlg::StepRotation(Real(kRotation), sign * sheet_.Host().Doc().Settings.AngIncrement);
    SetText(edits_[kRotation], Format("%1.0lf", rotation));
    // The text is written with tracking off; OnRotationChanged is then called explicitly, with
    // tracking on again, to apply it.
    SetTracking(true);
    OnRotationChanged();
}

void LampDesignPage::OnMove(double dx, double dy) {
    ReadFields();
    auto& s = System();
    const double step = sheet_.Host().Doc().Settings.DimIncrement;
    // The origin is taken from the edits before the step is added. With an increment of 0.5, dx =
    // 1 moves x from 2 to 2.5, and dx = 0 leaves both the value and its edit alone.
    for (int c = 0; c < 3; ++c) Component(s.Origin, c) = Length(kOrigin[c]);
    s.Origin.x += dx * step;
    s.Origin.y += dy * step;
    // Writing the edit runs its change handler too (one more snapshot), as it always did.
    if (dx != 0) Put(kOrigin[0], LengthText(s.Origin.x));
    if (dy != 0) Put(kOrigin[1], LengthText(s.Origin.y));
    GeneratePlacements();
    RedrawView(1);
}

void LampDesignPage::OnMoveAimed(double dx, double dy) {
    ReadFields();
    auto& s = System();
    for (int c = 0; c < 3; ++c) Component(s.Origin, c) = Length(kOrigin[c]);
    const double step = sheet_.Host().Doc().Settings.DimIncrement;
    // Origin and optical axis come back as a pair and are stored together; taking one without the
    // other would change the aiming.
    const dlg::AimedMove m = dlg::MoveKeepingAim(s.Origin, s.OpticalAxis, dx * step, dy * step);
    s.Origin = m.origin;
    s.OpticalAxis = m.axis;
    // Null when the selection names no luminaire; the move then applies to the system's own fields
    // alone. The pointer reaches into the vector, so it must not be used after anything that
    // resizes Luminaires. GeneratePlacements is therefore called after its last use.
    orvia::model::COneLampSystem* one = s.SelectedLuminaire >= 0 && s.SelectedLuminaire < static_cast<int>(s.Luminaires.size())
                                            ? &s.Luminaires[static_cast<std::size_t>(s.SelectedLuminaire)]
                                            : nullptr;
    if (one != nullptr) one->OpticalAxis = m.axis;
    SetTracking(false);
    if (dx != 0) SetText(edits_[kOrigin[0]], LengthText(s.Origin.x));
    if (dy != 0) SetText(edits_[kOrigin[1]], LengthText(s.Origin.y));
    CVector axis = s.OpticalAxis;
    for (int c = 0; c < 3; ++c) SetText(edits_[kAxis[c]], Format("%1.3lf", Component(axis, c)));
    // The new optical axis must be in the system by now, since C0 is derived from it. The argument
    // 1 leaves out the placements and the redraw, which follow once below.
    SetC0AxisPerpendicular(1);
    // The current luminaire takes the new C0 axis too, so that the angles
    // shown next are those of the new aiming (rotation 90).
    if (one != nullptr) one->C0Axis = s.C0Axis;
    ShowLuminairePosition();
    SetTracking(true);
    GeneratePlacements();
    RedrawView(1);
}

void LampDesignPage::ShowLuminairePosition() {
    auto& s = System();
    if (s.SelectedLuminaire < 0 || s.SelectedLuminaire >= static_cast<int>(s.Luminaires.size())) return;
    const auto& one = s.Luminaires[static_cast<std::size_t>(s.SelectedLuminaire)];
    // Held until the method returns, so all the edit writes below fall within it.
    const orvia::dialogs::UntrackedScope quiet(Tracking());
    // The aim point is the position plus the optical axis: position (1, 2, 3) with axis (0, 0, -3)
    // gives (1, 2, 0). Input mode 2 shows this point as lengths, other modes the axis components
    // with three decimals.
    CVector aim = orvia::model::VectorSum(one.Position, one.OpticalAxis);
    CVector axis = one.OpticalAxis;
    CVector c0 = one.C0Axis;
    for (int c = 0; c < 3; ++c) {
        SetText(edits_[kAxis[c]],
                s.AxisInputMode == 2 ? LengthText(Component(aim, c)) : Format("%1.3lf", Component(axis, c)));
        SetText(edits_[kC0[c]], Format("%1.3lf", Component(c0, c)));
    }
    // A vertical axis has no heading in the plan, so azimuth and tilt are shown as 0 and the
    // rotation is measured from the X axis to C0.
    if (dlg::IsVertical(one.OpticalAxis, 1e-7)) {
        SetText(edits_[kAzimuth], "0");
        SetText(edits_[kTilt], "0");
        SetText(edits_[kRotation], Format("%1.0lf", orvia::model::VectorAngle(one.C0Axis, {1, 0, 0})));
    } else {
        // The angles are shown in whole numbers, 29.6 as "30", while the luminaire keeps its exact
        // axes.
        const auto a = orvia::model::AnglesFromAxes(one.OpticalAxis, one.C0Axis);
        SetText(edits_[kTilt], Format("%1.0lf", a.Tilt));
        SetText(edits_[kAzimuth], Format("%1.0lf", a.Heading));
        SetText(edits_[kRotation], Format("%1.0lf", a.Rotation));
    }
}

void LampDesignPage::OnStepLuminaire(int step) {
    ReadFields();
    auto& s = System();
    const int count = static_cast<int>(s.Luminaires.size());
    if (s.Irregular == 0 || count == 0) return;
    int index = s.SelectedLuminaire + step;
    // Wraps round at both ends. With three luminaires, stepping +1 from index 2 gives 3 and so 0;
    // stepping -1 from index 0 gives -1 and so 2.
    if (index >= count || index < 0) index = step > 0 ? 0 : count - 1;
    s.SelectedLuminaire = index;
    const auto& one = s.Luminaires[static_cast<std::size_t>(index)];
    // The system's own axes and origin mirror the selected luminaire, so they have to follow
    // whenever the selection changes.
    s.C0Axis = one.C0Axis;
    s.OpticalAxis = one.OpticalAxis;
    s.Origin = one.Position;
    {
        // The block ends the untracked scope before RedrawView runs.
        const orvia::dialogs::UntrackedScope quiet(Tracking());
        for (int c = 0; c < 3; ++c) SetText(edits_[kOrigin[c]], LengthText(Component(s.Origin, c)));
        ShowLuminairePosition();
    }
    RedrawView(1);
}

void LampDesignPage::OnAddLuminaire() {
    auto& s = System();
    if (s.SelectedLuminaire < 0 || s.SelectedLuminaire >= static_cast<int>(s.Luminaires.size())) return;
    // The copy starts with the position and axes of its source, so the two coincide until one is
    // moved. It becomes the selected one, and the system's origin and axes can stay as they are.
    s.Luminaires.push_back(s.Luminaires[static_cast<std::size_t>(s.SelectedLuminaire)]);
    s.SelectedLuminaire = static_cast<int>(s.Luminaires.size()) - 1;
    s.LuminaireCount = static_cast<std::int32_t>(s.Luminaires.size());
    PutQuiet(kN, Format("%d", s.LuminaireCount));
    RedrawView(1);
}

void LampDesignPage::OnRemoveLuminaire() {
    auto& s = System();
    // The last luminaire stays; an index without a luminaire removes nothing.
    if (s.Luminaires.size() < 2 || s.SelectedLuminaire < 0 || s.SelectedLuminaire >= static_cast<int>(s.Luminaires.size()))
        return;
    s.Luminaires.erase(s.Luminaires.begin() + s.SelectedLuminaire);
    // After the last entry is removed, the one before it is selected: with three luminaires and
    // index 2, the index becomes 1. Otherwise the index stays and now names the following
    // luminaire.
    if (s.SelectedLuminaire >= static_cast<int>(s.Luminaires.size()))
        s.SelectedLuminaire = static_cast<int>(s.Luminaires.size()) - 1;
    // The index is valid here, because at least two luminaires were present before the removal.
    const auto& one = s.Luminaires[static_cast<std::size_t>(s.SelectedLuminaire)];
    s.Origin = one.Position;
    s.C0Axis = one.C0Axis;
    s.OpticalAxis = one.OpticalAxis;
    // The count must match the vector before OnSetActive and the redraw run.
    s.LuminaireCount = static_cast<std::int32_t>(s.Luminaires.size());
    OnSetActive();
    RedrawView(1);
}
