/*
 * Runs two modeless editors, one for a room's task area (CWorkSystemDialog) and one for an
 * obstacle system (CXSystemDialog), while the host draws the view. Both take the item into copy_,
 * show it as text and feed typed changes back into copy_ through edit handlers that do nothing
 * until initialised_ is set at the end of the constructor. OK checks the raw texts first, then
 * reads the fields and passes copy_ to a finishing function with the room and document. OK, cancel
 * and closing the window end in Finish, which acts once and tells the host last.
 */
#include "dialogs/area_editors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/colour_button.h"
#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/core/numeric_input.h"
#include "dialogs/small_dialogs.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace dlg = orvia::dialogs;
using orvia::model::CVector;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
QString U(const char* text) { return QString::fromUtf8(text); }
std::string S(const QLineEdit* edit) { return edit->text().toStdString(); }
// On an editable combo currentText is the text in its edit line, so a typed value that is not in
// the list is read as well.
std::string S(const QComboBox* combo) { return combo->currentText().toStdString(); }

// The id becomes the object name, which is the key that Field searches for; it must stay unique
// among the line edits of one dialog, or Field returns just the first match.
QLineEdit* Edit(int id, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setMinimumWidth(70);
    return edit;
}

// An editable combo for a factor. With the list it offers 0.10 to 0.75 in steps of 0.05, 14
// entries; without it the drop-down is empty and the value is typed. NoInsert keeps typed values
// from being added to the list on Enter.
QComboBox* ReflectanceCombo(int id, bool withList, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::number(id));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (withList)
        for (int i = 10; i <= 75; i += 5) combo->addItem(Q(orvia::Format("0.%02d", i)));
    return combo;
}

// Returns a reference, so callers can assign through it or keep its address. An axis other than 0
// or 1 gives z, so callers pass an index modulo 3.
double& Component(CVector& v, std::size_t axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// The reject button is added by hand because its text comes from the string table. The connections
// name QDialog's slots, but accept and reject are virtual, so a click reaches the overrides of the
// editor.
QDialogButtonBox* OkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, dialog);
    buttons->addButton(Q(orvia::LoadString(dlg::kIdsStorno)), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// A row of three coordinate edits under a label.
void AddVectorRow(QGridLayout* grid, int row, const char* label, QLineEdit* x, QLineEdit* y, QLineEdit* z,
                  QWidget* parent) {
    grid->addWidget(new QLabel(U(label), parent), row, 0);
    grid->addWidget(x, row, 1);
    grid->addWidget(y, row, 2);
    grid->addWidget(z, row, 3);
}

// The four arrow buttons that move the origin by the length step.
QHBoxLayout* ArrowButtons(QWidget* parent, const std::function<void(double, double)>& step) {
    auto* row = new QHBoxLayout;
    // One of dx and dy is zero in each entry. Both OnStepOrigin methods rely on this: they rewrite
    // one origin field, chosen by whether dx is zero.
    const struct {
        int id;
        const char* text;
        double dx, dy;
    } arrows[] = {{11793, "←", -1, 0}, {1178, "→", 1, 0}, {1177, "↑", 0, 1}, {1180, "↓", 0, -1}};
    for (const auto& a : arrows) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QString::number(a.id));
        b->setText(U(a.text));
        // Both step and a are captured by value: the function argument and the local table are
        // gone by the time a button is clicked.
        QObject::connect(b, &QToolButton::clicked, parent, [step, a] { step(a.dx, a.dy); });
        row->addWidget(b);
    }
    row->addStretch();
    return row;
}

}  // namespace

// ================================================================ task area

CWorkSystemDialog::CWorkSystemDialog(AreaEditorHost& host, int roomIndex, int areaIndex, QWidget* parent)
    : QDialog(parent), host_(host), roomIndex_(roomIndex), areaIndex_(areaIndex) {
    setObjectName("TaskAreaEditor");
    setWindowTitle(Q(orvia::LoadString(dlg::kIdsTaskAreaCaption)));
    setModal(false);
    // The index is not range-checked, so the caller must pass an area that exists. Cancelling
    // simply drops this copy; a new area is the exception, as it is stored back further down.
    copy_ = Room().WorkSystems[static_cast<std::size_t>(areaIndex_)];

    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    name_ = Edit(1041, this);
    quantity_ = new QComboBox(this);
    quantity_->setObjectName("1179");
    // The quantity code travels as item data, so the code is read back from the item and not from
    // its position. The change handler is connected later, so filling the list does not run it.
    for (const dlg::QuantityEntry& q : dlg::TaskAreaQuantities()) quantity_->addItem(Q(q.text), q.code);
    mode_ = new QComboBox(this);
    mode_->setObjectName("1181");
    top->addRow(U("Název"), name_);
    top->addRow(U("Veličina"), quantity_);
    top->addRow(U("Režim"), mode_);
    layout->addLayout(top);

    auto* planes = new QGroupBox(U("Rovina"), this);
    auto* planeRow = new QHBoxLayout(planes);
    plane_ = new QButtonGroup(this);
    const char* planeNames[] = {"Horizontální", "Vertikální YZ", "Vertikální XZ", "Obecná"};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(U(planeNames[i]), planes);
        r->setObjectName(QString::number(1092 + i));
        // The button id is the PlaneKind value: 0 horizontal, 1 vertical YZ, 2 vertical XZ, 3
        // general. The order of planeNames must therefore follow the enum.
        plane_->addButton(r, i);
        planeRow->addWidget(r);
    }
    layout->addWidget(planes);

    auto* grid = new QGridLayout;
    // Position in this array fixes the meaning of lengths_: 0 to 2 is Origin, 3 to 5 Edge1, 6 to 8
    // Edge2 and 9 to 11 CameraPoint, in x, y, z order. The ids themselves do not ascend, so
    // sorting them would move names to other fields.
    const int ids[12] = {10004, 10005, 10006, 10007, 10008, 10012, 10009, 10010, 10017, 10016, 10018, 10019};
    for (int i = 0; i < 12; ++i) lengths_[static_cast<std::size_t>(i)] = Edit(ids[i], this);
    count1_ = Edit(10020, this);
    count2_ = Edit(10021, this);
    grid->addWidget(new QLabel("X", this), 0, 1);
    grid->addWidget(new QLabel("Y", this), 0, 2);
    grid->addWidget(new QLabel("Z", this), 0, 3);
    grid->addWidget(new QLabel(U("Počet"), this), 0, 4);
    AddVectorRow(grid, 1, dlg::kGridRowLabels[0], lengths_[0], lengths_[1], lengths_[2], this);
    AddVectorRow(grid, 2, dlg::kGridRowLabels[1], lengths_[3], lengths_[4], lengths_[5], this);
    grid->addWidget(count1_, 2, 4);
    AddVectorRow(grid, 3, dlg::kGridRowLabels[2], lengths_[6], lengths_[7], lengths_[8], this);
    grid->addWidget(count2_, 3, 4);
    AddVectorRow(grid, 4, dlg::kGridRowLabels[3], lengths_[9], lengths_[10], lengths_[11], this);
    layout->addLayout(grid);
    layout->addLayout(ArrowButtons(this, [this](double dx, double dy) { OnStepOrigin(dx, dy); }));

    auto* angles = new QGroupBox(U("Úhel natočení"), this);
    auto* angleRow = new QHBoxLayout(angles);
    tilt_ = Edit(10011, angles);
    from_ = Edit(10022, angles);
    viewCount_ = Edit(10023, angles);
    step_ = Edit(10024, angles);
    const std::pair<const char*, QLineEdit*> angleFields[] = {
        {"naklonění", tilt_}, {"od", from_}, {"počet", viewCount_}, {"krok", step_}};
    for (const auto& [label, edit] : angleFields) {
        angleRow->addWidget(new QLabel(U(label), angles));
        angleRow->addWidget(edit);
    }
    layout->addWidget(angles);

    auto* lower = new QGridLayout;
    reflectance_ = ReflectanceCombo(10901, true, this);
    reflected_ = new QCheckBox(U("Odražená složka"), this);
    reflected_->setObjectName("1219");
    hideOff_ = new QCheckBox(U("Neviditelnost vypnutých bodů"), this);
    hideOff_->setObjectName("1172");
    margin_ = new QCheckBox(U("&1 m od stěn"), this);
    margin_->setObjectName("1207");
    lower->addWidget(new QLabel(U("Průměrná odraznost"), this), 0, 0);
    lower->addWidget(reflectance_, 0, 1);
    lower->addWidget(reflected_, 1, 0);
    lower->addWidget(hideOff_, 1, 1);
    lower->addWidget(margin_, 2, 0);
    layout->addLayout(lower);

    auto* buttons = new QHBoxLayout;
    byCount_ = new QPushButton(U("Dle &počtu"), this);
    byCount_->setObjectName("10");
    bySpacing_ = new QPushButton(U("Dle &rozteče"), this);
    bySpacing_->setObjectName("4");
    auto* centre = new QPushButton(U("Ce&ntrovat"), this);
    centre->setObjectName("11");
    auto* redraw = new QPushButton(U("&Překreslit"), this);
    redraw->setObjectName("1206");
    editValues_ = new QPushButton(U("Editovat"), this);
    editValues_->setObjectName("1140");
    for (QPushButton* b : {byCount_, bySpacing_, centre, redraw, editValues_}) {
        // Push buttons in a QDialog are auto-default. Without this, Enter in an edit could press
        // one of these buttons instead of OK.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    layout->addWidget(OkCancel(this));

    // ---- Handlers; edits act only once the dialog is filled.
    connect(byCount_, &QPushButton::clicked, this, [this] { OnByCount(); });
    connect(bySpacing_, &QPushButton::clicked, this, [this] { OnBySpacing(); });
    connect(centre, &QPushButton::clicked, this, [this] { OnCentre(); });
    connect(redraw, &QPushButton::clicked, this, [this] { OnRedraw(); });
    connect(editValues_, &QPushButton::clicked, this, [this] { OnEditValues(); });
    connect(plane_, &QButtonGroup::idClicked, this, [this](int id) { OnPlane(id); });
    connect(quantity_, &QComboBox::currentIndexChanged, this, [this] { OnQuantityChange(); });
    // clicked is emitted for the user's clicks and not by setChecked, so the filling below cannot
    // trigger this handler and no initialised_ test is needed.
    connect(hideOff_, &QCheckBox::clicked, this, [this](bool on) {
        copy_.HideExcludedPoints = on ? 1 : 0;
        OnRedraw();
    });
    connect(reflectance_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (initialised_) copy_.Reflectance = orvia::StrToDouble(text.toStdString());
    });
    // Must list the components in the order of lengths_. The pointers aim into copy_, a member of
    // the dialog, and stay valid when a whole new value is assigned to it.
    double* components[12] = {&copy_.Origin.x, &copy_.Origin.y, &copy_.Origin.z, &copy_.Edge1.x, &copy_.Edge1.y,
                              &copy_.Edge1.z,  &copy_.Edge2.x,  &copy_.Edge2.y,  &copy_.Edge2.z, &copy_.CameraPoint.x,
                              &copy_.CameraPoint.y, &copy_.CameraPoint.z};
    for (std::size_t i = 0; i < 12; ++i) {
        QLineEdit* edit = lengths_[i];
        double* component = components[i];
        connect(edit, &QLineEdit::textChanged, this, [this, edit, component] { OnLengthChange(edit, component); });
    }
    connect(count1_, &QLineEdit::textChanged, this, [this] { OnCountChange(1); });
    connect(count2_, &QLineEdit::textChanged, this, [this] { OnCountChange(2); });

    // ---- Filling.
    orvia::model::CRoom& room = Room();
    name_->setText(Q(copy_.Name));
    tilt_->setText(QString::number(copy_.ViewElevation));
    from_->setText(QString::number(copy_.ViewAzimuth));
    step_->setText(QString::number(copy_.ViewStep));
    viewCount_->setText(QString::number(copy_.ViewCount));
    reflected_->setChecked(copy_.Reflected != 0);
    hideOff_->setChecked(copy_.HideExcludedPoints != 0);
    // A first count of zero marks an area that has no grid yet.
    const bool isNew = copy_.Count1 == 0;
    // In a room longer or wider than 100 the starting spacing is scaled by ten, for example from 1
    // to 10, before the counts are derived from it. It has to happen before WriteFields, because
    // OnBySpacing takes the edges from the fields.
    if (isNew && (room.Length > 100.0 || room.Width > 100.0)) {
        copy_.Edge1 = orvia::model::VectorScale(10, copy_.Edge1);
        copy_.Edge2 = orvia::model::VectorScale(10, copy_.Edge2);
    }
    WriteFields();
    // With no matching button nothing is checked, and checkedId then gives -1; the readers clamp
    // that to 0, the horizontal plane.
    if (QAbstractButton* b = plane_->button(static_cast<int>(dlg::PlaneKindOfCode(copy_.PlaneCode)))) b->setChecked(true);
    // The reflectance, like the quantity below, must be shown before EnablePlaneFields, which ends
    // in ReadFields. Until then the combos stand on their first list entries, and those would
    // replace the values in copy_.
    reflectance_->setEditText(Q(orvia::Format("%1.2lf", copy_.Reflectance)));
    const int q = quantity_->findData(copy_.QuantityCode);
    // An unknown code gives -1 and clears the selection; ReadFields then leaves QuantityCode as it
    // was.
    quantity_->setCurrentIndex(q);
    EnablePlaneFields();
    // Called directly because setCurrentIndex sends no signal when the index is already the
    // current one, as with the first entry of the list.
    OnQuantityChange();
    if (isNew) {
        // A new area gets its grid in the room at once, even if cancelled.
        OnBySpacing();
        copy_.ViewSettings.ShowIsolines = 1;
        copy_.ViewSettings.ShowPoints = 1;
        copy_.ViewSettings.DrawOgl = 0;
        copy_.ViewSettings.Draw3D = 0;
        copy_.ViewSettings.FillAreas = 0;
        // Stored after the grid and the view settings are complete, so the room does not receive a
        // half-prepared area.
        room.WorkSystems[static_cast<std::size_t>(areaIndex_)] = copy_;
    }
    for (const orvia::model::CLampState& m : room.Modes) mode_->addItem(Q(m.Name));
    // A mode index outside the list leaves nothing selected; accept then stores mode 0.
    mode_->setCurrentIndex(copy_.Mode);
    mode_->setEnabled(room.Modes.size() > 1);
    const auto& s = host_.Doc().Settings;
    // The saved position is used when both coordinates are positive. Zero or negative values leave
    // the placing to Qt.
    if (s.lxWorkDialog > 0 && s.lyWorkDialog > 0) move(s.lxWorkDialog, s.lyWorkDialog);
    // From here on a changed text writes to copy_. Setting the flag earlier would let the filling
    // replace stored values with their rounded display texts.
    initialised_ = true;
    OnRedraw();
}

// Looks the room up by index on each call instead of keeping a reference, which a change to the
// room list could invalidate. roomIndex_ must keep pointing at the same room while the editor is
// open.
orvia::model::CRoom& CWorkSystemDialog::Room() { return host_.Doc().Rooms()[static_cast<std::size_t>(roomIndex_)]; }

dlg::RoomExtent CWorkSystemDialog::Extent() {
    const orvia::model::CRoom& room = Room();
    return {room.Length, room.Width, room.Height};
}

// Asked anew for each conversion. A text must be read with the same setting it was written with,
// or the number changes its meaning.
bool CWorkSystemDialog::Millimetres() const { return host_.Doc().Settings.Unitmm == 1; }

// Searches the group boxes too, so the angle edits are found; gives null when no line edit has
// that name.
QLineEdit* CWorkSystemDialog::Field(const char* id) const { return findChild<QLineEdit*>(id); }

// Field v * 3 + a shows axis a of vector v; CameraPoint.y is 3 * 3 + 1 = 10. After filling, a text
// that changes here runs its handler at once, so a changed count goes through OnCountChange and an
// unchanged one does not.
void CWorkSystemDialog::WriteFields() {
    const CVector* vectors[] = {&copy_.Origin, &copy_.Edge1, &copy_.Edge2, &copy_.CameraPoint};
    // The edits' handlers read each value back at the shown precision.
    for (std::size_t v = 0; v < 4; ++v) {
        // The three components are taken before the first setText, because the handlers write to
        // the same vector while the loop runs.
        const double values[] = {vectors[v]->x, vectors[v]->y, vectors[v]->z};
        for (std::size_t a = 0; a < 3; ++a) lengths_[v * 3 + a]->setText(Q(dlg::FormatLength(values[a], Millimetres())));
    }
    count1_->setText(QString::number(copy_.Count1));
    count2_->setText(QString::number(copy_.Count2));
}

// Brings copy_ in line with the whole form. Disabled lengths are skipped, so components that the
// current plane or quantity does not let the user type keep what copy_ holds.
void CWorkSystemDialog::ReadFields() {
    double* components[12] = {&copy_.Origin.x, &copy_.Origin.y, &copy_.Origin.z, &copy_.Edge1.x, &copy_.Edge1.y,
                              &copy_.Edge1.z,  &copy_.Edge2.x,  &copy_.Edge2.y,  &copy_.Edge2.z, &copy_.CameraPoint.x,
                              &copy_.CameraPoint.y, &copy_.CameraPoint.z};
    for (std::size_t i = 0; i < 12; ++i)
        if (lengths_[i]->isEnabled()) *components[i] = dlg::ReadLength(S(lengths_[i]), Millimetres());
    // Sets the counts alone and does not touch Points. accept therefore compares the sizes: with 5
    // and 3 in the fields and 12 points left from a 4 by 3 grid, 15 differs from 12 and the points
    // are rebuilt if the counts pass the check.
    copy_.Count1 = static_cast<std::int32_t>(dlg::AtolPrefix(S(count1_)));
    copy_.Count2 = static_cast<std::int32_t>(dlg::AtolPrefix(S(count2_)));
    copy_.Reflectance = orvia::StrToDouble(S(reflectance_));
    copy_.PlaneCode = dlg::PlaneCodeOf(static_cast<dlg::PlaneKind>(std::max(0, plane_->checkedId())));
    if (quantity_->currentIndex() >= 0) copy_.QuantityCode = quantity_->currentData().toInt();
}

// Runs on every change of the text, so half-typed numbers reach copy_ too. Whether the texts make
// a usable grid is decided in accept.
void CWorkSystemDialog::OnLengthChange(QLineEdit* edit, double* component) {
    if (!initialised_) return;
    *component = dlg::ReadLength(S(edit), Millimetres());
    OnRedraw();
}

// Unlike ReadFields this rebuilds the points together with the count. The view is redrawn only if
// SetCountAndRebuild reports success.
void CWorkSystemDialog::OnCountChange(int which) {
    if (!initialised_) return;
    // Asked before the rebuild, while copy_ still has its old points. The flag stays set until the
    // dialog closes and makes accept ask for confirmation.
    if (dlg::HoldsDaylightValues(copy_)) daylightLost_ = true;
    const long count = dlg::AtolPrefix(S(which == 1 ? count1_ : count2_));
    if (dlg::SetCountAndRebuild(copy_, which, count)) OnRedraw();
}

// The plane's fixed components are zero and cannot be typed; a general
// plane has no derivations.
void CWorkSystemDialog::EnablePlaneFields() {
    const int kind = std::max(0, plane_->checkedId());
    // All six edge fields are enabled first, since the previous plane may have locked others than
    // the new one does.
    for (std::size_t i = 3; i < 9; ++i) lengths_[i]->setEnabled(true);
    byCount_->setEnabled(kind != 3);
    bySpacing_->setEnabled(kind != 3);
    // Index into lengths_ of the two kept components: vector 1 then vector 2.
    const std::pair<std::size_t, std::size_t> kept[] = {{3, 7}, {4, 8}, {3, 8}};
    if (kind < 3) {
        for (std::size_t i = 3; i < 9; ++i) {
            if (i == kept[kind].first || i == kept[kind].second) continue;
            lengths_[i]->setEnabled(false);
            lengths_[i]->setText("0");
            // The text may have read "0" already: the copy follows it once filled.
            if (initialised_) Component(i < 6 ? copy_.Edge1 : copy_.Edge2, i % 3) = 0;
        }
    }
    // Reads the newly enabled fields and the plane code into copy_; this must follow the enabling,
    // because disabled fields are passed over.
    ReadFields();
}

void CWorkSystemDialog::OnPlane(int index) {
    (void)index;
    EnablePlaneFields();
    OnRedraw();
}

// Takes the counts as given and derives the edges from them, the room size and the wall margin. On
// refusal the fields are left as typed.
void CWorkSystemDialog::OnByCount() {
    ReadFields();
    const dlg::PlaneKind kind = static_cast<dlg::PlaneKind>(std::max(0, plane_->checkedId()));
    const orvia::Status derived = dlg::DeriveSpacingsFromCounts(copy_, kind, Extent(), margin_->isChecked());
    if (!derived) {
        host_.Messages().ShowMessage(derived.Message(), orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
        return;
    }
    WriteFields();
    OnRedraw();
}

// The reverse of OnByCount: the edges are given and the counts follow. New counts mean new points,
// so daylight values held by the copy are marked as lost first. The constructor also uses this to
// give a new area its first grid.
void CWorkSystemDialog::OnBySpacing() {
    if (dlg::HoldsDaylightValues(copy_)) daylightLost_ = true;
    ReadFields();
    const dlg::PlaneKind kind = static_cast<dlg::PlaneKind>(std::max(0, plane_->checkedId()));
    const orvia::Status derived = dlg::DeriveCountsFromSpacings(copy_, kind, Extent(), margin_->isChecked());
    if (!derived) {
        host_.Messages().ShowMessage(derived.Message(), orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
        return;
    }
    WriteFields();
    OnRedraw();
}

// Typed values are read first so that centring works with the size now on screen. Only x and y of
// the origin are written back to their fields.
void CWorkSystemDialog::OnCentre() {
    ReadFields();
    dlg::CentreInRoom(copy_, Extent());
    lengths_[0]->setText(Q(dlg::FormatLength(copy_.Origin.x, Millimetres())));
    lengths_[1]->setText(Q(dlg::FormatLength(copy_.Origin.y, Millimetres())));
    OnRedraw();
}

void CWorkSystemDialog::OnStepOrigin(double dx, double dy) {
    ReadFields();
    const double d = host_.Doc().Settings.DimIncrement;
    copy_.Origin.x += dx * d;
    copy_.Origin.y += dy * d;
    lengths_[dx != 0 ? 0 : 1]->setText(Q(dlg::FormatLength(dx != 0 ? copy_.Origin.x : copy_.Origin.y, Millimetres())));
    OnRedraw();
}

void CWorkSystemDialog::OnQuantityChange() {
    // Done before the enabling changes: once the camera fields are disabled, ReadFields would skip
    // what was typed there.
    if (initialised_) ReadFields();
    const int code = quantity_->currentIndex() >= 0 ? quantity_->currentData().toInt() : copy_.QuantityCode;
    const dlg::QuantityControls c = dlg::QuantityControlsFor(code);
    for (QLineEdit* e : {tilt_, from_, viewCount_, step_}) e->setEnabled(c.directions);
    for (std::size_t i = 9; i < 12; ++i) lengths_[i]->setEnabled(c.camera);
    // A quantity that needs the reflected part ticks the box and locks it. Choosing another
    // quantity unlocks it but leaves the tick in place.
    if (c.reflectedForcedOn) reflected_->setChecked(true);
    reflected_->setEnabled(!c.reflectedForcedOn);
    // Three-way value: 1 enables the button, 0 disables it, and a negative one leaves it as it is.
    if (c.editValues >= 0) editValues_->setEnabled(c.editValues == 1);
    dlg::ApplyQuantityDisplay(copy_, c);
    if (initialised_) OnRedraw();
}

void CWorkSystemDialog::OnEditValues() {
    // The table is given copy_ and not the area stored in the room. exec blocks until it is
    // closed, so the local object outlives its use.
    CValueTableDialog table(copy_, host_.Messages(), this);
    if (table.exec() == QDialog::Accepted) OnRedraw();
}

void CWorkSystemDialog::OnRedraw() { host_.RedrawView(0, 0); }

// Lets the view show an origin without echoing it back. With signals blocked, OnLengthChange
// neither reads the rounded text into copy_ nor asks for another redraw; the texts count again at
// the next ReadFields. The earlier blocking state is restored, not simply switched off.
void CWorkSystemDialog::ShowOrigin(const orvia::view::CoordinateTexts& texts) {
    for (std::size_t i = 0; i < 3; ++i) {
        const bool blocked = lengths_[i]->blockSignals(true);
        lengths_[i]->setText(Q(texts[i]));
        lengths_[i]->blockSignals(blocked);
    }
}

void CWorkSystemDialog::accept() {
    // What cannot be a grid is refused before anything is asked or written.
    dlg::GridTexts texts;
    for (std::size_t i = 0; i < 12; ++i) {
        texts.lengths[i] = S(lengths_[i]);
        // The enabled state goes along with the texts, so the check can tell typed fields from
        // locked ones.
        texts.enabled[i] = lengths_[i]->isEnabled();
    }
    texts.count1 = S(count1_);
    texts.count2 = S(count2_);
    const auto kind = static_cast<dlg::PlaneKind>(std::max(0, plane_->checkedId()));
    if (const orvia::Status checked = dlg::CheckGridTexts(texts, kind, Millimetres()); !checked) {
        host_.Messages().ShowMessage(checked.Message(), orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
        return;
    }
    // Asked after the check, so the user is not questioned about a grid that would be refused
    // anyway. Any answer but Yes returns to the open dialog with copy_ not yet changed by accept.
    if (daylightLost_ &&
        host_.Messages().ShowMessageId(dlg::kIdsForgetDaylight, orvia::MsgIcon::Information,
                                       orvia::MsgButtons::YesNo) != orvia::MsgAnswer::Yes)
        return;
    // The name, the angles and the reflected box have no handler that stores them, so they are
    // collected here, outside ReadFields.
    copy_.Name = S(name_);
    copy_.ViewElevation = static_cast<std::int32_t>(dlg::AtolPrefix(S(tilt_)));
    copy_.ViewAzimuth = static_cast<std::int32_t>(dlg::AtolPrefix(S(from_)));
    copy_.ViewStep = static_cast<std::int32_t>(dlg::AtolPrefix(S(step_)));
    copy_.ViewCount = static_cast<std::int32_t>(dlg::AtolPrefix(S(viewCount_)));
    copy_.Reflected = reflected_->isChecked() ? 1 : 0;
    ReadFields();
    copy_.Mode = std::max(0, mode_->currentIndex());
    // The points follow the counts that are written back.
    if (copy_.Points.size() != static_cast<std::size_t>(std::max(0, copy_.Count1)) * std::max(0, copy_.Count2) &&
        dlg::CheckGridCounts(copy_.Count1, copy_.Count2).ok())
        dlg::RebuildPoints(copy_);
    // The result decides whether the dialog may close: on failure it stays open with the fields as
    // they are, and Finish is not reached.
    const orvia::Status done = dlg::FinishTaskAreaEdit(copy_, areaIndex_, daylightLost_, Room(), host_.Doc());
    if (!done) {
        host_.Messages().ShowMessage(done.Message(), orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
        return;
    }
    Finish(true);
}

// Serves the cancel button and the Escape key, which QDialog turns into reject.
void CWorkSystemDialog::reject() { Finish(false); }

void CWorkSystemDialog::closeEvent(QCloseEvent* event) {
    // Closing by the window frame counts as cancel, unless Finish has already run.
    if (!closed_) Finish(false);
    event->accept();
}

// Every way out: the position kept, the view without the copy, the host told.
void CWorkSystemDialog::Finish(bool accepted) {
    if (closed_) return;
    // Set before hide and done, so that a close or reject arriving during them finds the work
    // finished and the host is told once.
    closed_ = true;
    host_.Doc().Settings.lxWorkDialog = pos().x();
    host_.Doc().Settings.lyWorkDialog = pos().y();
    hide();
    QDialog::done(accepted ? QDialog::Accepted : QDialog::Rejected);
    // Kept as the last statement, so the dialog uses none of its members after the host has been
    // told.
    host_.EditorClosed(accepted, copy_.Name);
}

// ================================================================ obstacle system

CXSystemDialog::CXSystemDialog(AreaEditorHost& host, int roomIndex, int systemIndex, QWidget* parent)
    : QDialog(parent), host_(host), roomIndex_(roomIndex), systemIndex_(systemIndex) {
    setObjectName("ObstacleEditor");
    setModal(false);
    copy_ = Room().XSystems[static_cast<std::size_t>(systemIndex_)];
    // Raster systems share this dialog with ordinary obstacles; the flag picks the caption and
    // which controls are open. It is read once here, and no control changes it.
    const bool raster = copy_.Raster != 0;
    setWindowTitle(Q(orvia::LoadString(raster ? dlg::kIdsRasterCaption : dlg::kIdsObstacleCaption)));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    name_ = Edit(1041, this);
    top->addRow(U("Název"), name_);
    layout->addLayout(top);
    auto* grid = new QGridLayout;
    // Six vectors of three components: field i is axis i % 3 of vector i / 3. Field 13, id 10008,
    // is the y of vector 4. The order must match the ObstacleVector enum, as the code casts i / 3
    // to it.
    const int ids[dlg::kObstacleComponents] = {10004, 10005, 10006, 1198,  1200,  1203,  1207,  1208,  1209,
                                               1215,  1216,  1217,  10007, 10008, 10012, 10009, 10010, 10017};
    for (std::size_t i = 0; i < lengths_.size(); ++i) lengths_[i] = Edit(ids[i], this);
    grid->addWidget(new QLabel("X", this), 0, 1);
    grid->addWidget(new QLabel("Y", this), 0, 2);
    grid->addWidget(new QLabel("Z", this), 0, 3);
    grid->addWidget(new QLabel(U("Počet"), this), 0, 4);
    for (int v = 0; v < 6; ++v)
        AddVectorRow(grid, v + 1, dlg::kObstacleRowLabels[v], lengths_[static_cast<std::size_t>(v * 3)],
                     lengths_[static_cast<std::size_t>(v * 3 + 1)], lengths_[static_cast<std::size_t>(v * 3 + 2)], this);
    count1_ = Edit(10020, this);
    count2_ = Edit(10021, this);
    // Grid row 0 holds the headings, so rows 5 and 6 put the two counts beside vectors 4 and 5.
    grid->addWidget(count1_, 5, 4);
    grid->addWidget(count2_, 6, 4);
    layout->addLayout(grid);
    layout->addLayout(ArrowButtons(this, [this](double dx, double dy) { OnStepOrigin(dx, dy); }));

    auto* lower = new QGridLayout;
    reflectance_ = ReflectanceCombo(10901, true, this);
    transmittance_ = ReflectanceCombo(10911, false, this);
    generalSpacing_ = new QCheckBox(U("Obecná rozteč"), this);
    generalSpacing_->setObjectName("1081");
    rectangular_ = new QCheckBox(U("Pravoúhlé překážky"), this);
    rectangular_->setObjectName("1082");
    colour_ = new ColourButton(this);
    colour_->setObjectName("1219");
    colour_->setText(U("Barva"));
    bySpacing_ = new QPushButton(U("Dle rozteče"), this);
    bySpacing_->setObjectName("1202");
    bySpacing_->setAutoDefault(false);
    auto* redraw = new QPushButton(U("Překresli"), this);
    redraw->setObjectName("1214");
    redraw->setAutoDefault(false);
    lower->addWidget(new QLabel(U("Průměrná odraznost"), this), 0, 0);
    lower->addWidget(reflectance_, 0, 1);
    lower->addWidget(new QLabel(U("Průměrná propustnost"), this), 1, 0);
    lower->addWidget(transmittance_, 1, 1);
    lower->addWidget(generalSpacing_, 2, 0);
    lower->addWidget(rectangular_, 2, 1);
    lower->addWidget(colour_, 3, 0);
    lower->addWidget(bySpacing_, 3, 1);
    lower->addWidget(redraw, 4, 0);
    layout->addLayout(lower);
    layout->addWidget(OkCancel(this));

    // ---- Filling, before the handlers can mark anything.
    name_->setText(Q(copy_.Name));
    WriteFields();
    reflectance_->setEditText(Q(orvia::Format("%1.2lf", copy_.Reflectance)));
    transmittance_->setEditText(Q(orvia::Format("%1.2lf", copy_.Transmittance)));
    generalSpacing_->setChecked(copy_.GeneralSpacing != 0);
    rectangular_->setChecked(copy_.Rectangular != 0);
    colour_->SetColour(ColourFromRef(copy_.Colour));
    // A raster closes reflectance, transmittance and the rectangular box, and is the one kind for
    // which counts can be derived from the spacing.
    reflectance_->setEnabled(!raster);
    transmittance_->setEnabled(!raster);
    rectangular_->setEnabled(!raster);
    bySpacing_->setEnabled(raster);
    // Works from the ticks of the two check boxes, so it has to come after they are set.
    UpdateEnabling();

    for (std::size_t i = 0; i < lengths_.size(); ++i) {
        QLineEdit* edit = lengths_[i];
        // Resolved once, at connect time. The address lies inside copy_ and so lives as long as
        // the dialog that owns the connection.
        double* component = &Component(dlg::ObstacleVectorOf(copy_, static_cast<dlg::ObstacleVector>(i / 3)), i % 3);
        connect(edit, &QLineEdit::textChanged, this, [this, edit, component] {
            if (!initialised_) return;
            MarkChanged();
            *component = dlg::ReadLength(S(edit), Millimetres());
            Redraw();
        });
    }
    for (auto [edit, count] : {std::pair{count1_, &copy_.Count1}, std::pair{count2_, &copy_.Count2}}) {
        // The bindings are copied into captures of their own because C++17 lambdas cannot capture
        // structured bindings directly.
        connect(edit, &QLineEdit::textChanged, this, [this, edit = edit, count = count] {
            if (!initialised_) return;
            MarkChanged();
            *count = static_cast<std::int32_t>(dlg::AtolPrefix(S(edit)));
            Redraw();
        });
    }
    // Reflectance and transmittance mark the system as changed but ask for no redraw, unlike the
    // lengths and counts.
    connect(reflectance_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!initialised_) return;
        MarkChanged();
        copy_.Reflectance = orvia::StrToDouble(text.toStdString());
    });
    connect(transmittance_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!initialised_) return;
        MarkChanged();
        copy_.Transmittance = orvia::StrToDouble(text.toStdString());
    });
    // The copy is updated and the fields are opened or locked to match the tick. The components
    // locked by this are not reset, in contrast to the plane switch of the task area editor.
    connect(generalSpacing_, &QCheckBox::clicked, this, [this](bool on) {
        copy_.GeneralSpacing = on ? 1 : 0;
        UpdateEnabling();
        MarkChanged();
    });
    connect(rectangular_, &QCheckBox::clicked, this, [this](bool on) {
        copy_.Rectangular = on ? 1 : 0;
        UpdateEnabling();
        MarkChanged();
    });
    // Assigned after the initial SetColour, so showing the stored colour cannot reach OnColour.
    colour_->onChanged = [this](const QColor& colour) { OnColour(colour); };
    connect(bySpacing_, &QPushButton::clicked, this, [this] { OnCountsBySpacing(); });
    connect(redraw, &QPushButton::clicked, this, [this] { Redraw(); });

    const auto& s = host_.Doc().Settings;
    if (s.lxXDialog > 0 && s.lyXDialog > 0) move(s.lxXDialog, s.lyXDialog);
    initialised_ = true;
    Redraw();
}

orvia::model::CRoom& CXSystemDialog::Room() { return host_.Doc().Rooms()[static_cast<std::size_t>(roomIndex_)]; }

bool CXSystemDialog::Millimetres() const { return host_.Doc().Settings.Unitmm == 1; }

QLineEdit* CXSystemDialog::Field(const char* id) const { return findChild<QLineEdit*>(id); }

void CXSystemDialog::WriteFields() {
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
        const CVector& v = dlg::ObstacleVectorOf(copy_, static_cast<dlg::ObstacleVector>(i / 3));
        const double values[] = {v.x, v.y, v.z};
        lengths_[i]->setText(Q(dlg::FormatLength(values[i % 3], Millimetres())));
    }
    count1_->setText(QString::number(copy_.Count1));
    count2_->setText(QString::number(copy_.Count2));
}

// Collects all edits except the name, which accept takes itself. Locked components are skipped and
// stay as they are in copy_, at full precision and not as the rounded text.
void CXSystemDialog::ReadFields() {
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
        if (!lengths_[i]->isEnabled()) continue;
        Component(dlg::ObstacleVectorOf(copy_, static_cast<dlg::ObstacleVector>(i / 3)), i % 3) = dlg::ReadLength(S(lengths_[i]), Millimetres());
    }
    copy_.Count1 = static_cast<std::int32_t>(dlg::AtolPrefix(S(count1_)));
    copy_.Count2 = static_cast<std::int32_t>(dlg::AtolPrefix(S(count2_)));
    copy_.GeneralSpacing = generalSpacing_->isChecked() ? 1 : 0;
    copy_.Rectangular = rectangular_->isChecked() ? 1 : 0;
    copy_.Reflectance = orvia::StrToDouble(S(reflectance_));
    copy_.Transmittance = orvia::StrToDouble(S(transmittance_));
}

// Disabled components keep their values.
void CXSystemDialog::UpdateEnabling() {
    const auto on = dlg::ObstacleComponentsEnabled(rectangular_->isChecked(), generalSpacing_->isChecked(),
                                                   copy_.Raster != 0);
    for (std::size_t i = 0; i < lengths_.size(); ++i) lengths_[i]->setEnabled(on[i]);
}

// Records that something was edited, for FinishObstacleEdit. The guard keeps the constructor's
// filling from counting as an edit; once set, the flag is not taken back, even if the old value is
// typed again.
void CXSystemDialog::MarkChanged() {
    if (initialised_) changed_ = true;
}

void CXSystemDialog::Redraw() { host_.RedrawView(0, 0); }

// Same stepping as in the task area editor, but it also marks the change explicitly, because the
// text handler stays silent when the displayed number does not alter.
void CXSystemDialog::OnStepOrigin(double dx, double dy) {
    ReadFields();
    const double d = host_.Doc().Settings.DimIncrement;
    copy_.Origin.x += dx * d;
    copy_.Origin.y += dy * d;
    lengths_[dx != 0 ? 0 : 1]->setText(Q(dlg::FormatLength(dx != 0 ? copy_.Origin.x : copy_.Origin.y, Millimetres())));
    MarkChanged();
    Redraw();
}

// Derives both counts from the spacing in the fields and the length and width of the room. No
// redraw is requested here: a count whose text changes triggers it through its own handler, and
// equal counts leave the picture as it was.
void CXSystemDialog::OnCountsBySpacing() {
    ReadFields();
    const orvia::Status counted = dlg::ObstacleCountsBySpacing(copy_, Room().Length, Room().Width);
    if (!counted) {
        host_.Messages().ShowMessage(counted.Message(), orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
        return;
    }
    count1_->setText(QString::number(copy_.Count1));
    count2_->setText(QString::number(copy_.Count2));
    MarkChanged();
}

// Works with the room and the document as well as copy_, unlike the length and count handlers,
// which write to copy_ alone. It does not set changed_.
void CXSystemDialog::OnColour(const QColor& colour) {
    dlg::RecolourObstacle(copy_, systemIndex_, RefFromColour(colour), Room(), host_.Doc());
    Redraw();
}

// Signals are blocked so that the texts are displayed without being read back and redrawn. This
// also keeps the handlers from marking the change, hence the assignment at the end.
void CXSystemDialog::ShowOrigin(const orvia::view::CoordinateTexts& texts) {
    for (std::size_t i = 0; i < 3; ++i) {
        const bool blocked = lengths_[i]->blockSignals(true);
        lengths_[i]->setText(Q(texts[i]));
        lengths_[i]->blockSignals(blocked);
    }
    changed_ = true;  // a drag moved the system
}

void CXSystemDialog::accept() {
    // What cannot be an obstacle is refused before anything is written.
    std::array<std::string, dlg::kObstacleComponents> texts;
    std::array<bool, dlg::kObstacleComponents> enabled{};
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
        texts[i] = S(lengths_[i]);
        enabled[i] = lengths_[i]->isEnabled();
    }
    if (const orvia::Status checked = dlg::CheckObstacleTexts(texts, enabled, S(count1_), S(count2_), Millimetres());
        !checked) {
        host_.Messages().ShowMessage(checked.Message(), orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
        return;
    }
    copy_.Name = S(name_);
    ReadFields();
    // The name edit has no handler, so a rename is found by comparing with the stored system. This
    // must precede FinishObstacleEdit, which is given the room and the flag.
    if (copy_.Name != Room().XSystems[static_cast<std::size_t>(systemIndex_)].Name) changed_ = true;
    dlg::FinishObstacleEdit(copy_, systemIndex_, changed_, Room(), host_.Doc());
    // Unlike the task area editor, there is no result to test here; once the texts have passed the
    // check the dialog closes.
    Finish(true);
}

void CXSystemDialog::reject() { Finish(false); }

void CXSystemDialog::closeEvent(QCloseEvent* event) {
    if (!closed_) Finish(false);
    event->accept();
}

// Follows the same order as the task area editor: guard first, position saved, window hidden,
// result set, host told last. The position goes into settings of its own, so the two editors
// remember separate places, also after a cancel.
void CXSystemDialog::Finish(bool accepted) {
    if (closed_) return;
    closed_ = true;
    host_.Doc().Settings.lxXDialog = pos().x();
    host_.Doc().Settings.lyXDialog = pos().y();
    hide();
    QDialog::done(accepted ? QDialog::Accepted : QDialog::Rejected);
    host_.EditorClosed(accepted, copy_.Name);
}
