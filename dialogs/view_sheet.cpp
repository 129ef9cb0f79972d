/*
 * Builds the view-settings sheet and its four pages: style, displayed values, calculation, and
 * print and export. The first two pages write each change at once into the sheet's own copy of the
 * settings and ask the view to repaint or redraw, so the caller decides what becomes of the copy.
 * The last two load their fields when they become active and write them to the room, document or
 * store when they are left. Some controls, such as the font and the surface luminance switch,
 * bypass the copy, so Cancel does not undo them.
 */
#include "dialogs/view_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/colour_button.h"
#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/core/numeric_input.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace dlg = orvia::dialogs;
using orvia::model::CViewSettings;

namespace {

// Q() converts run-time strings and U() the Czech literals, both as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }
QString U(const char* text) { return QString::fromUtf8(text); }
// Returns the text in the edit field, so a typed value counts as much as one picked from the list.
std::string S(const QComboBox* combo) { return combo->currentText().toStdString(); }
std::string S(const QLineEdit* edit) { return edit->text().toStdString(); }
// The control number becomes the object name, by which a control can be found on its page.
QString Ctl(int id) { return QString::number(id); }

QCheckBox* Check(const char* caption, int id, QWidget* parent) {
    auto* box = new QCheckBox(U(caption), parent);
    box->setObjectName(Ctl(id));
    return box;
}

QComboBox* Combo(int id, const std::vector<std::string>& entries, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(Ctl(id));
    combo->setEditable(true);
    // Without this, pressing Enter would add the typed text to the list of suggestions.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Adding the first entry to an empty combo also makes it current, so callers set the real text
    // afterwards and connect their handlers only then.
    for (const std::string& entry : entries) combo->addItem(Q(entry));
    return combo;
}

template <std::size_t N>
std::vector<std::string> Entries(const std::array<const char*, N>& list) {
    // The iterators are not strings themselves, so the braces select the vector's range
    // constructor and each entry is converted.
    return {list.begin(), list.end()};
}

// Changes only the edit text, so a value that is not in the list can be shown as well. It emits
// currentTextChanged like typing does, which matters once a handler is connected.
void SetComboText(QComboBox* combo, const std::string& text) { combo->setEditText(Q(text)); }

QLineEdit* Edit(int id, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(Ctl(id));
    return edit;
}

}  // namespace

// Returns null when there is no document or the index is out of range, the negative case being
// tested before the cast. The pointer leads into the document's vector and may dangle once rooms
// are added or removed, so the pages ask for it again on each use instead of storing it.
orvia::model::CRoom* ViewSheetContext::Room() const {
    if (doc == nullptr || roomIndex < 0 || roomIndex >= static_cast<int>(doc->Rooms().size())) return nullptr;
    return &doc->Rooms()[static_cast<std::size_t>(roomIndex)];
}

// ---------------------------------------------------------------- display style

CViewProperties::CViewProperties(const ViewSheetContext& context, CViewSettings* settings)
    : PropertyPage(U("Styl zobrazení")), context_(context), settings_(settings) {}

// Creates one switch from its table entry, which names the settings field through a member
// pointer. The box counts as on only when the field is exactly 1.
QCheckBox* CViewProperties::AddCheck(const dlg::StyleCheck& check, QWidget* parent) {
    QCheckBox* box = Check(check.caption, check.control, parent);
    const bool enabled = dlg::StyleControlEnabled(check.control, context_.roomSettings, context_.roomShown);
    box->setEnabled(enabled);
    // A task-area switch is shown cleared for the room; the value stays.
    box->setChecked(enabled || !dlg::IsTaskAreaOnlyCheck(check.control) ? settings_->*check.value == 1 : false);
    // The handler hangs on clicked, which only a user's action emits, so the cleared display set
    // above never reaches the settings. The entry is captured by value and stays valid after the
    // loop that passed it.
    connect(box, &QCheckBox::clicked, this, [this, check](bool on) {
        settings_->*check.value = on ? 1 : 0;
        // Switches marked for redraw rebuild the view but keep the camera (first argument 0); for
        // the others a repaint is enough.
        if (check.redraw)
            context_.redraw(0, 1);
        else
            context_.repaint();
    });
    return box;
}

// Builds the page once and fills it from the settings copy. Initial values are set before the
// signals are connected, so opening the page changes nothing in the copy.
void CViewProperties::OnInitDialog() {
    auto* layout = new QGridLayout(this);
    auto* editing = new QGroupBox(U("Editační zobrazení"), this);
    auto* editingLayout = new QGridLayout(editing);
    auto* visual = new QGroupBox(U("Vizualizační zobrazení"), this);
    auto* visualLayout = new QGridLayout(visual);
    int row = 0;
    for (const dlg::StyleCheck& check : dlg::kStyleChecks) {
        QCheckBox* box = AddCheck(check, this);
        // These two switches belong under the two sliders of the other group, in its rows 2 and 3,
        // and do not use up a place in the editing grid.
        if (check.control == 1203 || check.control == 1230) {
            visualLayout->addWidget(box, check.control == 1203 ? 2 : 3, 0, 1, 2);
            continue;
        }
        // Fills the grid by columns of eight: the tenth box has row 9 and lands in grid row 1,
        // column 1.
        editingLayout->addWidget(box, row % 8, row / 8);
        ++row;
    }

    // Sliders: every value change is taken (a click on the groove moves by a
    // page, keys by a step); the view redraws when the value settles, not
    // while the handle is dragged.
    auto slider = [this](int id, int from, int position, std::function<void(int)> store) {
        auto* s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(Ctl(id));
        // The range must come before the value, because a slider clamps to its current range and a
        // negative perspective would be lost.
        s->setRange(from, 100);
        s->setTickPosition(QSlider::TicksBelow);
        s->setTickInterval(10);
        s->setPageStep(10);
        s->setSingleStep(10);
        // Set while no handler is connected yet, otherwise the rounded position would be written
        // back over the stored value.
        s->setValue(position);
        s->setEnabled(dlg::StyleControlEnabled(id, context_.roomSettings, context_.roomShown));
        connect(s, &QSlider::valueChanged, this, [this, s, store](int value) {
            store(value);
            if (!s->isSliderDown()) context_.redraw(0, 1);
        });
        // Moves made during a drag are stored without a redraw, so letting the handle go has to
        // trigger the one that is due.
        connect(s, &QSlider::sliderReleased, this, [this] { context_.redraw(0, 1); });
        return s;
    };
    visualLayout->addWidget(new QLabel(U("Jas"), visual), 0, 0);
    // The slider works in hundredths: position 60 is stored as brightness 0.6. Perspective below
    // is stored as the position itself, from -100 to 100.
    visualLayout->addWidget(slider(1125, 0, dlg::BrightnessPosition(settings_->Brightness),
                                   [this](int v) { settings_->Brightness = v * 0.01; }),
                            0, 1);
    visualLayout->addWidget(new QLabel(U("Perspektiva"), visual), 1, 0);
    visualLayout->addWidget(slider(1126, -100, dlg::PerspectivePosition(settings_->Perspective),
                                   [this](int v) { settings_->Perspective = v; }),
                            1, 1);

    auto* scales = new QFormLayout;
    QComboBox* scale = Combo(1168, Entries(dlg::kCharacteristicScales), this);
    // The text has three decimals and is set before the handler is connected; the other way round,
    // merely opening the page would round the scale in the copy.
    SetComboText(scale, orvia::Format("%1.3lf", settings_->CharacteristicScale));
    // Runs for every change of the text, picked or typed, so the view follows while the user is
    // still typing. A decimal comma is accepted: "0,02" is read as 0.02.
    connect(scale, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        settings_->CharacteristicScale = orvia::StrToDouble(text.toStdString());
        context_.repaint();
    });
    QComboBox* marks = Combo(1169, {"1", "2", "3", "4", "5", "6", "7", "8"}, this);
    SetComboText(marks, orvia::Format("%d", static_cast<int>(settings_->MarkSize)));
    connect(marks, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        // The mark size is an integer in the settings, so the text is read as a whole number.
        settings_->MarkSize = static_cast<std::int32_t>(orvia::dialogs::AtolPrefix(text.toStdString()));
        context_.repaint();
    });
    scales->addRow(U("Měřítko charakteristiky"), scale);
    scales->addRow(U("Délka značky oslnění"), marks);

    // View direction: 112 floor ... 117 wall 4; these reset the camera.
    auto* directions = new QHBoxLayout;
    // Numbers, names and dlg::kViewCodes are matched by position, so the three lists must keep the
    // same order: the third button, 10981, is wall 1 and takes the third code.
    const int buttons[] = {1181, 11761, 10981, 11773, 11782, 11791};
    const char* names[] = {"Podlaha", "Strop", "Stěna 1", "Stěna 2", "Stěna 3", "Stěna 4"};
    for (std::size_t i = 0; i < 6; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(Ctl(buttons[i]));
        b->setText(U(names[i]));
        b->setEnabled(dlg::StyleControlEnabled(buttons[i], context_.roomSettings, context_.roomShown));
        // The code is copied into the handler, because the loop index is gone by the time the
        // button is clicked.
        connect(b, &QToolButton::clicked, this, [this, code = dlg::kViewCodes[i]] {
            settings_->ViewCode = code;
            // The first argument 1 resets the camera, unlike the redraws after switches, sliders
            // and colours.
            context_.redraw(1, 1);
        });
        directions->addWidget(b);
    }

    auto* colours = new QGridLayout;
    const struct {
        int id;
        const char* caption;
        dlg::SurfaceColour which;
    } colourButtons[] = {{1129, "Barva stropu", dlg::SurfaceColour::Ceiling},
                         {1130, "Barva stěn", dlg::SurfaceColour::Walls},
                         {11341, "Barva podlahy", dlg::SurfaceColour::Floor},
                         {11351, "Barva překážek", dlg::SurfaceColour::Obstacles}};
    int c = 0;
    for (const auto& desc : colourButtons) {
        auto* button = new ColourButton(this);
        button->setObjectName(Ctl(desc.id));
        button->setText(U(desc.caption));
        button->SetColour(ColourFromRef(dlg::SurfaceColourOf(desc.which, *settings_)));
        // Only the enum value is captured, since desc refers to an array that ends with this
        // method.
        button->onChanged = [this, which = desc.which](const QColor& colour) { OnSurfaceColour(which, colour); };
        // Places the four buttons two by two; the last one, with c equal to 3, goes to row 1,
        // column 1.
        colours->addWidget(button, c / 2, c % 2);
        ++c;
    }

    auto* fontRow = new QHBoxLayout;
    fontEdit_ = Edit(10632, this);
    // The field only shows the font; changing it goes through the button, so no typed name has to
    // be checked.
    fontEdit_->setReadOnly(true);
    if (context_.doc != nullptr)
        fontEdit_->setText(Q(dlg::FontText(context_.doc->Header().BaseFont, dlg::FontPoints(context_.doc->MainLogFont))));
    auto* fontButton = new QPushButton(U("Styl písma"), this);
    fontButton->setObjectName(Ctl(1096));
    // In a dialog a push button is an auto-default one, and Enter in some other field could then
    // open the font dialog.
    fontButton->setAutoDefault(false);
    connect(fontButton, &QPushButton::clicked, this, [this] { OnFont(); });
    fontRow->addWidget(fontEdit_);
    fontRow->addWidget(fontButton);

    layout->addWidget(editing, 0, 0, 1, 2);
    layout->addLayout(directions, 1, 0, 1, 2);
    layout->addWidget(visual, 2, 0);
    layout->addLayout(scales, 2, 1);
    layout->addLayout(colours, 3, 0);
    layout->addLayout(fontRow, 3, 1);
}

// Passes on the room and the document together with the settings copy, because the colour may
// concern them too. Room() can be null here, and so can the document.
void CViewProperties::OnSurfaceColour(dlg::SurfaceColour which, const QColor& colour) {
    dlg::ApplySurfaceColour(which, RefFromColour(colour), *settings_, context_.Room(), context_.doc);
    context_.redraw(0, 1);
}

// The font is the document's, not part of the settings copy.
void CViewProperties::OnFont() {
    // Without a document there is no font to start from or to store.
    if (context_.doc == nullptr) return;
    QFont start(Q(context_.doc->Header().BaseFont));
    start.setPointSize(static_cast<int>(dlg::FontPoints(context_.doc->MainLogFont)));
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, this);
    // Cancelling the font dialog leaves the document, the shown text and the view as they were.
    if (!ok) return;
    // pointSize() is -1 for a font whose size is given in pixels, so the size is held at 1 or
    // more. The font is applied to the document at once, so cancelling the sheet later does not
    // bring the old one back.
    dlg::ApplyMainFont(*context_.doc, chosen.family().toStdString(), std::max(1, chosen.pointSize()));
    // The text is taken from the header after the change, so the field shows what was really
    // stored.
    fontEdit_->setText(Q(dlg::FontText(context_.doc->Header().BaseFont, context_.doc->Header().HeightFont)));
    context_.redraw(0, 1);
}

// ---------------------------------------------------------------- displayed values

CViewDataProperties::CViewDataProperties(const ViewSheetContext& context, CViewSettings* settings)
    : PropertyPage(U("Zobrazované hodnoty")), context_(context), settings_(settings) {}

// Creates the controls and handlers only; OnSetActive() fills in the values each time the page is
// opened. The captions, show_, limit_ and levels_ all share the index of dlg::kQuantities, so a
// reordered table needs its captions reordered as well.
void CViewDataProperties::OnInitDialog() {
    auto* layout = new QVBoxLayout(this);
    auto* shown = new QGroupBox(U("Hodnoty m.ú."), this);
    auto* shownLayout = new QVBoxLayout(shown);
    auto* limits = new QGroupBox(U("Mezní hodnoty, hodnoty a barvy izočar"), this);
    auto* limitsLayout = new QGridLayout(limits);
    const char* showCaptions[] = {"Osvětlenost", "Jas vozovky", "Činitel oslnění UGR", "Činitel oslnění GR"};
    const char* limitCaptions[] = {"Osvětlenost [lx]", "Jas vozovky [cd/m2]", "Činitel oslnění UGR",
                                   "Činitel oslnění GR"};
    for (std::size_t i = 0; i < dlg::kQuantities.size(); ++i) {
        const dlg::QuantityDesc& q = dlg::kQuantities[i];
        show_[i] = Check(showCaptions[i], q.showBox, shown);
        shownLayout->addWidget(show_[i]);
        // The descriptor is copied into the handler, which then reaches the right field through
        // its member pointers.
        connect(show_[i], &QCheckBox::clicked, this, [this, q](bool on) {
            settings_->*q.show = on ? 1 : 0;
            context_.repaint();
        });
        limit_[i] = Edit(q.limitEdit, limits);
        levels_[i] = Edit(q.levelsEdit, limits);
        const int row = static_cast<int>(i);
        limitsLayout->addWidget(new QLabel(U(limitCaptions[i]), limits), row, 0);
        limitsLayout->addWidget(limit_[i], row, 1);
        limitsLayout->addWidget(levels_[i], row, 2);
        // Only typed text is read back: the shown, rounded limit is never
        // taken for the value.
        TrackEdit(limit_[i], [this, q, i] {
            // A typed decimal comma is accepted, so "1,5" gives 1.5.
            settings_->*q.limit = orvia::StrToDouble(S(limit_[i]));
            context_.repaint();
        });
        // Levels are separated by spaces and read at each edit: "100  200 0" becomes the two
        // levels "100" and "200".
        TrackEdit(levels_[i], [this, q, i] {
            settings_->*q.levels = dlg::ParseLevels(S(levels_[i]));
            context_.repaint();
        });
    }
    auto* colourRow = new QHBoxLayout;
    // The same three numbers are used for colour buttons on the style page, so a lookup by name
    // has to start from the page and not from the sheet.
    const int colourIds[] = {1129, 1130, 11341};
    // Matched by position with the numbers above: button 1 changes ColorIzo1, and so on.
    std::uint32_t CViewSettings::*colourFields[] = {&CViewSettings::ColorIzo1, &CViewSettings::ColorIzo2,
                                                    &CViewSettings::ColorIzo3};
    for (int i = 0; i < 3; ++i) {
        colours_[i] = new ColourButton(limits);
        colours_[i]->setObjectName(Ctl(colourIds[i]));
        colours_[i]->setText(U("Barva %1").arg(i + 1));
        colours_[i]->onChanged = [this, field = colourFields[i]](const QColor& colour) {
            settings_->*field = RefFromColour(colour);
            context_.repaint();
        };
        colourRow->addWidget(colours_[i]);
    }
    // Row 4 follows the four quantity rows, and the buttons span all three columns.
    limitsLayout->addLayout(colourRow, 4, 0, 1, 3);
    limitsLayout->setColumnStretch(2, 3);

    auto* daylight = new QGroupBox(U("Denní osvětlení"), this);
    auto* daylightLayout = new QFormLayout(daylight);
    outdoor_ = Edit(1063, daylight);
    addDaylight_ = Check("Přičíst denní osvětlenost", 1159, daylight);
    daylightOnly_ = Check("Vypnout umělou osvětlenost", 1160, daylight);
    daylightLayout->addRow(U("Venkovní osvětlenost"), outdoor_);
    daylightLayout->addRow(addDaylight_);
    daylightLayout->addRow(daylightOnly_);
    auto toggle = [this](std::int32_t CViewSettings::*field) {
        // Flips the stored value instead of reading the box. The two agree because OnSetActive()
        // sets the boxes from the same fields and a click flips both.
        settings_->*field = dlg::ToggledSwitch(settings_->*field);
        ReadOutdoorIlluminance();
        context_.repaint();
    };
    // Both boxes share the handler above and differ only in the field they pass to it.
    connect(addDaylight_, &QCheckBox::clicked, this, [toggle] { toggle(&CViewSettings::AddDaylight); });
    connect(daylightOnly_, &QCheckBox::clicked, this, [toggle] { toggle(&CViewSettings::DaylightOnly); });

    surfaceLuminances_ = Check("Na plochách jasy", 1162, this);
    connect(surfaceLuminances_, &QCheckBox::clicked, this, [this](bool on) {
        // The value belongs to the room, not to the settings copy, so it takes effect at once and
        // survives Cancel. A room is only found through a document, so doc cannot be null inside
        // this branch.
        if (orvia::model::CRoom* room = context_.Room()) dlg::SetSurfaceLuminances(*room, on ? 1 : 0, *context_.doc);
        context_.repaint();
    });

    auto* upper = new QHBoxLayout;
    upper->addWidget(shown);
    upper->addWidget(daylight);
    layout->addLayout(upper);
    layout->addWidget(limits);
    layout->addWidget(surfaceLuminances_);
}

void CViewDataProperties::ReadOutdoorIlluminance() { settings_->OutdoorIlluminance = orvia::StrToDouble(S(outdoor_)); }

// Refills the page from the room and the settings copy each time it is shown, so changes made
// elsewhere in between are picked up. Without a room the fields stay as they are and the page
// still opens.
bool CViewDataProperties::OnSetActive() {
    orvia::model::CRoom* room = context_.Room();
    if (room == nullptr) return true;
    // Setting the texts below must not count as typing: with tracking on, a limit of 0.75 shown as
    // "0.8" would be stored as 0.8.
    SetTracking(false);
    // Decides from the room which of the four quantities can be shown. It also receives the
    // settings, so it runs before the loop reads the switches from them.
    const std::array<bool, 4> enabled = dlg::ApplyQuantityAvailability(*room, *settings_);
    for (std::size_t i = 0; i < dlg::kQuantities.size(); ++i) {
        const dlg::QuantityDesc& q = dlg::kQuantities[i];
        show_[i]->setEnabled(enabled[i]);
        show_[i]->setChecked(settings_->*q.show == 1);
        levels_[i]->setText(Q(dlg::LevelsText(settings_->*q.levels)));
        // Setting a text leaves the cursor at its end; moving it to the front makes a long list of
        // levels visible from its first value.
        levels_[i]->setCursorPosition(0);
        limit_[i]->setText(Q(dlg::LimitText(q.quantity, settings_->*q.limit)));
    }
    surfaceLuminances_->setChecked(room->SurfaceLuminances == 1);
    const bool daylight = dlg::ApplyDaylightAvailability(*settings_);
    outdoor_->setEnabled(daylight);
    addDaylight_->setEnabled(daylight);
    daylightOnly_->setEnabled(daylight);
    // Shown without decimals. setText() also resets the field's modified mark, which
    // OnKillActive() relies on to tell typed text from this rounded one.
    outdoor_->setText(Q(orvia::Format("%1.0lf", settings_->OutdoorIlluminance)));
    daylightOnly_->setChecked(settings_->DaylightOnly == 1);
    addDaylight_->setChecked(settings_->AddDaylight == 1);
    colours_[0]->SetColour(ColourFromRef(settings_->ColorIzo1));
    colours_[1]->SetColour(ColourFromRef(settings_->ColorIzo2));
    colours_[2]->SetColour(ColourFromRef(settings_->ColorIzo3));
    // Every path after the switch-off has to reach this line, or typed limits and levels would no
    // longer be stored.
    SetTracking(true);
    return true;
}

// The other controls have already written their values when they were used; only the typed outdoor
// illuminance may still be waiting here. The page never refuses to be left.
bool CViewDataProperties::OnKillActive() {
    // The shown "%1.0lf" of the outdoor illuminance is read back only when
    // it was typed over.
    if (outdoor_->isModified()) ReadOutdoorIlluminance();
    context_.repaint();
    return true;
}

// ---------------------------------------------------------------- calculation page

CPropertyCalc::CPropertyCalc(const ViewSheetContext& context)
    : PropertyPage(U("Bodový výpočet a další")), context_(context) {}

// Builds the page without writing anything: what the user enters stays in the controls until
// OnKillActive() collects it. The ready-made sizes and steps are only suggestions, as every combo
// can be typed into.
void CPropertyCalc::OnInitDialog() {
    // Chooses between the millimetre and metre lists; without a document the metre lists are used.
    const bool mm = context_.doc != nullptr && context_.doc->Settings.Unitmm == 1;
    auto* layout = new QGridLayout(this);
    auto* range = new QGroupBox(U("Rozsah bodového výpočtu"), this);
    auto* rangeLayout = new QVBoxLayout(range);
    calcE_ = Check("Výpočet &osvětlenosti", 1118, range);
    calcO_ = Check("Výpočet činitele oslnění UGR", 11222, range);
    calcGR_ = Check("Výpočet činitele oslnění GR", 11223, range);
    calcJ_ = Check("Výpočet &jasů vozovek", 11261, range);
    for (QCheckBox* box : {calcE_, calcO_, calcGR_, calcJ_}) rangeLayout->addWidget(box);
    indirect_ = Check("Výpočet odražené složky osvětlenosti", 11271, this);
    wallsCalc_ = Check("Výpočet odrazů od stěn", 1158, this);
    testPoints_ = Check("Kontrola bodů v překážkách před výpočtem", 1147, this);
    immediate_ = Check("Okamžitý výpočet", 1176, this);
    saveBeforeCalc_ = Check("Uložit před výpočtem", 1195, this);
    printUncer_ = Check("Tisk nejistory", 1224, this);
    // clicked is not emitted when OnSetActive() sets the box, so that method sets the state of the
    // UGR box itself.
    connect(indirect_, &QCheckBox::clicked, this, [this] { OnReflectedChanged(); });

    auto* params = new QFormLayout;
    delPom_ = Combo(1230, {"3", "5", "7", "10", "15"}, this);
    maxdel_ = Combo(1233, dlg::ElementSizeList(mm), this);
    // The print page uses number 1237 too, for its top margin, so the page has to be known to find
    // the right combo.
    minDim_ = Combo(1237, dlg::MinimumSizeList(mm), this);
    numiter_ = Combo(1236, {"1", "2", "3", "4", "5", "7"}, this);
    params->addRow(U("&Dělící poměr bod.zdroje"), delPom_);
    params->addRow(U("&Rozměr elementární plochy"), maxdel_);
    params->addRow(U("Minimální rozměr plochy"), minDim_);
    params->addRow(U("Počet &iterací - odrazů"), numiter_);
    uncertainty_ = Edit(1019, this);
    params->addRow(U("&Nejistota výpočtu [%]"), uncertainty_);

    auto* steps = new QGroupBox(U("Krok posunu a rotace"), this);
    auto* stepsLayout = new QFormLayout(steps);
    dimIncrement_ = Combo(11241, dlg::LengthStepList(mm), steps);
    angIncrement_ = Combo(11251, {"10", "15", "30", "45", "60", "90"}, steps);
    cylIncrement_ = Combo(11281, {"10", "15", "30", "45", "60", "90"}, steps);
    stepsLayout->addRow(U("Krok délky"), dimIncrement_);
    stepsLayout->addRow(U("Krok úhlu"), angIncrement_);
    stepsLayout->addRow(U("Krok válcového\nsvítidla"), cylIncrement_);

    auto* switches = new QVBoxLayout;
    for (QCheckBox* box : {indirect_, wallsCalc_, testPoints_, immediate_, saveBeforeCalc_, printUncer_})
        switches->addWidget(box);
    layout->addWidget(range, 0, 0);
    layout->addLayout(params, 0, 1);
    layout->addLayout(switches, 1, 0);
    layout->addWidget(steps, 1, 1);
}

// Reloads all fields whenever the page is opened. Text typed here and already written on leaving
// therefore comes back in the form in which it is stored.
bool CPropertyCalc::OnSetActive() {
    orvia::model::CRoom* room = context_.Room();
    if (room == nullptr || context_.doc == nullptr) return true;
    // The sizes and steps arrive as ready text, so their format and units are settled in one
    // place, and ApplyCalcPage() reads the same structure back.
    const dlg::CalcPageValues v = dlg::LoadCalcPage(*room, *context_.doc);
    SetComboText(maxdel_, v.maxdel);
    SetComboText(minDim_, v.minDim);
    SetComboText(numiter_, v.numiter);
    SetComboText(delPom_, v.delPom);
    SetComboText(dimIncrement_, v.dimIncrement);
    SetComboText(angIncrement_, v.angIncrement);
    SetComboText(cylIncrement_, v.cylIncrement);
    calcO_->setChecked(v.calcO == 1);
    calcJ_->setChecked(v.calcJ == 1);
    calcE_->setChecked(v.calcE == 1);
    calcGR_->setChecked(v.calcGR == 1);
    testPoints_->setChecked(v.testPoints == 1);
    wallsCalc_->setChecked(v.wallsCalc == 1);
    indirect_->setChecked(v.indirect == 1);
    immediate_->setChecked(v.immediate == 1);
    saveBeforeCalc_->setChecked(v.saveBeforeCalc == 1);
    // UGR can only be chosen together with the reflected component, the rule that
    // OnReflectedChanged() keeps after a click.
    calcO_->setEnabled(v.indirect != 0);
    uncertainty_->setText(Q(v.uncertainty));
    printUncer_->setChecked(v.printUncer == 1);
    return true;
}

// Clears UGR as well as disabling it, because OnKillActive() reads disabled boxes too and would
// otherwise store a 1. Turning the reflected component on again enables the box but does not
// restore the tick.
void CPropertyCalc::OnReflectedChanged() {
    calcO_->setEnabled(indirect_->isChecked());
    if (!indirect_->isChecked()) calcO_->setChecked(false);
}

// Gathers every control into one structure and hands it over in a single call. It mirrors
// OnSetActive(): a new control must be added to both, or its stored value is replaced by the
// structure's default.
bool CPropertyCalc::OnKillActive() {
    orvia::model::CRoom* room = context_.Room();
    if (room == nullptr || context_.doc == nullptr) return true;
    dlg::CalcPageValues v;
    v.maxdel = S(maxdel_);
    v.minDim = S(minDim_);
    v.numiter = S(numiter_);
    v.delPom = S(delPom_);
    v.dimIncrement = S(dimIncrement_);
    v.angIncrement = S(angIncrement_);
    v.cylIncrement = S(cylIncrement_);
    v.uncertainty = S(uncertainty_);
    v.calcE = calcE_->isChecked() ? 1 : 0;
    v.calcO = calcO_->isChecked() ? 1 : 0;
    v.calcJ = calcJ_->isChecked() ? 1 : 0;
    v.calcGR = calcGR_->isChecked() ? 1 : 0;
    v.indirect = indirect_->isChecked() ? 1 : 0;
    v.wallsCalc = wallsCalc_->isChecked() ? 1 : 0;
    v.testPoints = testPoints_->isChecked() ? 1 : 0;
    v.immediate = immediate_->isChecked() ? 1 : 0;
    v.saveBeforeCalc = saveBeforeCalc_->isChecked() ? 1 : 0;
    v.printUncer = printUncer_->isChecked() ? 1 : 0;
    // Writes to the room and the document themselves, so a Cancel after leaving this page does not
    // undo it. Changed parameters can also cost the room its results: after "<Nedělit>" and no
    // reflected component, SurfaceResultsValid is 0.
    dlg::ApplyCalcPage(v, *room, *context_.doc);
    context_.repaint();
    return true;
}

// ---------------------------------------------------------------- print page

CViewPrintProperties::CViewPrintProperties(const ViewSheetContext& context)
    : PropertyPage(U("Tisk a export")), context_(context) {}

// Builds the controls only; OnSetActive() loads them and OnKillActive() writes them back.
void CViewPrintProperties::OnInitDialog() {
    auto* layout = new QGridLayout(this);
    auto* form = new QFormLayout;
    firm_ = Edit(1004, this);
    designer_ = Edit(1005, this);
    blockPrefix_ = Edit(10636, this);
    unitMm_ = Check("Délkové rozměry v milimetrech", 11071, this);
    form->addRow(U("Zpracovatelská &firma"), firm_);
    form->addRow(U("Projektant"), designer_);
    form->addRow(unitMm_);
    const char* marginCaptions[] = {"Odsazení &shora [mm]", "Odsazení &zleva [mm]", "Odsazení &zdola [mm]",
                                    "Odsazení &zprava [mm]"};
    // The order is top, left, bottom, right. margins_ keeps it, and both loading and storing count
    // on it.
    const int marginIds[] = {1237, 1238, 1239, 1240};
    for (int i = 0; i < 4; ++i) {
        margins_[i] = Combo(marginIds[i], Entries(dlg::kMarginList), this);
        form->addRow(U(marginCaptions[i]), margins_[i]);
    }
    // Printing offers "fit to page" as its first entry, before the fixed scales; the DXF scale has
    // no such choice and takes the plain list.
    std::vector<std::string> outScales = {orvia::LoadString(dlg::kIdsFitToPage)};
    for (const char* entry : dlg::kScaleList) outScales.emplace_back(entry);
    outScale_ = Combo(1097, outScales, this);
    dxfScale_ = Combo(1098, Entries(dlg::kScaleList), this);
    form->addRow(U("Měřítko tisku 1:"), outScale_);
    form->addRow(U("&Měřítko DX&F 1:"), dxfScale_);
    form->addRow(U("Prefix bloku PKN"), blockPrefix_);

    auto* contents = new QGroupBox(U("Obsah tisku"), this);
    auto* contentsLayout = new QVBoxLayout(contents);
    // report_ follows the order of dlg::kReportSwitches, and the report array of PrintPageValues
    // is read and written by the same index.
    for (std::size_t i = 0; i < dlg::kReportSwitches.size(); ++i) {
        report_[i] = Check(dlg::kReportSwitches[i].caption, dlg::kReportSwitches[i].control, contents);
        contentsLayout->addWidget(report_[i]);
    }
    layout->addLayout(form, 0, 0);
    layout->addWidget(contents, 0, 1);
}

// Needs only the document, so the values are shown even when there is no store to save them to.
bool CViewPrintProperties::OnSetActive() {
    if (context_.doc == nullptr) return true;
    const dlg::PrintPageValues v = dlg::LoadPrintPage(*context_.doc);
    firm_->setText(Q(v.firm));
    designer_->setText(Q(v.designer));
    blockPrefix_->setText(Q(v.blockPrefix));
    unitMm_->setChecked(v.unitMm == 1);
    // Pointers avoid copying the texts; their order must match marginIds in OnInitDialog().
    const std::string* margins[] = {&v.topMargin, &v.leftMargin, &v.bottomMargin, &v.rightMargin};
    for (int i = 0; i < 4; ++i) SetComboText(margins_[i], *margins[i]);
    SetComboText(outScale_, v.outScale);
    SetComboText(dxfScale_, v.dxfScale);
    for (std::size_t i = 0; i < v.report.size(); ++i) report_[i]->setChecked(v.report[i] == 1);
    return true;
}

bool CViewPrintProperties::OnKillActive() {
    // The store is required as well as the document, because the values go to both; if either is
    // absent, nothing at all is written.
    if (context_.doc == nullptr || context_.store == nullptr) return true;
    dlg::PrintPageValues v;
    v.firm = S(firm_);
    v.designer = S(designer_);
    v.blockPrefix = S(blockPrefix_);
    v.unitMm = unitMm_->isChecked() ? 1 : 0;
    // The indexes repeat the top, left, bottom, right order in which the combos were created.
    v.topMargin = S(margins_[0]);
    v.leftMargin = S(margins_[1]);
    v.bottomMargin = S(margins_[2]);
    v.rightMargin = S(margins_[3]);
    v.outScale = S(outScale_);
    v.dxfScale = S(dxfScale_);
    for (std::size_t i = 0; i < v.report.size(); ++i) v.report[i] = report_[i]->isChecked() ? 1 : 0;
    // Takes effect on leaving the page, so Cancel on another page keeps it. The designer, for
    // example, goes into the document's settings and into the store under "Main". A margin typed
    // as 12.5 is stored as 12.
    dlg::ApplyPrintPage(v, *context_.doc, *context_.store);
    return true;
}

// ---------------------------------------------------------------- the sheet

CViewSheet::CViewSheet(const ViewSheetContext& context, const CViewSettings& settings, int startPage,
                       QWidget* parent)
    : PropertySheet(Q(orvia::LoadString(dlg::kIdsViewSheetCaption)), parent), context_(context), copy_(settings) {
    setObjectName("ViewSheet");
    if (!context_.redraw) context_.redraw = [](int, int) {};
    if (!context_.repaint) context_.repaint = [] {};
    // The start page and whether a room is shown decide the set of pages: with no room, the print
    // command gets all four and starts at index 3, while the style command gets one.
    const dlg::ViewSheetLayout layout = dlg::ViewSheetLayoutFor(startPage, context_.roomShown);
    // The style and value pages work on the address of copy_, a member of this sheet, so they must
    // not be used after it is gone. The settings passed to the constructor are never written.
    AddPage(new CViewProperties(context_, &copy_));
    if (layout.allPages) {
        AddPage(new CViewDataProperties(context_, &copy_));
        AddPage(new CPropertyCalc(context_));
        AddPage(new CViewPrintProperties(context_));
    }
    // Has to follow the AddPage() calls, since the index refers to the pages added there.
    SetActivePage(layout.activeIndex);
    setMinimumWidth(640);
    // The position is kept in the document's settings, where done() puts it, so each project
    // remembers its own.
    if (context_.doc != nullptr) RestorePosition(context_.doc->Settings.lxSetDialog, context_.doc->Settings.lySetDialog);
}

// Runs the sheet modally and marks the document as modified after OK, whether or not a value was
// changed. It does not store the settings copy anywhere; the caller fetches it through Copy(). A
// sheet opened with show() does not pass through here and gets no such mark.
int CViewSheet::DoModal() {
    const int result = exec();
    if (result == QDialog::Accepted && context_.doc != nullptr) context_.doc->SetModifiedFlag();
    return result;
}

// OK and Cancel both end here, so the position is remembered either way. It is read before the
// base class closes the window, while the sheet is still where the user left it.
void CViewSheet::done(int result) {
    if (context_.doc != nullptr) StorePosition(context_.doc->Settings.lxSetDialog, context_.doc->Settings.lySetDialog);
    PropertySheet::done(result);
}
