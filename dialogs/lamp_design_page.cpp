/*
 * Lets the user design a lamp system by position, spacing, counts, aiming and lumen estimate, and
 * keeps controls, working system and room in step. Changes made by typing, buttons or keys run
 * through RunStep, which takes a room snapshot before the handler and stores the working copy in
 * the room after it. A typical handler reads the fields into the working system, lets the dialog
 * core compute, writes derived texts back, rebuilds the placements and redraws. OnSetActive fills
 * the controls with tracking off, and OnKillActive checks the texts before it takes them over.
 * Undo restores the room, copies its system back and fills the page again.
 */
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
#include <functional>

#include "dialogs/core/aiming.h"
#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/core/lumen_estimate.h"
#include "dialogs/core/numeric_input.h"
#include "dialogs/core/placement.h"
#include "dialogs/core/room_sheet.h"
#include "dialogs/lamp_design_ids.h"
#include "dialogs/lamp_irregular_page.h"
#include "dialogs/lamp_system_sheet.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/string_table.h"

using orvia::Format;
using orvia::model::CVector;
namespace dlg = orvia::dialogs;
using namespace lamp_design_ids;

LampDesignPage::LampDesignPage(LampSystemSheet& sheet)
    : PropertyPage(QString::fromUtf8("Návrh soustavy svítidel")), sheet_(sheet) {
    Build();
}

// ---------------------------------------------------------------- helpers

orvia::model::CLampSystem& LampDesignPage::System() { return sheet_.Working(); }
// Can be null: the layout commands and the estimate then return early.
orvia::model::CRoom* LampDesignPage::Room() { return sheet_.Room(); }
bool LampDesignPage::Millimetres() const { return sheet_.Host().Doc().Settings.Unitmm == 1; }
// Lengths depend on the document's unit both when read here and when written by LengthText, so the
// two must use the same Millimetres(). Angles and vector components go through Real, which takes
// no unit.
double LampDesignPage::Length(int id) const { return dlg::ReadLength(Text(edits_.at(id)), Millimetres()); }
double LampDesignPage::Real(int id) const { return dlg::ReadReal(Text(edits_.at(id))); }
long LampDesignPage::Whole(int id) const { return dlg::AtolPrefix(Text(edits_.at(id))); }
std::string LampDesignPage::LengthText(double metres) const { return dlg::FormatLength(metres, Millimetres()); }
// Writes with tracking as it stands, so a handler may follow as if the text had been typed. For a
// text derived inside a handler use PutQuiet, or the handlers could call each other.
void LampDesignPage::Put(int id, const std::string& text) { SetText(edits_.at(id), text); }

void LampDesignPage::PutQuiet(int id, const std::string& text) {
    orvia::dialogs::UntrackedScope quiet(Tracking());
    SetText(edits_.at(id), text);
}

// The message host may be absent; the text is then dropped and the caller goes on as if it had
// been shown.
void LampDesignPage::ShowMessage(const std::string& text) {
    if (orvia::MessageHost* messages = sheet_.Host().Doc().HostServices().messages)
        messages->ShowMessage(text, orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
}

// ---------------------------------------------------------------- undo steps

// The room holds what the designer sees at the end of every change, so the
// snapshot taken before a step is the state the step starts from.
void LampDesignPage::BeginStep(int typedField) {
    // When steps_ refuses, the change belongs to a step already open, and a second snapshot would
    // split it in two.
    if (!steps_.Begin(typedField)) return;
    if (orvia::model::CRoom* room = Room()) {
        sheet_.Host().Doc().PushUndo(*room);
        sheet_.EnableUndoButtons(true);
    }
}

void LampDesignPage::EndStep(int typedField) {
    // Stored even when the step stays open, because the next snapshot and the comparison below
    // look at the room and not at the working copy.
    sheet_.StoreWorkingCopy();
    if (!steps_.End(typedField)) return;
    // A command that changed nothing leaves no step to undo.
    auto& doc = sheet_.Host().Doc();
    if (orvia::model::CRoom* room = Room()) doc.DropUnchangedUndo(*room);
    // Asked again after the drop, since the snapshot just removed may have been the only one.
    sheet_.EnableUndoButtons(doc.CanUndo());
}

// Brackets one change: typedField is the id of the edit for typing, and -1 for a button, box,
// radio or key. The change runs before this returns, so a lambda may capture locals by reference,
// as OnCommand does.
void LampDesignPage::RunStep(int typedField, const std::function<void()>& change) {
    BeginStep(typedField);
    change();
    EndStep(typedField);
}

void LampDesignPage::ForgetTyping() { steps_.Reset(); }

bool LampDesignPage::IrregularChecked() const { return boxes_.at(kIrregularBox)->isChecked(); }
// Sets the mark only. OnIrregular hangs on the clicked signal, which setChecked does not send, so
// the caller has to see to the rest.
void LampDesignPage::SetIrregularChecked(bool checked) { boxes_.at(kIrregularBox)->setChecked(checked); }
void LampDesignPage::EnableUndo(bool enable) { buttons_.at(kUndoButton)->setEnabled(enable); }

// Expects texts already formatted in the document's unit. They are written quietly so that
// OnOriginChanged does not read them back and rebuild the placements.
void LampDesignPage::ShowOrigin(const std::array<std::string, 3>& texts) {
    for (int c = 0; c < 3; ++c) PutQuiet(kOrigin[c], texts[static_cast<std::size_t>(c)]);
}

void LampDesignPage::ShowCount(int count) { PutQuiet(kN, Format("%d", count)); }

// The edits show whole numbers while the system keeps the fraction: a tilt of 12.6 appears as 13.
// OnAngleChanged and OnRotationChanged read all three edits, so from then on the shown value is
// the stored one.
void LampDesignPage::ShowAngles() {
    const auto& s = System();
    PutQuiet(kTilt, Format("%1.0lf", s.Tilt));
    PutQuiet(kAzimuth, Format("%1.0lf", s.Heading));
    PutQuiet(kRotation, Format("%1.0lf", s.Rotation));
}

void LampDesignPage::ShowAxes() {
    const auto& s = System();
    // In mode 2 the axis edits show the point aimed at, which is origin plus optical axis: origin
    // z 3 with axis z -1 shows 2. OnAxisChanged takes the origin off again, so the two must stay
    // inverse.
    const CVector aim = orvia::model::VectorSum(s.Origin, s.OpticalAxis);
    for (int c = 0; c < 3; ++c) {
        // Copies, because Component wants a non-const reference and s is const here.
        CVector axis = s.OpticalAxis;
        CVector c0 = s.C0Axis;
        CVector point = aim;
        PutQuiet(kAxis[c], s.AxisInputMode == 2 ? LengthText(Component(point, c)) : Format("%1.3lf", Component(axis, c)));
        PutQuiet(kC0[c], Format("%1.3lf", Component(c0, c)));
    }
}

// ---------------------------------------------------------------- frame

bool LampDesignPage::OnSetActive() {
    auto& s = System();
    // Off until the controls are filled. A handler running in between would call ReadFields and
    // pull texts not yet written over the values still to be shown.
    SetTracking(false);
    SetText(edits_[kLuminaireText], s.LuminaireText);
    SetText(edits_[kLampText], s.LampText);
    const auto& doc = sheet_.Host().Doc();
    EnableUndo(doc.CanUndo());
    Put(kN, Format("%ld", static_cast<long>(s.LuminaireCount)));
    Put(kEm, Format("%1.1lf", s.RequiredIlluminance));
    Put(kCount1, Format("%ld", static_cast<long>(s.Count1)));
    Put(kCount2, Format("%ld", static_cast<long>(s.Count2)));
    // A height of 0.001 or less is replaced by the room height, and then a negative origin z by
    // the mounting height. The order matters: height 0 and z -1 in a room 3 high give 3 for both.
    if (s.MountingHeight <= 0.001 && Room() != nullptr) s.MountingHeight = Room()->Height;
    if (s.Origin.z < 0) s.Origin.z = s.MountingHeight;
    ShowAngles();
    for (int c = 0; c < 3; ++c) {
        Put(kOrigin[c], LengthText(Component(s.Origin, c)));
        Put(kSpacing1[c], LengthText(Component(s.Spacing1, c)));
        Put(kSpacing2[c], LengthText(Component(s.Spacing2, c)));
    }
    ShowAxes();
    boxes_[kSpacingBox]->setChecked(s.GeneralSpacing != 0);
    boxes_[kOrientationBox]->setChecked(s.GeneralOrientation != 0);
    boxes_[kCentreBox]->setChecked(s.CentreOnDistribute != 0);
    boxes_[kIrregularBox]->setChecked(s.Irregular != 0);
    for (auto& [id, radio] : radios_) radio->setChecked(false);
    if (s.AxisInputMode == 1) radios_[kRadioAngles]->setChecked(true);
    if (s.AxisInputMode == 2) radios_[kRadioAim]->setChecked(true);
    if (s.AxisInputMode == 3) radios_[kRadioVector]->setChecked(true);
    // These take their state from the boxes, so the boxes are set first. OnGeneralOrientation
    // comes last because, when its own box is clear, it also clears the general spacing box.
    OnIrregular();
    OnGeneralSpacing();
    OnGeneralOrientation();
    SetTracking(true);
    return true;
}

bool LampDesignPage::OnKillActive() {
    // What cannot be an array is refused where OK is pressed, with the
    // field named; the page stays.
    dlg::LayoutTexts texts;
    for (int c = 0; c < 3; ++c) {
        const int ids[3] = {kOrigin[c], kSpacing1[c], kSpacing2[c]};
        for (int row = 0; row < 3; ++row) {
            // Row 0 is the origin, row 1 spacing 1 and row 2 spacing 2, three components each; the
            // Y of spacing 2 lands at 2 * 3 + 1 = 7.
            const auto i = static_cast<std::size_t>(row * 3 + c);
            texts.lengths[i] = Text(edits_.at(ids[row]));
            texts.enabled[i] = edits_.at(ids[row])->isEnabled();
        }
    }
    texts.count1 = Text(edits_.at(kCount1));
    texts.count2 = Text(edits_.at(kCount2));
    // One flag is enough for both counts, since OnIrregular enables and disables them together.
    texts.countsEnabled = edits_.at(kCount1)->isEnabled();
    texts.generalSpacing = boxes_.at(kSpacingBox)->isChecked();
    // Checked before anything is written, so a refused page leaves the working system as it was.
    if (const orvia::Status checked = dlg::CheckLayoutTexts(texts, Millimetres()); !checked) {
        ShowMessage(checked.Message());
        return false;
    }
    auto& s = System();
    s.CentreOnDistribute = boxes_[kCentreBox]->isChecked();
    s.GeneralOrientation = boxes_[kOrientationBox]->isChecked();
    s.GeneralSpacing = boxes_[kSpacingBox]->isChecked();
    ReadFields();
    GeneratePlacements();
    sheet_.Host().RedrawView(0, 1);
    return true;
}

// Takes over counts, required illuminance, origin and spacings, but only from enabled edits: a
// disabled one keeps its stored value, so an irregular system does not lose its spacings. Axes and
// angles are left out, because their own handlers store them.
void LampDesignPage::ReadFields() {
    auto& s = System();
    auto enabled = [this](int id) { return edits_.at(id)->isEnabled(); };
    if (enabled(kN)) s.LuminaireCount = static_cast<std::int32_t>(Whole(kN));
    if (enabled(kEm)) s.RequiredIlluminance = Real(kEm);
    for (int c = 0; c < 3; ++c)
        if (enabled(kOrigin[c])) Component(s.Origin, c) = Length(kOrigin[c]);
    for (int c = 0; c < 3; ++c)
        if (enabled(kSpacing1[c])) Component(s.Spacing1, c) = Length(kSpacing1[c]);
    for (int c = 0; c < 3; ++c)
        if (enabled(kSpacing2[c])) Component(s.Spacing2, c) = Length(kSpacing2[c]);
    // A count beyond the limit is not taken: the refusal comes when the
    // luminaires are rebuilt.
    if (enabled(kCount1)) s.Count1 = static_cast<std::int32_t>(std::clamp(Whole(kCount1), -1L, 1L << 20));
    // Both clamps keep the long inside 32 bits: 5000000 is stored as 1048576 and -7 as -1.
    if (enabled(kCount2)) s.Count2 = static_cast<std::int32_t>(std::clamp(Whole(kCount2), -1L, 1L << 20));
}

// Takes the texts in first, so that the room also gets what was typed last. Unlike OnKillActive it
// neither checks the layout nor rebuilds the placements.
void LampDesignPage::ApplyToDocument() {
    ReadFields();
    sheet_.StoreWorkingCopy();
}

void LampDesignPage::GeneratePlacements() {
    orvia::model::CRoom* room = Room();
    // Without a room one mode is assumed. A failure below is only reported, and the callers go on
    // to redraw.
    const int modes = room ? static_cast<int>(room->Modes.size()) : 1;
    if (orvia::Status s = dlg::GeneratePlacements(System(), modes); !s) ShowMessage(s.Message());
}

// With linked set to 1 the linked systems are updated before the redraw, so the view shows them in
// the same pass; OnIrregular passes 0 and leaves them alone.
void LampDesignPage::RedrawView(int linked) {
    if (linked == 1) sheet_.UpdateLinkedSystems();
    sheet_.Host().RedrawView(0, 1);
}

// ---------------------------------------------------------------- change handlers

void LampDesignPage::OnOriginChanged(int component) {
    // The texts go into the system first, because the placements are built from the system and not
    // from the edits; the redraw comes last to show the new ones.
    ReadFields();
    (void)component;
    GeneratePlacements();
    RedrawView(1);
}

void LampDesignPage::OnSpacingChanged() {
    ReadFields();
    GeneratePlacements();
    RedrawView(1);
}

void LampDesignPage::OnCountsChanged() {
    // Checked as long values, before the product is formed and before they are cut to 32 bits. A
    // refused pair leaves the stored counts as they were.
    const long c1 = Whole(kCount1);
    const long c2 = Whole(kCount2);
    if (orvia::Status s = dlg::CheckCounts(c1, c2); !s) {
        ShowMessage(s.Message());
        return;
    }
    System().Count1 = static_cast<std::int32_t>(c1);
    System().Count2 = static_cast<std::int32_t>(c2);
    // Counts 4 and 5 write 20. This is Put and not PutQuiet, so with tracking on the estimate for
    // a typed count can follow.
    Put(kN, Format("%ld", c1 * c2));
    GeneratePlacements();
    RedrawView(1);
}

void LampDesignPage::OnAxisChanged(int component) {
    ReadFields();
    auto& s = System();
    // In mode 2 the text is a coordinate of the aim point, and the axis is its distance from the
    // origin: 1 typed with an origin of 3 stores -2.
    if (s.AxisInputMode == 2)
        Component(s.OpticalAxis, component) = Length(kAxis[component]) - Component(s.Origin, component);
    else
        Component(s.OpticalAxis, component) = Real(kAxis[component]);
    // Has to come before the angles are derived, as they depend on both axes and would otherwise
    // describe the C0 axis of the previous direction.
    SetC0AxisPerpendicular(0);
    const orvia::model::AimingAngles a = orvia::model::AnglesFromAxes(s.OpticalAxis, s.C0Axis);
    s.Tilt = a.Tilt;
    s.Heading = a.Heading;
    s.Rotation = a.Rotation;
    ShowAngles();
}

void LampDesignPage::OnC0Changed(int component) {
    ReadFields();
    auto& s = System();
    Component(s.C0Axis, component) = Real(kC0[component]);
    GeneratePlacements();
    RedrawView(1);
    // The angles follow from the typed vector here. ShowAngles writes them quietly; otherwise
    // OnAngleChanged would turn the rounded numbers back into axes and overwrite what was typed.
    const orvia::model::AimingAngles a = orvia::model::AnglesFromAxes(s.OpticalAxis, s.C0Axis);
    s.Tilt = a.Tilt;
    s.Heading = a.Heading;
    s.Rotation = a.Rotation;
    ShowAngles();
}

void LampDesignPage::OnAngleChanged(bool tilt) {
    ReadFields();
    auto& s = System();
    const double newTilt = Real(kTilt);
    double azimuth = Real(kAzimuth);
    const double rotation = Real(kRotation);
    // Needs the old tilt, which is still in the system at this point, so it must stay above the
    // assignment to s.Tilt.
    if (tilt) azimuth = dlg::AzimuthAfterTiltEdit(s.Tilt, newTilt, azimuth, rotation);
    s.Tilt = newTilt;
    s.Heading = azimuth;
    s.Rotation = rotation;
    const orvia::model::AimingAxes axes = orvia::model::AxesFromAngles(s.Tilt, s.Heading, s.Rotation);
    s.OpticalAxis = axes.OpticalAxis;
    s.C0Axis = axes.C0Axis;
    // The selected luminaire follows the new axes as well. The range test covers a negative
    // selection, an empty list and an index beyond its end.
    if (s.SelectedLuminaire >= 0 && s.SelectedLuminaire < static_cast<int>(s.Luminaires.size())) {
        auto& one = s.Luminaires[static_cast<std::size_t>(s.SelectedLuminaire)];
        one.OpticalAxis = axes.OpticalAxis;
        one.C0Axis = axes.C0Axis;
    }
    ShowAxes();
    if (tilt) PutQuiet(kAzimuth, Format("%1.0lf", s.Heading));
    // The field being typed in is not rewritten, since that would change the text under the
    // cursor. A tilt edit refreshes azimuth and rotation; an azimuth edit refreshes the tilt.
    PutQuiet(tilt ? kRotation : kTilt, Format("%1.0lf", tilt ? s.Rotation : s.Tilt));
    GeneratePlacements();
    RedrawView(1);
}

void LampDesignPage::OnRotationChanged() {
    ReadFields();
    auto& s = System();
    s.Rotation = Real(kRotation);
    s.Heading = Real(kAzimuth);
    s.Tilt = Real(kTilt);
    // Rotation moves the C0 axis only; the optical axis is the input here and stays as it is.
    const CVector r = dlg::C0ForRotation(s.OpticalAxis, s.Rotation);
    s.C0Axis = orvia::model::UnitVector(r);
    CVector shown = r;
    for (int c = 0; c < 3; ++c) PutQuiet(kC0[c], Format("%1.3lf", Component(shown, c)));
    GeneratePlacements();
    RedrawView(1);
}

// ---------------------------------------------------------------- layout commands

void LampDesignPage::OnByCounts() {
    ReadFields();
    orvia::model::CRoom* room = Room();
    if (room == nullptr) return;
    dlg::CountLayout out;
    const orvia::Status s = dlg::LayoutByCounts(room->Length, room->Width, boxes_[kCentreBox]->isChecked(),
                                                Whole(kCount1), Whole(kCount2), Length(kOrigin[0]), Length(kOrigin[1]), out);
    if (!s) return ShowMessage(s.Message());
    // Of the six spacing components only the X of spacing 1 and the Y of spacing 2 are laid out;
    // the other four keep their texts.
    Put(kSpacing1[0], LengthText(out.spacing1x));
    Put(kSpacing2[1], LengthText(out.spacing2y));
    Put(kOrigin[0], LengthText(out.originX));
    Put(kOrigin[1], LengthText(out.originY));
    Put(kN, Format("%ld", out.total));
    // The estimate takes the count from the edit, so the total has to be written before this call.
    OnEm();
    // Read once more so that the system holds the texts just written even when no handler ran, as
    // when OnDistribute calls this with tracking off.
    ReadFields();
    GeneratePlacements();
    RedrawView(1);
}

// The reverse of OnByCounts: the two spacings are given, and the counts, origin and total come
// out.
void LampDesignPage::OnBySpacings() {
    ReadFields();
    orvia::model::CRoom* room = Room();
    if (room == nullptr) return;
    dlg::SpacingLayout out;
    const orvia::Status s = dlg::LayoutBySpacings(room->Length, room->Width, boxes_[kCentreBox]->isChecked(),
                                                  Length(kSpacing1[0]), Length(kSpacing2[1]), Length(kOrigin[0]),
                                                  Length(kOrigin[1]), out);
    if (!s) return ShowMessage(s.Message());
    // A bad spacing is reported, but the layout that came back is still used; only a failed status
    // ends the command.
    if (out.badSpacing1 || out.badSpacing2) ShowMessage(orvia::LoadString(dlg::kIdsBadSpacing));
    Put(kCount1, Format("%ld", out.count1));
    Put(kCount2, Format("%ld", out.count2));
    Put(kOrigin[0], LengthText(out.originX));
    Put(kOrigin[1], LengthText(out.originY));
    Put(kN, Format("%ld", out.total));
    OnEm();
    ReadFields();
    GeneratePlacements();
    RedrawView(1);
}

void LampDesignPage::OnCentre() {
    if (!TrackingOn()) return;
    ReadFields();
    orvia::model::CRoom* room = Room();
    if (room == nullptr) return;
    const CVector o = dlg::CentredOrigin(room->Length, room->Width, System());
    // Written with Put because this method does not store the origin itself: the origin handlers
    // take the texts into the system and rebuild the placements. That is why it does nothing with
    // tracking off.
    Put(kOrigin[0], LengthText(o.x));
    Put(kOrigin[1], LengthText(o.y));
    RedrawView(1);
}

void LampDesignPage::OnDistribute() {
    orvia::model::CRoom* room = Room();
    if (room == nullptr) return;
    dlg::Distribution d;
    const orvia::Status s = dlg::Distribute(Whole(kN), room->Length, room->Width, d);
    if (!s) return ShowMessage(s.Message());
    // Total and counts are written one after another, and a handler running between them would
    // work with a new total and old counts.
    SetTracking(false);
    Put(kN, Format("%ld", d.total));
    Put(kCount1, Format("%ld", d.count1));
    Put(kCount2, Format("%ld", d.count2));
    System().Count1 = static_cast<std::int32_t>(d.count1);
    System().Count2 = static_cast<std::int32_t>(d.count2);
    System().MountingHeight = System().Origin.z;
    // Takes the counts from the edits filled above and derives spacings, origin and estimate from
    // them, then rebuilds and redraws.
    OnByCounts();
    // The layout just made uses one component of each spacing, so general spacing is switched off.
    // setChecked sends no clicked signal, hence the direct call that follows.
    boxes_[kSpacingBox]->setChecked(false);
    OnGeneralSpacing();
    SetTracking(true);
}

// ---------------------------------------------------------------- lumen method

void LampDesignPage::EstimateFor(int trigger) {
    const auto t = static_cast<dlg::EstimateTrigger>(trigger);
    ReadFields();
    orvia::model::CRoom* room = Room();
    if (room == nullptr) return;
    // Typing with no luminaire chosen estimates nothing; the warning comes
    // once, when the field is left (OnEstimateFieldLeft), not per keystroke.
    const bool typed = t == dlg::EstimateTrigger::EmTyped || t == dlg::EstimateTrigger::CountTyped;
    if (typed && !dlg::HasLuminaire(System())) {
        missingLuminaire_ = true;
        return;
    }
    const dlg::EstimateInput input{Text(edits_[kN]), Text(edits_[kEm]), Text(edits_[kOrigin[2]]), Millimetres()};
    const dlg::EstimateOutput out = dlg::RunLumenEstimate(sheet_.Host().Estimates(), *room, System(), t, input);
    // Either text may be missing, and its field then stays untouched. Writing quietly keeps a new
    // count from starting an estimate of the illuminance, which would start one of the count
    // again.
    if (out.countText) PutQuiet(kN, *out.countText);
    if (out.emText) PutQuiet(kEm, *out.emText);
}

void LampDesignPage::OnEstimateFieldLeft() {
    if (!missingLuminaire_) return;
    // Lowered before the message is shown: the box takes the focus from the edit, which can send
    // editingFinished again, and that second call must find nothing to report.
    missingLuminaire_ = false;
    ShowMessage(orvia::LoadString(orvia::kIdsNoLuminaire));
}

// A button press does not count as typing, so EstimateFor goes on to the estimate even when no
// luminaire is chosen.
void LampDesignPage::OnEm() { EstimateFor(static_cast<int>(dlg::EstimateTrigger::EmButton)); }
void LampDesignPage::OnCount() { EstimateFor(static_cast<int>(dlg::EstimateTrigger::CountButton)); }

// ---------------------------------------------------------------- options

void LampDesignPage::OnIrregular() {
    auto& s = System();
    const bool irregular = boxes_[kIrregularBox]->isChecked();
    // Selects the first luminaire only on the change from regular to irregular. OnSetActive calls
    // this too, with Irregular already set, and must not lose the selection; so the test stands
    // before the assignment.
    if (irregular && s.Irregular == 0) s.SelectedLuminaire = 0;
    s.Irregular = irregular ? 1 : 0;
    for (int c = 0; c < 3; ++c) {
        edits_[kSpacing1[c]]->setEnabled(!irregular);
        edits_[kSpacing2[c]]->setEnabled(!irregular);
    }
    edits_[kCount1]->setEnabled(!irregular);
    edits_[kCount2]->setEnabled(!irregular);
    boxes_[kSpacingBox]->setEnabled(!irregular);
    buttons_[kAddButton]->setEnabled(irregular);
    buttons_[kRemoveButton]->setEnabled(irregular);
    buttons_[kCentreButton]->setEnabled(!irregular);
    if (!irregular) {
        // The loop above has enabled all six spacing edits; this takes back the four that are open
        // only with general spacing.
        OnGeneralSpacing();
        GeneratePlacements();
    }
    sheet_.OnIrregularPageToggle();
    RedrawView(0);
}

void LampDesignPage::OnGeneralSpacing() {
    const bool general = boxes_[kSpacingBox]->isChecked();
    System().GeneralSpacing = general;
    if (System().Irregular != 0) return;  // the spacings stay disabled
    // These four components are editable only with general spacing. While they are disabled
    // ReadFields skips them, so clearing the box does not wipe their stored values.
    for (int id : {kSpacing1[1], kSpacing1[2], kSpacing2[0], kSpacing2[2]}) edits_[id]->setEnabled(general);
    edits_[kSpacing1[0]]->setEnabled(true);
    edits_[kSpacing2[1]]->setEnabled(true);
}

void LampDesignPage::OnGeneralOrientation() {
    const bool general = boxes_[kOrientationBox]->isChecked();
    System().GeneralOrientation = general;
    for (auto& [id, radio] : radios_) radio->setEnabled(general);
    buttons_[kC0Button]->setEnabled(general);
    buttons_[kC90Button]->setEnabled(general);
    if (general) {
        // The stored mode decides which edits open, so turning the option off and on again brings
        // back the same way of input.
        OnAxisMode(System().AxisInputMode);
        return;
    }
    // General spacing depends on general orientation and is cleared with it. Of the aiming fields
    // only the rotation stays editable.
    boxes_[kSpacingBox]->setChecked(false);
    OnGeneralSpacing();
    for (int c = 0; c < 3; ++c) {
        edits_[kAxis[c]]->setEnabled(false);
        edits_[kC0[c]]->setEnabled(false);
    }
    edits_[kTilt]->setEnabled(false);
    edits_[kAzimuth]->setEnabled(false);
    edits_[kRotation]->setEnabled(true);
    Put(kTilt, "0");
    Put(kAzimuth, "0");
}

void LampDesignPage::OnAxisMode(int mode) {
    // Any other number leaves mode and controls as they are, so a stored mode of 0 selects
    // nothing.
    if (mode < 1 || mode > 3) return;
    System().AxisInputMode = mode;
    radios_[mode == 1 ? kRadioAngles : mode == 2 ? kRadioAim : kRadioVector]->setChecked(true);
    // Angles and vectors exclude each other as input: the handlers of the enabled group compute
    // the values shown in the disabled one.
    const bool angles = mode == 1;
    edits_[kTilt]->setEnabled(angles);
    edits_[kAzimuth]->setEnabled(angles);
    edits_[kRotation]->setEnabled(angles);
    for (int c = 0; c < 3; ++c) {
        edits_[kAxis[c]]->setEnabled(!angles);
        edits_[kC0[c]]->setEnabled(!angles);
    }
}

void LampDesignPage::OnAxisByVector() { OnAxisMode(3); }

// ---------------------------------------------------------------- undo and keys

void LampDesignPage::OnUndo() {
    auto& doc = sheet_.Host().Doc();
    orvia::model::CRoom* room = Room();
    // Ends any run of typing, so that the next typed change takes its own snapshot instead of
    // joining the step being undone.
    steps_.Reset();
    if (room == nullptr || !doc.PopUndo(*room)) {
        sheet_.EnableUndoButtons(false);
        return;
    }
    // PopUndo restores the room, while the page works on its own copy. The copy has to be replaced
    // before OnSetActive fills the controls from it; if the room has no such system, it stays as
    // it is.
    if (orvia::model::CLampSystem* restored = sheet_.RoomSystem()) sheet_.Working() = *restored;
    OnSetActive();
    sheet_.EnableUndoButtons(doc.CanUndo());
    RedrawView(1);
}

// Gives keys the same undo bracket as buttons. For an id that OnKey does not take nothing changes,
// and EndStep drops the snapshot again.
bool LampDesignPage::OnCommand(int id) {
    bool taken = true;
    RunStep(-1, [&] { taken = OnKey(id); });
    return taken;
}

bool LampDesignPage::OnKey(int id) {
    namespace k = lamp_commands;
    switch (id) {
        case k::kMoveLeft: OnMove(-1, 0); return true;
        case k::kMoveRight: OnMove(1, 0); return true;
        case k::kMoveUp: OnMove(0, 1); return true;
        case k::kMoveDown: OnMove(0, -1); return true;
        // Right and up both pass 1, left and down both pass -1: the four keys walk one list and do
        // not look for a neighbour in the plan.
        case k::kNextRight:
        case k::kNextUp: OnStepLuminaire(1); return true;
        case k::kPreviousLeft:
        case k::kPreviousDown: OnStepLuminaire(-1); return true;
        case k::kAimedLeft: OnMoveAimed(-1, 0); return true;
        case k::kAimedRight: OnMoveAimed(1, 0); return true;
        case k::kAimedUp: OnMoveAimed(0, 1); return true;
        case k::kAimedDown: OnMoveAimed(0, -1); return true;
        default: return false;
    }
}
