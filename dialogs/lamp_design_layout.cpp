// The design page's controls and their layout.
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

// ---------------------------------------------------------------- building

QLineEdit* LampDesignPage::AddEdit(int id, std::function<void()> handler) {
    // A null handler leaves the edit without tracking, as for the two read-only name fields. The
    // object name is "e" plus the id, so the tilt edit is e10022.
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString("e%1").arg(id));
    edit->setMaximumWidth(90);
    // Each typed change is part of the undo step of its field.
    if (handler) TrackEdit(edit, [this, id, h = std::move(handler)] { RunStep(id, h); });
    // The page reaches its edits through this map by id, so an edit has to be added here before
    // Put, Text or ReadFields asks for it.
    edits_[id] = edit;
    return edit;
}

// The handler runs inside RunStep with -1 for "no typed field", so a command that writes several
// fields is still one step. The undo button is connected directly, because as a step it would push
// a new snapshot before walking back.
QPushButton* LampDesignPage::AddButton(int id, const QString& text, std::function<void()> handler) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString("b%1").arg(id));
    // Qt makes push buttons in a dialog auto-default; without this, Enter in an edit could press
    // one of them.
    button->setAutoDefault(false);
    // Each button is one undo step; "Zpět" walks back through them.
    if (id == kUndoButton)
        connect(button, &QPushButton::clicked, this, [h = std::move(handler)] { h(); });
    else
        connect(button, &QPushButton::clicked, this, [this, h = std::move(handler)] { RunStep(-1, h); });
    buttons_[id] = button;
    return button;
}

// Fills the maps of edits, buttons, boxes and radios, so it has to run before any other method of
// the page uses them; the constructor calls it. The controls get no values here: OnSetActive
// writes them from the working system.
void LampDesignPage::Build() {
    auto* top = new QVBoxLayout(this);
    auto* texts = new QGridLayout;
    texts->addWidget(new QLabel(QString::fromUtf8("Svítidlo"), this), 0, 0);
    texts->addWidget(AddEdit(kLuminaireText, nullptr), 0, 1);
    texts->addWidget(new QLabel(QString::fromUtf8("Zdroj"), this), 1, 0);
    texts->addWidget(AddEdit(kLampText, nullptr), 1, 1);
    for (int id : {kLuminaireText, kLampText}) {
        edits_[id]->setReadOnly(true);
        // Lifts the limit of 90 pixels that AddEdit has just set, so that a long name can use the
        // full width.
        edits_[id]->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    top->addLayout(texts);

    // Origin, spacings and counts.
    auto* array = new QGridLayout;
    const char* heads[] = {"X", "Y", "Z"};
    for (int c = 0; c < 3; ++c) array->addWidget(new QLabel(heads[c], this), 0, c + 1);
    array->addWidget(new QLabel(QString::fromUtf8("Počet"), this), 0, 4);
    array->addWidget(new QLabel(QString::fromUtf8("Souřadnice"), this), 1, 0);
    array->addWidget(new QLabel(QString::fromUtf8("Rozteč 1"), this), 2, 0);
    array->addWidget(new QLabel(QString::fromUtf8("Rozteč 2"), this), 3, 0);
    // Column 0 holds the row labels, hence c + 1. The origin handlers are told their component,
    // while the spacing handler reads the whole group again and needs none.
    for (int c = 0; c < 3; ++c) {
        array->addWidget(AddEdit(kOrigin[c], [this, c] { OnOriginChanged(c); }), 1, c + 1);
        array->addWidget(AddEdit(kSpacing1[c], [this] { OnSpacingChanged(); }), 2, c + 1);
        array->addWidget(AddEdit(kSpacing2[c], [this] { OnSpacingChanged(); }), 3, c + 1);
    }
    // Each count stands in the row of the spacing it belongs to: count 1 beside spacing 1, count 2
    // beside spacing 2.
    array->addWidget(AddEdit(kCount1, [this] { OnCountsChanged(); }), 2, 4);
    array->addWidget(AddEdit(kCount2, [this] { OnCountsChanged(); }), 3, 4);
    auto* layoutButtons = new QHBoxLayout;
    layoutButtons->addWidget(AddButton(4, QString::fromUtf8("Dle &roztečí"), [this] { OnBySpacings(); }));
    layoutButtons->addWidget(AddButton(10, QString::fromUtf8("Dle &počtů"), [this] { OnByCounts(); }));
    layoutButtons->addWidget(AddButton(kCentreButton, QString::fromUtf8("Ce&ntrovat"), [this] { OnCentre(); }));
    layoutButtons->addWidget(AddButton(1099, QString::fromUtf8("&Rozmístit"), [this] { OnDistribute(); }));
    array->addLayout(layoutButtons, 4, 0, 1, 5);
    top->addLayout(array);

    // Aiming.
    auto* aim = new QGroupBox(QString::fromUtf8("&Úhel svítidel"), this);
    auto* aimGrid = new QGridLayout(aim);
    aimGrid->addWidget(new QLabel(QString::fromUtf8("Naklonění"), aim), 0, 1);
    aimGrid->addWidget(new QLabel(QString::fromUtf8("Natočení"), aim), 0, 2);
    aimGrid->addWidget(new QLabel(QString::fromUtf8("Otočení"), aim), 0, 3);
    // Tilt and azimuth share one handler; the flag says which was typed, because a tilt edit can
    // also change the azimuth but not the other way round.
    aimGrid->addWidget(AddEdit(kTilt, [this] { OnAngleChanged(true); }), 1, 1);
    aimGrid->addWidget(AddEdit(kAzimuth, [this] { OnAngleChanged(false); }), 1, 2);
    aimGrid->addWidget(AddEdit(kRotation, [this] { OnRotationChanged(); }), 1, 3);
    aimGrid->addWidget(new QLabel(QString::fromUtf8("Optická osa"), aim), 2, 0);
    aimGrid->addWidget(new QLabel(QString::fromUtf8("Osa C0"), aim), 3, 0);
    for (int c = 0; c < 3; ++c) {
        // These handlers take the component because they store just the typed one and leave the
        // other two as the system holds them, not as the rounded texts show them.
        aimGrid->addWidget(AddEdit(kAxis[c], [this, c] { OnAxisChanged(c); }), 2, c + 1);
        aimGrid->addWidget(AddEdit(kC0[c], [this, c] { OnC0Changed(c); }), 3, c + 1);
    }
    auto* modes = new QGroupBox(QString::fromUtf8("Zadání optické osy"), aim);
    auto* modeRow = new QHBoxLayout(modes);
    // The order here is only the order on screen. The stored mode number is chosen from the id
    // below, so the row can be rearranged without changing what AxisInputMode means.
    const std::pair<int, const char*> radios[] = {
        {kRadioAim, "S&měrovým bodem"}, {kRadioVector, "&Vektorem"}, {kRadioAngles, "&Úhly"}};
    for (const auto& [id, text] : radios) {
        auto* radio = new QRadioButton(QString::fromUtf8(text), modes);
        radio->setObjectName(QString("r%1").arg(id));
        radios_[id] = radio;
        modeRow->addWidget(radio);
        // Turns the control id into AxisInputMode: 1150 gives 1 (angles), 1147 gives 2 (aim point)
        // and 1148 gives 3 (vector). OnSetActive, OnAxisMode and ShowAxes rely on the same
        // numbers, so they must change together.
        const int mode = id == kRadioAngles ? 1 : id == kRadioAim ? 2 : 3;
        // The clicked signal comes from the user and not from setChecked, so OnSetActive and
        // OnAxisMode can mark a radio without opening an undo step or calling back here.
        connect(radio, &QRadioButton::clicked, this, [this, mode] { RunStep(-1, [this, mode] { OnAxisMode(mode); }); });
    }
    aimGrid->addWidget(modes, 4, 0, 1, 4);
    auto* turn = new QHBoxLayout;
    turn->addWidget(AddButton(kC0Button, QString::fromUtf8("C&0 || XY"), [this] { OnC0InXY(); }));
    turn->addWidget(AddButton(kC90Button, QString::fromUtf8("C&90 || XY"), [this] { OnC90InXY(); }));
    turn->addWidget(AddButton(1089, "+", [this] { OnRotate(1); }));
    turn->addWidget(AddButton(1090, "-", [this] { OnRotate(-1); }));
    aimGrid->addLayout(turn, 5, 0, 1, 4);
    top->addWidget(aim);

    // Movement, luminaires, lumen method.
    auto* moves = new QHBoxLayout;
    const double step = 1;  // in units of the document's length step
    // The pairs are x and y with y growing upwards, so up is (0, 1) and down is (0, -1), as OnKey
    // passes them for the move keys. The lambdas copy step, since the local is gone when a button
    // is clicked.
    moves->addWidget(AddButton(11793, QString::fromUtf8("←"), [this, step] { OnMove(-step, 0); }));
    moves->addWidget(AddButton(1177, QString::fromUtf8("↑"), [this, step] { OnMove(0, step); }));
    moves->addWidget(AddButton(1180, QString::fromUtf8("↓"), [this, step] { OnMove(0, -step); }));
    moves->addWidget(AddButton(1178, QString::fromUtf8("→"), [this, step] { OnMove(step, 0); }));
    moves->addWidget(AddButton(kAddButton, QString::fromUtf8("Přidat"), [this] { OnAddLuminaire(); }));
    moves->addWidget(AddButton(kRemoveButton, QString::fromUtf8("Odebrat"), [this] { OnRemoveLuminaire(); }));
    top->addLayout(moves);

    auto* lumen = new QGroupBox(QString::fromUtf8("&Tokový vypočet"), this);
    auto* lumenRow = new QHBoxLayout(lumen);
    lumenRow->addWidget(AddButton(1084, QString::fromUtf8("&Em [lx]"), [this] { OnEm(); }));
    lumenRow->addWidget(AddEdit(kEm, [this] { EstimateFor(static_cast<int>(dlg::EstimateTrigger::EmTyped)); }));
    lumenRow->addWidget(AddButton(1087, QString::fromUtf8("P&očet"), [this] { OnCount(); }));
    lumenRow->addWidget(AddEdit(kN, [this] { EstimateFor(static_cast<int>(dlg::EstimateTrigger::CountTyped)); }));
    // Connected without RunStep, since leaving the field changes no data and at most shows a
    // message.
    for (int id : {kN, kEm}) connect(edits_[id], &QLineEdit::editingFinished, this, [this] { OnEstimateFieldLeft(); });
    top->addWidget(lumen);

    auto* options = new QGridLayout;
    const std::pair<int, const char*> boxes[] = {{kCentreBox, "&Centrovat při rozmístění"},
                                                 {kOrientationBox, "Obecná orientace svítidel"},
                                                 {kSpacingBox, "Obecná rozteč svítidel"},
                                                 {kIrregularBox, "Nepravidelná soustava"}};
    int n = 0;
    for (const auto& [id, text] : boxes) {
        auto* box = new QCheckBox(QString::fromUtf8(text), this);
        box->setObjectName(QString("c%1").arg(id));
        boxes_[id] = box;
        // Two boxes to a row: n = 0, 1, 2, 3 gives the cells (0,0), (0,1), (1,0) and (1,1).
        options->addWidget(box, n / 2, n % 2);
        ++n;
    }
    // Nothing is laid out when this box is clicked; OnByCounts and OnBySpacings read the box when
    // they run. The value is stored at once so that the click is part of an undo step.
    connect(boxes_[kCentreBox], &QCheckBox::clicked, this,
            [this] { RunStep(-1, [this] { System().CentreOnDistribute = Box(kCentreBox)->isChecked(); }); });
    connect(boxes_[kOrientationBox], &QCheckBox::clicked, this, [this] { RunStep(-1, [this] { OnGeneralOrientation(); }); });
    connect(boxes_[kSpacingBox], &QCheckBox::clicked, this, [this] { RunStep(-1, [this] { OnGeneralSpacing(); }); });
    connect(boxes_[kIrregularBox], &QCheckBox::clicked, this, [this] { RunStep(-1, [this] { OnIrregular(); }); });
    top->addLayout(options);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(AddButton(1206, QString::fromUtf8("&Překreslit"), [this] { RedrawView(1); }));
    bottom->addWidget(AddButton(kUndoButton, QString::fromUtf8("&Zpět"), [this] { OnUndo(); }));
    bottom->addStretch();
    top->addLayout(bottom);
    // Adding and removing belong to an irregular system. The buttons start disabled, and
    // OnIrregular sets them from its box whenever the page is activated or the box is clicked.
    buttons_[kAddButton]->setEnabled(false);
    buttons_[kRemoveButton]->setEnabled(false);
}
