/*
 * Edits one room through three pages that share a single set of texts held by the sheet. A page
 * fills its fields from those texts when it becomes active and writes them back when it is left,
 * so the numbers are not checked until OK. The standards table and the outline dialog put their
 * results into the sheet, where they wait as pending choices. OK applies the texts first, then the
 * outline, then the standard, clears the validity of the results and may lift the luminaires.
 * Cancelling drops the pending choices but still keeps the window position and the page last
 * shown.
 */
#include "dialogs/room_sheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/cad_pick_buttons.h"
#include "dialogs/core/cad_picks.h"
#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/core/numeric_input.h"
#include "dialogs/grid_ctrl.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace dlg = orvia::dialogs;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
QString U(const char* text) { return QString::fromUtf8(text); }
// The outline grid starts with this many rows and grows as points are typed.
constexpr int kOutlineRowsShown = 16;
QString Str(int id) { return Q(orvia::LoadString(id)); }
std::string S(const QLineEdit* edit) { return edit->text().toStdString(); }
std::string S(const QComboBox* combo) { return combo->currentText().toStdString(); }

// The control number becomes the object name. Numbers repeat between pages: 1044, 1045 and 1046
// are fields of the dimensions page and also wall combos of the reflectances page, so a search by
// name has to start from the page and not from the sheet.
QLineEdit* Edit(int id, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    return edit;
}

// An editable combo with suggestions. Qt makes the first entry current as it is added; the pages
// replace that text in OnSetActive, so it must not be taken for a stored value before then.
QComboBox* Combo(int id, std::initializer_list<const char*> entries, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::number(id));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const char* entry : entries) combo->addItem(U(entry));
    return combo;
}

QToolButton* PickButton(int id, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::number(id));
    button->setText("CAD");
    return button;
}

}  // namespace

// ---------------------------------------------------------------- find

CFindTextDialog::CFindTextDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("FindDialog");
    setWindowTitle(U("Najít"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    text_ = new QLineEdit(this);
    row->addWidget(new QLabel(U("&Najít:"), this));
    row->addWidget(text_);
    auto* next = new QPushButton(U("Najít &další"), this);
    next->setObjectName("findNext");
    next->setDefault(true);
    row->addWidget(next);
    matchCase_ = new QCheckBox(U("&Rozlišovat velká a malá písmena"), this);
    layout->addLayout(row);
    layout->addWidget(matchCase_);
    // The dialog does no searching. The callback is looked up at each click, so the owner can set
    // it after construction, and the button does nothing without one. The window stays open for
    // further hits.
    connect(next, &QPushButton::clicked, this, [this] {
        if (onFindNext) onFindNext();
    });
}

// ---------------------------------------------------------------- the standards table

CStandardTableDialog::CStandardTableDialog(orvia::document::COrviaDoc& doc, const std::string& dataFolder,
                                           int projectType, orvia::MessageHost& messages, QWidget* parent)
    : QDialog(parent), doc_(doc), folder_(dataFolder), projectType_(projectType), messages_(messages) {
    setObjectName("StandardTable");
    setWindowTitle(U("Norma"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new GridCtrl(this);
    grid_->setObjectName("1218");
    layout->addWidget(grid_);
    // The clicked cell is ignored: accept goes by the selected range, just as it does for Enter.
    grid_->onDblClick = [this](int, int) { accept(); };
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(shortcut, &QShortcut::activated, this, [this] { OnFind(); });
    resize(760, 420);
    const auto& s = doc_.Settings;
    // The saved place is used only when all four numbers are above zero. Otherwise, as with
    // settings still at zero, the size of 760 by 420 stays and the window system places the
    // dialog.
    if (s.lxStandardDialog > 0 && s.lyStandardDialog > 0 && s.lsxStandardDialog > 0 && s.lsyStandardDialog > 0)
        setGeometry(s.lxStandardDialog, s.lyStandardDialog, s.lsxStandardDialog, s.lsyStandardDialog);
}

// Fills the grid from table_ even when reading fails, so whatever was read is visible behind the
// warning. Grid row 0 is the header, which shifts each table row down by one: table_.rows[0] is
// grid row 1.
bool CStandardTableDialog::Load() {
    const orvia::Status read = dlg::ReadStandardTable(folder_, projectType_, table_);
    // At least one column is kept, even for a table that came back without any.
    grid_->SetColumnCount(static_cast<int>(std::max<std::size_t>(table_.columns.size(), 1)));
    grid_->SetFixedColumnCount(0);
    grid_->SetRowCount(1);
    for (std::size_t c = 0; c < table_.columns.size(); ++c) grid_->SetItemText(0, static_cast<int>(c), table_.columns[c]);
    for (const auto& row : table_.rows) {
        // InsertRow already sets the first cell and returns the new row's index, so the loop
        // starts at column 1. An empty row still gets its grid line; skipping it would break the
        // match between grid rows and table_.rows.
        const int r = grid_->InsertRow(row.empty() ? std::string() : row[0]);
        for (std::size_t c = 1; c < row.size(); ++c) grid_->SetItemText(r, static_cast<int>(c), row[c]);
    }
    grid_->AutoSizeColumns();
    if (!read) messages_.ShowMessage(read.Message(), orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
    return read.ok();
}

// Enter and a double click: the first selected row; without a selection
// the dialog stays open.
void CStandardTableDialog::accept() {
    const CellRange range = grid_->GetSelectedRange();
    const int row = range.minRow - 1;  // grid rows count the header
    // Selecting grid row 1 gives table row 0. The header gives -1 and is refused, as is a row past
    // the end of the table.
    if (!range.Valid() || row < 0 || row >= static_cast<int>(table_.rows.size())) return;
    choice_ = dlg::ChoiceOfRow(table_.rows[static_cast<std::size_t>(row)]);
    // The place is stored only on a successful choice. It uses geometry(), the counterpart of the
    // setGeometry call in the constructor.
    const QRect r = geometry();
    doc_.Settings.lxStandardDialog = r.x();
    doc_.Settings.lyStandardDialog = r.y();
    doc_.Settings.lsxStandardDialog = r.width();
    doc_.Settings.lsyStandardDialog = r.height();
    QDialog::accept();
}

void CStandardTableDialog::OnFind() {
    // Each opening of the find window starts again from the first table row.
    searchRow_ = 0;
    // The earlier window is replaced, not reused; a closed one still exists until here, because
    // closing only hides it.
    delete find_;
    find_ = new CFindTextDialog(this);
    find_->onFindNext = [this] { OnFindNext(); };
    // Shown without blocking, so the table can be scrolled and a row chosen while the find window
    // is open.
    find_->show();
}

// Looks for the next hit from searchRow_ on and selects it. The texts are searched in table_, not
// in the grid, so the row found is a table row and needs the header added for the grid calls.
void CStandardTableDialog::OnFindNext() {
    if (find_ == nullptr) return;
    const std::string text = S(find_->TextEdit());
    const bool matchCase = find_->MatchCase()->isChecked();
    const dlg::CellHit hit = dlg::FindInTable(table_, text, searchRow_, matchCase);
    if (hit.row < 0) {
        // A miss closes the find window before the message appears. searchRow_ is left alone,
        // since the next Ctrl+F resets it anyway.
        find_->close();
        messages_.ShowMessage(dlg::NotFoundMessage(text, matchCase), orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
        return;
    }
    // The next search starts one row below, so a row with two matching cells is stopped at once
    // only. A hit in table row 4 sets searchRow_ to 5 and selects grid row 5.
    searchRow_ = hit.row + 1;
    grid_->EnsureVisible(hit.row + 1, hit.column);
    grid_->SetFocusCell(hit.row + 1, hit.column);
    // The selection is what accept reads, so Enter in the table takes the row just found.
    grid_->SetSelectedRange(hit.row + 1, hit.column, hit.row + 1, hit.column);
}

// ---------------------------------------------------------------- the outline

COutlineDialog::COutlineDialog(double height, bool mm, QWidget* parent) : QDialog(parent) {
    setObjectName("OutlineDialog");
    setWindowTitle(U("Obrys místnosti"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new GridCtrl(this);
    grid_->SetColumnCount(4);
    grid_->SetFixedColumnCount(1);
    // The first column is fixed and carries the point number; the coordinates are typed in columns
    // 1 to 3.
    grid_->SetEditable(true);
    grid_->SetRowCount(1);
    const char* headers[] = {"Bod", "X", "Y", "Z"};
    for (int c = 0; c < 4; ++c) grid_->SetItemText(0, c, headers[c]);
    // The grid grows: a point typed into the last row adds the next row.
    for (int r = 1; r <= kOutlineRowsShown; ++r) grid_->InsertRow(std::to_string(r));
    // Only a text in the X column of the last row makes the grid grow. At the start there are 17
    // rows with the header, so an X typed into row 16 adds a row labelled 17; a Y alone adds
    // nothing.
    grid_->onEndEdit = [this](int row, int) {
        if (row == grid_->RowCount() - 1 && !grid_->GetItemText(row, 1).empty())
            grid_->InsertRow(std::to_string(row + 1));
    };
    layout->addWidget(grid_);
    auto* form = new QFormLayout;
    height_ = new QLineEdit(Q(dlg::FormatLength(height, mm)), this);
    height_->setObjectName("height");
    // The thickness is taken in the unit shown, as the height is.
    thickness_ = new QLineEdit(Q(dlg::FormatLength(dlg::kOutlineThickness, mm)), this);
    thickness_->setObjectName("thickness");
    form->addRow(U(dlg::kOutlineHeightField), height_);
    form->addRow(U(dlg::kOutlineThicknessField), thickness_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->addButton(Str(dlg::kIdsStorno), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    // The owner's onOk decides whether OK may close the dialog. It returns false to keep the typed
    // points on screen; without a handler OK closes at once.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (!onOk || onOk()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(420, 520);
}

// Returns every row below the header, blank ones too. With four points typed into a fresh grid, 16
// triples come back and 12 of them are empty, so the reader of the outline has to deal with blank
// rows. The point number in column 0 is left out.
std::vector<std::array<std::string, 3>> COutlineDialog::Rows() const {
    std::vector<std::array<std::string, 3>> rows;
    for (int r = 1; r < grid_->RowCount(); ++r)
        rows.push_back({grid_->GetItemText(r, 1), grid_->GetItemText(r, 2), grid_->GetItemText(r, 3)});
    return rows;
}

// ---------------------------------------------------------------- dimensions page

CRoomDimesions::CRoomDimesions(CDialogRoom& sheet) : PropertyPage(U("Základní rozměry")), room_(sheet) {}

void CRoomDimesions::OnInitDialog() {
    auto* layout = new QGridLayout(this);
    name_ = Edit(1041, this);
    number_ = Edit(1045, this);
    standard_ = Edit(1046, this);
    length_ = Edit(1042, this);
    width_ = Edit(1043, this);
    height_ = Edit(1044, this);
    const int originIds[] = {10004, 10005, 10006};
    for (int i = 0; i < 3; ++i) {
        origin_[i] = Edit(originIds[i], this);
        // The origin is not typed: it is filled from the sheet's texts or from picked corners, and
        // the outline dialog sets those texts.
        origin_[i]->setReadOnly(true);
    }
    QToolButton* pickCorners = PickButton(11781, this);
    QToolButton* pickLength = PickButton(1175, this);
    QToolButton* pickWidth = PickButton(1176, this);
    QToolButton* pickHeight = PickButton(11771, this);
    ShowPickButtons(dlg::CurrentCadLink(), {pickCorners, pickLength, pickWidth, pickHeight});
    auto* standard = new QPushButton(U("Norma"), this);
    standard->setObjectName("1213");
    auto* irregular = new QPushButton(U("Nepravidelný obrys"), this);
    irregular->setObjectName("1218");
    // Keeps Enter in a text field from pressing one of these two buttons.
    for (QPushButton* b : {standard, irregular}) b->setAutoDefault(false);

    int row = 0;
    // Lays out one labelled line and moves row on. A field without a pick button spans two
    // columns, so that it ends level with the lines that have one.
    auto add = [&](const char* label, QWidget* field, QWidget* extra = nullptr) {
        layout->addWidget(new QLabel(U(label), this), row, 0);
        layout->addWidget(field, row, 1, 1, extra != nullptr ? 1 : 2);
        if (extra != nullptr) layout->addWidget(extra, row, 2);
        ++row;
    };
    add("Název", name_, pickCorners);
    add("M.č.", number_);
    layout->addWidget(standard, row, 0);
    layout->addWidget(standard_, row, 1, 1, 2);
    ++row;
    add(dlg::kRoomSizeFields[0], length_, pickLength);
    add(dlg::kRoomSizeFields[1], width_, pickWidth);
    add(dlg::kRoomSizeFields[2], height_, pickHeight);
    auto* origin = new QHBoxLayout;
    for (QLineEdit* e : origin_) origin->addWidget(e);
    layout->addWidget(new QLabel(U("Počátek"), this), row, 0);
    layout->addLayout(origin, row, 1, 1, 2);
    ++row;
    // The outline's button takes the row, so that its label shows whole.
    irregular->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout->addWidget(irregular, row, 0, 1, 2, Qt::AlignLeft);
    // The empty row below takes the spare height and keeps the fields together at the top.
    layout->setRowStretch(row + 1, 1);

    connect(standard, &QPushButton::clicked, this, [this] { OnStandard(); });
    connect(irregular, &QPushButton::clicked, this, [this] { OnIrregular(); });
    connect(pickCorners, &QToolButton::clicked, this, [this] { OnPickCorners(); });
    connect(pickLength, &QToolButton::clicked, this, [this] { OnPickDistance(length_); });
    connect(pickWidth, &QToolButton::clicked, this, [this] { OnPickDistance(width_); });
    connect(pickHeight, &QToolButton::clicked, this, [this] { OnPickDistance(height_); });
}

// Writes all the sheet's texts into the fields. Anything typed since the last OnKillActive is
// lost, so callers that open another dialog save the fields first.
void CRoomDimesions::Show() {
    const dlg::RoomSheetTexts& t = room_.Texts();
    name_->setText(Q(t.name));
    number_->setText(Q(t.number));
    standard_->setText(Q(t.standardType));
    length_->setText(Q(t.length));
    width_->setText(Q(t.width));
    height_->setText(Q(t.height));
    origin_[0]->setText(Q(t.originX));
    origin_[1]->setText(Q(t.originY));
    origin_[2]->setText(Q(t.originZ));
}

bool CRoomDimesions::OnSetActive() {
    Show();
    return true;
}

// The reverse of Show: a text handled in one must be handled in the other. The origin is read back
// although it is read-only, because a corner pick puts it into the fields alone. Leaving the page
// is never refused here; faulty numbers are reported on OK.
bool CRoomDimesions::OnKillActive() {
    dlg::RoomSheetTexts& t = room_.Texts();
    t.name = S(name_);
    t.number = S(number_);
    t.standardType = S(standard_);
    t.length = S(length_);
    t.width = S(width_);
    t.height = S(height_);
    t.originX = S(origin_[0]);
    t.originY = S(origin_[1]);
    t.originZ = S(origin_[2]);
    return true;
}

// The chosen type's values wait for OK, as the outline does.
void CRoomDimesions::OnStandard() {
    // Saves what was typed, because Show rewrites all fields from the texts after the choice.
    // Without this a name just entered would return to its old value.
    OnKillActive();
    const int type = room_.Doc().Header().ProjectType;
    CStandardTableDialog table(room_.Doc(), room_.DataFolder(), type, room_.Messages(), this);
    // A failed read has already shown its warning, and the dialog opens all the same.
    table.Load();
    if (table.exec() != QDialog::Accepted) return;
    // The name appears on the page at once, while the full choice stays with the sheet. A name
    // edited afterwards goes into the texts and leaves that choice as it is.
    room_.Texts().standardType = table.Choice().name;
    room_.SetStandardChoice(table.Choice());
    Show();
}

// The walls, the extent and the switched-off wall grids wait for OK.
void CRoomDimesions::OnIrregular() {
    // The typed texts are saved first for the same reason as in OnStandard; length, width and
    // origin are then replaced.
    OnKillActive();
    const bool mm = room_.Millimetres();
    COutlineDialog outline(room_.Room().Height, mm, this);
    // Declared outside the handler, so the walls built by the successful OK outlive the call. The
    // handler captures by reference, which holds because exec returns before these locals end.
    dlg::OutlineWalls walls;
    // A refused outline keeps the dialog open with what was typed.
    outline.onOk = [&] {
        const dlg::OutlineTexts texts{outline.Rows(), S(outline.HeightEdit()), S(outline.ThicknessEdit())};
        const orvia::Status built = dlg::ReadOutline(texts, mm, room_.Room(), walls);
        if (!built) room_.Messages().ShowMessage(built.Message(), orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
        return built.ok();
    };
    if (outline.exec() != QDialog::Accepted) return;
    dlg::RoomSheetTexts& t = room_.Texts();
    // The texts must be taken from walls before it is moved into the sheet below; after the move
    // its content is not to be relied on.
    t.length = dlg::FormatLength(walls.length, mm);
    t.width = dlg::FormatLength(walls.width, mm);
    t.originX = dlg::FormatLength(walls.origin.x, mm);
    t.originY = dlg::FormatLength(walls.origin.y, mm);
    t.originZ = dlg::FormatLength(walls.origin.z, mm);
    room_.SetOutline(std::move(walls));
    Show();
}

// Drawing units are taken as the unit shown. A pick that delivers
// nothing leaves the texts as they were.
void CRoomDimesions::OnPickCorners() {
    const auto corners = dlg::PickRoomCorners(dlg::CurrentCadLink(), &room_.Doc());
    // No corners means the pick gave no result, and none of the fields is touched.
    if (!corners) return;
    const orvia::model::CVector& first = corners->first;
    const orvia::model::CVector& second = corners->second;
    // Millimetres are shown whole and other units with three decimals: 4250 becomes "4250", 4.25
    // becomes "4.250".
    auto shown = [this](double v) { return Q(orvia::Format(room_.Millimetres() ? "%1.0lf" : "%1.3lf", v)); };
    // The first corner is the origin and the second gives the size. Corners (1000, 2000) and
    // (5000, 5000) yield length 4000, width 3000 and origin 1000, 2000. The room's height is not
    // changed by this pick.
    length_->setText(shown(second.x - first.x));
    width_->setText(shown(second.y - first.y));
    origin_[0]->setText(shown(first.x));
    origin_[1]->setText(shown(first.y));
    origin_[2]->setText(shown(first.z));
}

// Shared by length, width and height: the button's connection passes the field to fill. Only the
// field changes; the text reaches the sheet with the next OnKillActive.
void CRoomDimesions::OnPickDistance(QLineEdit* edit) {
    const auto distance = dlg::PickRoomDistance(dlg::CurrentCadLink(), &room_.Doc());
    if (!distance) return;
    edit->setText(Q(orvia::Format(room_.Millimetres() ? "%1.0lf" : "%1.3lf", *distance)));
}

// ---------------------------------------------------------------- reflectances page

CRoomReflectances::CRoomReflectances(CDialogRoom& sheet) : PropertyPage(U("Odraznosti povrchů")), room_(sheet) {}

void CRoomReflectances::OnInitDialog() {
    const bool outdoor = room_.Doc().Header().ProjectType == orvia::model::kProjectOutdoor;
    // The position in this array is also the index into the sheet's reflectance texts and must
    // agree with kCeiling, kFloor and kWall1 to kWall4, by which the layout below picks the
    // combos.
    const int ids[] = {1049, 1050, 1046, 1045, 1047, 1044};  // ceiling, floor, walls 1..4
    for (int i = 0; i < 6; ++i) {
        combos_[i] = Combo(ids[i], {"0.10", "0.15", "0.20", "0.25", "0.30", "0.35", "0.40", "0.45", "0.50", "0.55",
                                    "0.60", "0.65", "0.70", "0.75"},
                           this);
    }
    auto* layout = new QGridLayout(this);
    // An outdoor project has no ceiling, floor or walls, so the same six values are labelled as
    // boundaries and terrain.
    auto* top = new QLabel(Str(outdoor ? dlg::kIdsTopBoundary : 61731), this);
    top->setObjectName("1234");
    auto* bottom = new QLabel(Str(outdoor ? dlg::kIdsTerrain : 61732), this);
    bottom->setObjectName("1236");
    auto* walls = new QGroupBox(Str(outdoor ? dlg::kIdsSideBoundary : dlg::kIdsWalls), this);
    walls->setObjectName("1235");
    auto* wallLayout = new QGridLayout(walls);
    // The walls around a plan of the room: 3 above, 4 left, 2 right, 1 below.
    auto* plan = new QLabel(U("půdorys"), walls);
    plan->setAlignment(Qt::AlignCenter);
    plan->setFrameShape(QFrame::Box);
    plan->setMinimumSize(120, 70);
    wallLayout->addWidget(combos_[dlg::kWall3], 0, 1);
    wallLayout->addWidget(combos_[dlg::kWall4], 1, 0);
    wallLayout->addWidget(plan, 1, 1);
    wallLayout->addWidget(combos_[dlg::kWall2], 1, 2);
    wallLayout->addWidget(combos_[dlg::kWall1], 2, 1);
    layout->addWidget(top, 0, 0);
    layout->addWidget(combos_[dlg::kCeiling], 0, 1);
    layout->addWidget(walls, 1, 0, 1, 2);
    layout->addWidget(bottom, 2, 0);
    layout->addWidget(combos_[dlg::kFloor], 2, 1);
    layout->setRowStretch(3, 1);
}

bool CRoomReflectances::OnSetActive() {
    // Set as text and not by index, so a stored value outside the list, such as 0.42, is shown
    // unchanged.
    for (int i = 0; i < 6; ++i) combos_[i]->setEditText(Q(room_.Texts().reflectance[static_cast<std::size_t>(i)]));
    return true;
}

bool CRoomReflectances::OnKillActive() {
    // The texts are taken as typed; a wrong number does not stop a change of page.
    for (int i = 0; i < 6; ++i) room_.Texts().reflectance[static_cast<std::size_t>(i)] = S(combos_[i]);
    return true;
}

// ---------------------------------------------------------------- maintenance page

CRoomMaintenance::CRoomMaintenance(CDialogRoom& sheet) : PropertyPage(U("Údržba")), room_(sheet) {}

void CRoomMaintenance::OnInitDialog() {
    auto* layout = new QGridLayout(this);
    // Two numbers with different uses: id only names the widget, while index is the button's
    // number in its group and the value kept in the sheet's texts.
    auto radio = [this](QButtonGroup* group, const char* text, int id, int index, QWidget* parent) {
        auto* r = new QRadioButton(U(text), parent);
        r->setObjectName(QString::number(id));
        group->addButton(r, index);
        return r;
    };
    mode_ = new QButtonGroup(this);
    environment_ = new QButtonGroup(this);
    replacement_ = new QButtonGroup(this);
    QRadioButton* byStandard = radio(mode_, "&Počítat dle normy", 1062, 0, this);
    QRadioButton* entered = radio(mode_, "&Zadat", 1064, 1, this);
    lampInterval_ = Edit(1007, this);
    // The one-digit entries start with a blank to line up with the others. The blank stays in the
    // text handed to the sheet, as nothing is trimmed here.
    cleaning_ = Combo(1231, {" 3", " 6", " 9", "12", "18", "24"}, this);
    renewal_ = Combo(1234, {"12", "18", "24", "36", "48"}, this);
    reliability_ = Edit(1031, this);
    factor_ = Edit(1054, this);
    reduction_ = Edit(1060, this);
    auto* form = new QFormLayout;
    form->addRow(U("Interval výměny z&drojů [hodin]"), lampInterval_);
    form->addRow(U("Interval čištění s&vítidel [měsíců]"), cleaning_);
    form->addRow(U("Interval &obnovy povrchů [měsíců]"), renewal_);
    form->addRow(U("&Funkční spolehlivost  [ - ]"), reliability_);
    auto* cleanliness = new QGroupBox(U("Čistota prostředí"), this);
    auto* cleanLayout = new QVBoxLayout(cleanliness);
    const char* classes[] = {"&1 velmi čisté", "&2 čisté", "&3 normální", "&4 špinavé", "&5 velmi špinavé"};
    const int classIds[] = {10662, 1067, 1068, 1070, 1073};
    // The captions count from 1 but the stored index from 0: class 1 is index 0 and class 5 is
    // index 4.
    for (int i = 0; i < 5; ++i) cleanLayout->addWidget(radio(environment_, classes[i], classIds[i], i, cleanliness));
    auto* lamps = new QGroupBox(U("Výměna z&drojů"), this);
    auto* lampsLayout = new QVBoxLayout(lamps);
    lampsLayout->addWidget(radio(replacement_, "&Individuální", 1088, 0, lamps));
    lampsLayout->addWidget(radio(replacement_, "&Skupinová", 1091, 1, lamps));
    auto* direct = new QFormLayout;
    direct->addRow(U("U&držovací činitel přímý [ - ]"), factor_);
    direct->addRow(U("S&nížení odraznosti  [ - ]"), reduction_);

    layout->addWidget(byStandard, 0, 0);
    layout->addLayout(form, 1, 0);
    layout->addWidget(cleanliness, 1, 1);
    layout->addWidget(lamps, 2, 1);
    layout->addWidget(entered, 3, 0);
    layout->addLayout(direct, 4, 0);
    layout->setRowStretch(5, 1);
    // idClicked comes from the user's clicks and not from setChecked, which is why OnSetActive has
    // to call UpdateControls itself.
    connect(mode_, &QButtonGroup::idClicked, this, [this] { UpdateControls(); });
    connect(replacement_, &QButtonGroup::idClicked, this, [this] { UpdateControls(); });
}

void CRoomMaintenance::UpdateControls() {
    // The rules depend on two groups together, so a click in either one evaluates them all again.
    const dlg::MaintenanceEnabling e = dlg::MaintenanceControls(mode_->checkedId(), replacement_->checkedId());
    lampInterval_->setEnabled(e.lampInterval);
    reliability_->setEnabled(e.reliability);
    cleaning_->setEnabled(e.cleaning);
    renewal_->setEnabled(e.renewal);
    // A button group has no enabled state of its own, so its buttons are switched one by one.
    for (QAbstractButton* b : environment_->buttons()) b->setEnabled(e.environment);
    for (QAbstractButton* b : replacement_->buttons()) b->setEnabled(e.replacement);
    factor_->setEnabled(e.factor);
    reduction_->setEnabled(e.reduction);
}

bool CRoomMaintenance::OnSetActive() {
    const dlg::RoomSheetTexts& t = room_.Texts();
    // An index without a button is ignored and leaves the group as it was. With five environment
    // buttons, for instance, index 7 checks nothing.
    auto check = [](QButtonGroup* group, int id) {
        if (QAbstractButton* b = group->button(id)) b->setChecked(true);
    };
    check(mode_, t.modeIndex);
    check(environment_, t.environmentIndex);
    check(replacement_, t.replacementIndex);
    lampInterval_->setText(Q(t.lampInterval));
    cleaning_->setEditText(Q(t.cleaningInterval));
    renewal_->setEditText(Q(t.renewalInterval));
    reliability_->setText(Q(t.reliability));
    factor_->setText(Q(t.factor));
    reduction_->setText(Q(t.reduction));
    // Comes after the radio buttons are set, because the enabling is read from them.
    UpdateControls();
    return true;
}

bool CRoomMaintenance::OnKillActive() {
    dlg::RoomSheetTexts& t = room_.Texts();
    // checkedId is -1 when no button of the group is checked, and that value is stored as it is.
    t.modeIndex = mode_->checkedId();
    t.environmentIndex = environment_->checkedId();
    t.replacementIndex = replacement_->checkedId();
    // Disabled fields are read too, so switching between the two modes does not lose what was
    // typed for the other.
    t.lampInterval = S(lampInterval_);
    t.cleaningInterval = S(cleaning_);
    t.renewalInterval = S(renewal_);
    t.reliability = S(reliability_);
    t.factor = S(factor_);
    t.reduction = S(reduction_);
    return true;
}

// ---------------------------------------------------------------- the sheet

CDialogRoom::CDialogRoom(orvia::document::COrviaDoc& doc, int roomIndex, orvia::MessageHost& messages,
                         std::string dataFolder, QWidget* parent)
    : PropertySheet(Str(dlg::kIdsRoomSheetCaption), parent),
      doc_(doc),
      roomIndex_(roomIndex),
      messages_(messages),
      dataFolder_(std::move(dataFolder)) {
    setObjectName("RoomSheet");
    // The texts have to be loaded before a page becomes active, because the pages fill their
    // fields from them.
    texts_ = dlg::LoadRoomSheet(Room(), Millimetres());
    // Kept because OK overwrites the room's height, and the question about lifting needs the old
    // one.
    heightAtOpening_ = Room().Height;
    // The order of these calls gives the page numbers stored in SheetPage: 0 dimensions, 1
    // reflectances, 2 maintenance.
    AddPage(new CRoomDimesions(*this));
    AddPage(new CRoomReflectances(*this));
    AddPage(new CRoomMaintenance(*this));
    // A stored page outside the range is brought back into it: 5 opens page 2 and -1 opens page 0.
    // The upper limit has to follow the number of pages.
    SetActivePage(std::clamp(static_cast<int>(Room().SheetPage), 0, 2));
    RestorePosition(doc_.Settings.lxRoomDialog, doc_.Settings.lyRoomDialog);
    setMinimumWidth(520);
}

// The room is looked up by index at each call, so no reference is held between events. The index
// is not checked: the room must stay at its place in the document while the sheet is open.
orvia::model::CRoom& CDialogRoom::Room() { return doc_.Rooms()[static_cast<std::size_t>(roomIndex_)]; }

// Only the value 1 stands for millimetres.
bool CDialogRoom::Millimetres() const { return doc_.Settings.Unitmm == 1; }

void CDialogRoom::OnOK() {
    // The page in front has not yet handed over its latest fields, so they are fetched before the
    // texts are applied.
    if (PropertyPage* page = ActivePage(); page != nullptr && !page->OnKillActive()) return;
    orvia::model::CRoom& room = Room();
    const bool outdoor = doc_.Header().ProjectType == orvia::model::kProjectOutdoor;
    const orvia::Status applied = dlg::ApplyRoomSheet(texts_, room, Millimetres(), outdoor);
    if (!applied) {
        // Nothing was written: the sheet stays open with what was typed.
        messages_.ShowMessage(applied.Message(), orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
        return;
    }
    // The outline goes on after the texts, so that its walls are applied to a room that already
    // has its new basic values. Both pending choices are empty unless their dialog was confirmed.
    if (outline_) dlg::ApplyOutline(*outline_, room);
    if (standard_) dlg::ApplyStandardChoice(*standard_, room, doc_.Header().ProjectType, nullptr);
    // The results are marked invalid on each successful OK, whether or not a value really changed.
    room.SurfaceResultsValid = 0;
    room.ResultsValid = 0;
    // room.Height is the new height by now. A room opened at 3.0 and confirmed at 3.5 lifts its
    // luminaires by 0.5, if the question is needed and answered with yes.
    if (dlg::NeedsLiftQuestion(room, heightAtOpening_) &&
        messages_.ShowMessageId(dlg::kIdsLiftLuminaires, orvia::MsgIcon::Information, orvia::MsgButtons::YesNo) ==
            orvia::MsgAnswer::Yes)
        dlg::LiftLuminaires(room, room.Height - heightAtOpening_);
    doc_.SetModifiedFlag();
    done(QDialog::Accepted);
}

// Ends the sheet for OK and for cancel alike, so the page and the position are remembered either
// way. Both are read before the base class closes the window. The document is not marked as
// modified here; only OK does that.
void CDialogRoom::done(int result) {
    Room().SheetPage = ActiveIndex();
    StorePosition(doc_.Settings.lxRoomDialog, doc_.Settings.lyRoomDialog);
    PropertySheet::done(result);
}
