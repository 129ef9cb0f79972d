/*
 * Builds the table editor's dialogs, from column properties and search to the undo list, and turns
 * their input into values the caller reads back. The constructors create the widgets with numbered
 * texts, while most decisions, such as a corrected name or whether OK is available, come from rule
 * functions and state objects in the core. Handlers hand an edit to those rules, and a method such
 * as Show, Rules or Update writes the outcome back into the widgets. Writing back can raise the
 * same signals again, so the code uses a flag, a signal blocker or signals that only the user can
 * raise. An accept override that meets an error shows a message and returns without calling
 * QDialog::accept, which keeps the dialog open.
 */
#include "tableeditor/tabulo_dialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <climits>

#include "tableeditor/core/cell_format.h"
#include "tableeditor/core/computed_column.h"
#include "tableeditor/core/language_pack.h"
#include "tableeditor/core/table_export.h"
#include "tableeditor/core/tabulo_app.h"
#include "tableeditor/pack_pictures.h"

namespace {

// Looks the text up at the moment of the call and returns a copy, so a widget keeps the wording it
// was built with even if the language changes afterwards.
QString T(int id) { return QString::fromStdString(tabulo::Text(id)); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The box becomes a child of the dialog, which then owns it. Callers can still add their own
// buttons or fetch OK from it to enable and disable it.
QDialogButtonBox* Buttons(QDialog* dialog, bool cancel = true) {
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | (cancel ? QDialogButtonBox::Cancel : QDialogButtonBox::NoButton),
                                     dialog);
    // accept is virtual, so this connection reaches an override such as ColumnDlg::accept or
    // FormulaDlg::accept although it names QDialog's method. That is how the checks run before a
    // dialog closes.
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

// Days count from 1 January 1970: day 0 is that date and day 31 is 1 February 1970. DayOfDate is
// the exact inverse, and dates before 1970 give negative numbers.
QDate DateOfDay(long day) { return QDate(1970, 1, 1).addDays(day); }
long DayOfDate(const QDate& date) { return static_cast<long>(QDate(1970, 1, 1).daysTo(date)); }

}  // namespace

// ------------------------------------------------------------ ColumnDlg

ColumnDlg::ColumnDlg(QWidget* parent, const tabulo::COptions& options, std::vector<std::string> dataHeaders)
    : QDialog(parent), rules_(options.decimals, options.moneyDecimals), headers_(std::move(dataHeaders)) {
    setWindowTitle(T(1930));
    auto* form = new QFormLayout;
    name_ = new QLineEdit;
    type_ = new QComboBox;
    // The combo index is the text id minus 1937, so the ids 1937 to 1944 become entries 0 to 7.
    // This index is what SelectEntry takes and Entry returns, so the order of the ids must stay in
    // step with the rules.
    for (int id = 1937; id <= 1944; ++id) type_->addItem(T(id));
    size_ = new QSpinBox;
    size_->setRange(1, INT_MAX);
    decimals_ = new QSpinBox;
    decimals_->setRange(0, 9);
    defaultBox_ = new QCheckBox(T(1935));
    form->addRow(T(1931), name_);
    form->addRow(T(1932), type_);
    form->addRow(T(1933), size_);
    form->addRow(T(1934), decimals_);
    form->addRow(QString(), defaultBox_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // The loop variable is a reference to the pointer, so each new label is stored in the member
    // array, where Show finds it again.
    for (QLabel*& d : descriptions_) {
        d = new QLabel;
        d->setWordWrap(true);
        layout->addWidget(d);
    }
    auto* reset = new QPushButton(T(1936));
    QDialogButtonBox* box = Buttons(this);
    box->addButton(reset, QDialogButtonBox::ResetRole);
    ok_ = box->button(QDialogButtonBox::Ok);
    layout->addWidget(box);
    // textEdited and the combo box's activated are raised by the user only, not by setText or
    // setCurrentIndex. These two handlers therefore need no check of showing_.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& t) {
        rules_.SetName(t.toStdString());
        Show();
    });
    connect(type_, &QComboBox::activated, this, [this](int entry) {
        rules_.SelectEntry(entry);
        Show();
    });
    // valueChanged, like the check box's toggled, is also raised when Show sets the value. Without
    // the showing_ test a half-finished refresh would write back into rules_ and start Show again
    // from inside itself.
    connect(size_, &QSpinBox::valueChanged, this, [this](int v) {
        if (showing_) return;
        rules_.SetSize(v);
        Show();
    });
    connect(decimals_, &QSpinBox::valueChanged, this, [this](int v) {
        if (showing_) return;
        rules_.SetDecimals(v);
        Show();
    });
    connect(defaultBox_, &QCheckBox::toggled, this, [this](bool on) {
        if (showing_) return;
        rules_.SetDefaultDecimals(on);
        Show();
    });
    // Reset changes only the rules object; Show then brings every field, description and the OK
    // state into line with it.
    connect(reset, &QPushButton::clicked, this, [this] {
        rules_.Reset();
        Show();
    });
}

// The constructor does not fill the fields, so this has to run before the dialog is shown. An
// empty caption keeps the title the constructor set.
void ColumnDlg::Open(const std::string& caption, const std::string& name, int type, int size, int decimals) {
    if (!caption.empty()) setWindowTitle(Q(caption));
    rules_.Open(name, type, size, decimals);
    Show();
}

// Copies the whole state of rules_ into the widgets, which makes rules_ the single source of
// truth. Every handler ends here because one change, such as another type, can affect other
// fields, the descriptions and OK.
void ColumnDlg::Show() {
    showing_ = true;
    // Setting the text moves the caret to the end, so it is set only when it differs. Otherwise
    // typing in the middle of a name would throw the caret to the end after each key.
    if (name_->text().toStdString() != rules_.Name()) name_->setText(Q(rules_.Name()));
    type_->setCurrentIndex(rules_.Entry());
    // The spin boxes clamp to their own ranges, 1 and up for the size and 0 to 9 for the decimals.
    // While showing_ is set, a clamped value stays in the box and does not reach rules_.
    size_->setValue(rules_.Size());
    decimals_->setValue(rules_.DecimalsField());
    defaultBox_->setChecked(rules_.DefaultDecimals());
    size_->setEnabled(rules_.SizeEnabled());
    decimals_->setEnabled(rules_.DecimalsEnabled());
    defaultBox_->setEnabled(rules_.DefaultBoxEnabled());
    for (int i = 0; i < 3; ++i) {
        const int id = rules_.Descriptions()[static_cast<std::size_t>(i)];
        // An id of 0 means no description for this place; the label is then emptied so that text
        // from the previous type does not remain.
        descriptions_[i]->setText(id ? T(id) : QString());
    }
    ok_->setEnabled(rules_.OkEnabled());
    showing_ = false;
}

// The rules check the entries against the headers given at construction. On failure their message
// is shown and the dialog stays open with the input intact.
void ColumnDlg::accept() {
    if (const orvia::Status s = rules_.Accept(headers_); !s) {
        QMessageBox::critical(this, windowTitle(), Q(s.Message()));
        return;
    }
    QDialog::accept();
}

// ------------------------------------------------------------ ColumnOrderDlg

ColumnOrderDlg::ColumnOrderDlg(QWidget* parent, std::vector<std::string> names, int index)
    : QDialog(parent), state_(tabulo::OpenColumnOrder(std::move(names), index)) {
    setWindowTitle(T(1945));
    list_ = new QListWidget;
    auto* up = new QPushButton(T(1946));
    auto* down = new QPushButton(T(1947));
    auto* side = new QVBoxLayout;
    side->addWidget(up);
    side->addWidget(down);
    side->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(list_);
    row->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    QDialogButtonBox* box = Buttons(this);
    ok_ = box->button(QDialogButtonBox::Ok);
    layout->addWidget(box);
    connect(up, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(down, &QPushButton::clicked, this, [this] { Step(+1); });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int entry) {
        // The list reports row -1 when it has no current entry; ignoring it keeps the last real
        // selection in state_, which NewIndex returns.
        if (entry >= 0) state_.selected = entry;
    });
    Show();
}

// Up passes -1 and down +1. The step changes state_ only, and Show then rebuilds the list from it.
void ColumnOrderDlg::Step(int direction) {
    tabulo::ColumnOrderStep(state_, direction);
    Show();
}

void ColumnOrderDlg::Show() {
    // Clearing and refilling the list can change its current row. With its signals blocked, those
    // changes cannot overwrite state_.selected before it is used below to restore the selection.
    const QSignalBlocker block(list_);
    list_->clear();
    for (const std::string& n : state_.names) list_->addItem(Q(n));
    list_->setCurrentRow(state_.selected);
    ok_->setEnabled(state_.okEnabled);
}

// ------------------------------------------------------------ TableChoiceDlg

TableChoiceDlg::TableChoiceDlg(QWidget* parent, const std::vector<std::string>& tables, const std::string& prompt,
                               const std::string& marker)
    : QDialog(parent), count_(static_cast<int>(tables.size())) {
    setWindowTitle(T(1923));
    // The choice supplies both the entries and the row to preselect. Chosen relies on the entries
    // being in reverse order of the given tables and equal in number.
    const tabulo::TableChoiceList choice = tabulo::TableChoice(tables, marker);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(Q(prompt));
    label->setWordWrap(true);
    layout->addWidget(label);
    list_ = new QListWidget;
    for (const std::string& e : choice.entries) list_->addItem(Q(e));
    list_->setCurrentRow(choice.selected);
    layout->addWidget(list_);
    layout->addWidget(Buttons(this));
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    list_->setFocus();
}

// Turns a row back into an index of the caller's list, because the last table stands first. With
// three tables, row 0 gives 3 - 1 - 0 = 2 and row 2 gives 0; with no current row the result is -1.
int TableChoiceDlg::Chosen() const {
    const int row = list_->currentRow();
    return row < 0 ? -1 : count_ - 1 - row;
}

// ------------------------------------------------------------ TableNameDlg

TableNameDlg::TableNameDlg(QWidget* parent, const std::string& name, bool noCancel)
    : QDialog(parent), atOpening_(name) {
    setWindowTitle(T(1922));
    edit_ = new QLineEdit(Q(name));
    // A longer name is cut to 64 characters in the field, while atOpening_ keeps the name as it
    // was passed in.
    edit_->setMaxLength(64);
    auto* prompt = new QLabel(T(2004));
    prompt->setBuddy(edit_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(edit_);
    QDialogButtonBox* box = Buttons(this, !noCancel);
    ok_ = box->button(QDialogButtonBox::Ok);
    layout->addWidget(box);
    // Runs after each user edit and once at construction, so that OK is already right for the
    // initial name. The rule gets the text, the caret and the opening name and returns the text to
    // keep.
    auto rule = [this] {
        const tabulo::TableNameState s =
            tabulo::TableNameRule(edit_->text().toStdString(), edit_->cursorPosition(), atOpening_);
        // The field is rewritten only if the rule changed the name. setText puts the caret at the
        // end, so the rule's caret has to be set afterwards, and since setText does not raise
        // textEdited this handler is not entered again.
        if (edit_->text().toStdString() != s.name) {
            edit_->setText(Q(s.name));
            edit_->setCursorPosition(s.caret);
        }
        ok_->setEnabled(s.okEnabled);
    };
    connect(edit_, &QLineEdit::textEdited, this, rule);
    rule();
}

std::string TableNameDlg::Name() const { return edit_->text().toStdString(); }

// ------------------------------------------------------------ SeparatorDlg

SeparatorDlg::SeparatorDlg(QWidget* parent, bool forExport) : QDialog(parent) {
    setWindowTitle(forExport ? T(1239) : T(1928));
    combo_ = new QComboBox;
    // An editable box lets the user type a separator that is not listed.
    combo_->setEditable(true);
    combo_->addItems({QStringLiteral(";"), QStringLiteral(","), T(1393)});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(combo_);
    layout->addWidget(Buttons(this));
}

// The third entry is a word from the language pack rather than a separator character, so the text
// shown has to pass through SeparatorFromDialog before use.
std::string SeparatorDlg::Separator() const {
    return tabulo::SeparatorFromDialog(combo_->currentText().toStdString());
}

// ------------------------------------------------------------ FindDlg

FindDlg::FindDlg(QWidget* parent, const tabulo::SearchRequest& request, int searchColor, bool hasNumeric, bool hasDate,
                 bool replaceAllowed)
    : QDialog(parent), colour_(searchColor), base_(request) {
    setWindowTitle(T(1900));
    auto* layout = new QVBoxLayout(this);
    auto* modeRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        modes_[i] = new QRadioButton(T(1904 + i));
        modeRow->addWidget(modes_[i]);
    }
    // A mode can be chosen only if the table has a column of that kind. Rules later reads these
    // two enabled states back as the answer to that question, so nothing else may change them.
    modes_[1]->setEnabled(hasNumeric);
    modes_[2]->setEnabled(hasDate);
    layout->addLayout(modeRow);

    auto* textForm = new QFormLayout;
    text_ = new QLineEdit(Q(request.text));
    whole_ = new QCheckBox(T(1902));
    caseSensitive_ = new QCheckBox(T(1903));
    whole_->setChecked(request.wholeCell);
    caseSensitive_->setChecked(request.caseSensitive);
    textForm->addRow(T(1901), text_);
    textForm->addRow(QString(), whole_);
    textForm->addRow(QString(), caseSensitive_);
    layout->addLayout(textForm);

    auto* numberRow = new QHBoxLayout;
    from_ = new QDoubleSpinBox;
    to_ = new QDoubleSpinBox;
    // The range and decimals must be set before the values. A new QDoubleSpinBox holds 0 to 99.99
    // with two decimals, so a limit of 250.125 would otherwise be cut to 99.99.
    for (QDoubleSpinBox* b : {from_, to_}) {
        b->setRange(-1e12, 1e12);
        b->setDecimals(6);
    }
    from_->setValue(request.from);
    to_->setValue(request.to);
    numberRow->addWidget(new QLabel(T(1907)));
    numberRow->addWidget(from_);
    numberRow->addWidget(new QLabel(T(1908)));
    numberRow->addWidget(to_);
    layout->addLayout(numberRow);
    auto* numberTypes = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        numberTypes_[i] = new QRadioButton(T(1909 + i));
        numberTypes->addWidget(numberTypes_[i]);
    }
    // Clamping keeps a number type outside 0 to 3 from indexing past the four buttons.
    numberTypes_[std::clamp(request.numberType, 0, 3)]->setChecked(true);
    layout->addLayout(numberTypes);

    auto* dateRow = new QHBoxLayout;
    // Day 0 counts as not set and shows today's date. Request reads the fields, so an unset date
    // comes back as today's day number and not as 0.
    dateFrom_ = new QDateEdit(request.dateFrom ? DateOfDay(request.dateFrom) : QDate::currentDate());
    dateTo_ = new QDateEdit(request.dateTo ? DateOfDay(request.dateTo) : QDate::currentDate());
    dateTypes_[0] = new QRadioButton(T(1909));
    dateTypes_[1] = new QRadioButton(T(1913));
    dateTypes_[request.dateType != 0 ? 1 : 0]->setChecked(true);
    dateRow->addWidget(dateTypes_[0]);
    dateRow->addWidget(dateTypes_[1]);
    dateRow->addWidget(dateFrom_);
    dateRow->addWidget(dateTo_);
    layout->addLayout(dateRow);

    colourHits_ = new QCheckBox(T(1914));
    onlyHits_ = new QCheckBox(T(1915));
    // The marking of hits starts switched on whatever the request says. Its state is not part of
    // Request; the caller asks ColourHits for it.
    colourHits_->setChecked(true);
    onlyHits_->setChecked(request.showOnlyHits);
    colourButton_ = new QPushButton(T(1916));
    auto* marks = new QHBoxLayout;
    marks->addWidget(colourHits_);
    marks->addWidget(onlyHits_);
    marks->addWidget(colourButton_);
    layout->addLayout(marks);

    auto* replaceForm = new QFormLayout;
    replaceText_ = new QLineEdit(Q(request.replaceText));
    replace_ = new QCheckBox(T(1918));
    replace_->setChecked(request.replace);
    replaceForm->addRow(T(1917), replaceText_);
    replaceForm->addRow(QString(), replace_);
    replace_->setEnabled(replaceAllowed);
    replaceText_->setEnabled(replaceAllowed);
    layout->addLayout(replaceForm);
    layout->addWidget(Buttons(this));

    // A remembered mode may not fit this table: mode 2 without a date column falls back to mode 0,
    // the text search. The value indexes modes_, so a request has to carry 0, 1 or 2.
    int mode = request.mode;
    if ((mode == 1 && !hasNumeric) || (mode == 2 && !hasDate)) mode = 0;
    modes_[mode]->setChecked(true);
    for (QRadioButton* b : {modes_[0], modes_[1], modes_[2], numberTypes_[0], numberTypes_[1], numberTypes_[2],
                            numberTypes_[3], dateTypes_[0], dateTypes_[1]}) {
        // Connected only after the initial checks above, so that these do not run Rules on a
        // partly built dialog. The call at the end of the constructor sets the first state
        // instead.
        connect(b, &QRadioButton::toggled, this, [this] { Rules(); });
    }
    connect(colourButton_, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(QColor::fromRgb(static_cast<QRgb>(colour_)), this, T(1068));
        // A cancelled colour dialog returns an invalid colour, and the old one stays. The mask
        // removes the alpha byte, so opaque red, 0xFFFF0000, is stored as 0xFF0000.
        if (c.isValid()) colour_ = static_cast<int>(c.rgb() & 0xFFFFFF);
    });
    Rules();
    text_->selectAll();
    text_->setFocus();
}

// Collects the state of the buttons, asks the core which inputs apply, and enables only those. It
// changes no values, so it can run as often as needed.
void FindDlg::Rules() {
    int mode = 0;
    for (int i = 0; i < 3; ++i) {
        if (modes_[i]->isChecked()) mode = i;
    }
    int numberType = 0;
    for (int i = 0; i < 4; ++i) {
        if (numberTypes_[i]->isChecked()) numberType = i;
    }
    const tabulo::FindEnabling e = tabulo::FindDialogEnabling(mode, numberType, dateTypes_[1]->isChecked() ? 1 : 0,
                                                              modes_[1]->isEnabled(), modes_[2]->isEnabled());
    text_->setEnabled(e.text);
    whole_->setEnabled(e.text);
    caseSensitive_->setEnabled(e.text);
    from_->setEnabled(e.number);
    to_->setEnabled(e.numberTo);
    for (QRadioButton* b : numberTypes_) b->setEnabled(mode == 1);
    for (QRadioButton* b : dateTypes_) b->setEnabled(e.date);
    dateFrom_->setEnabled(e.date);
    dateTo_->setEnabled(e.dateTo);
}

// Starts from a copy of the request given at construction, so fields this dialog does not show
// keep their values.
tabulo::SearchRequest FindDlg::Request() const {
    tabulo::SearchRequest r = base_;
    r.mode = modes_[2]->isChecked() ? 2 : (modes_[1]->isChecked() ? 1 : 0);
    r.text = text_->text().toStdString();
    r.wholeCell = whole_->isChecked();
    r.caseSensitive = caseSensitive_->isChecked();
    for (int i = 0; i < 4; ++i) {
        if (numberTypes_[i]->isChecked()) r.numberType = i;
    }
    r.dateType = dateTypes_[1]->isChecked() ? 1 : 0;
    tabulo::FindValues v{from_->value(), to_->value(), DayOfDate(dateFrom_->date()), DayOfDate(dateTo_->date())};
    // Works on v in place, so the limits are read back from v below and not from the input fields.
    tabulo::OrderFindRanges(v);
    r.from = v.numberFrom;
    r.to = v.numberTo;
    r.dateFrom = v.dateFrom;
    r.dateTo = v.dateTo;
    r.showOnlyHits = onlyHits_->isChecked();
    // A remembered replace setting can still be ticked while replacing is not allowed. Testing the
    // enabled state as well keeps such a tick from taking effect.
    r.replace = replace_->isEnabled() && replace_->isChecked();
    r.replaceText = replaceText_->text().toStdString();
    return r;
}

bool FindDlg::ColourHits() const { return colourHits_->isChecked(); }

// ------------------------------------------------------------ LanguageDlg

LanguageDlg::LanguageDlg(QWidget* parent, tabulo::TabuloApp& app) : QDialog(parent), app_(app) {
    setWindowTitle(T(1929));
    combo_ = new QComboBox;
    for (const tabulo::FoundPack& found : app.Packs()) {
        tabulo::LanguagePack pack;
        // A pack that does not load, or whose own code differs from the one it was found under, is
        // left out of the list.
        if (!tabulo::LanguagePack::Load(found.path, pack).ok() || pack.code != found.code) continue;
        const QPixmap flag = PackPicture(pack, tabulo::kFlagBitmap);
        // A pack without its flag is not offered.
        if (flag.isNull()) continue;
        const std::string name = pack.Text(1268).substr(0, 99);
        combo_->addItem(QIcon(flag), Q(name));
        // Added together with the combo entry, so that both lists share one index; accept uses the
        // combo's index to look up the code here. A skipped pack must therefore add to neither.
        languages_.emplace_back(pack.code, name);
        // Preselects the language in use. If that one is not offered, the combo box stays on its
        // first entry.
        if (pack.code == app.Language()) combo_->setCurrentIndex(combo_->count() - 1);
    }
    combo_->setIconSize(QSize(24, 16));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(combo_);
    layout->addWidget(Buttons(this));
}

// Switches only if another language is selected; an empty list or the current language just closes
// the dialog, and Switched stays false. If the switch fails, the message is shown and the dialog
// stays open for another choice.
void LanguageDlg::accept() {
    const int i = combo_->currentIndex();
    if (i >= 0 && languages_[static_cast<std::size_t>(i)].first != app_.Language()) {
        const orvia::Status s = app_.SwitchLanguage(languages_[static_cast<std::size_t>(i)].first);
        if (!s) {
            QMessageBox::critical(this, windowTitle(), Q(s.Message()));
            return;
        }
        switched_ = true;
    }
    QDialog::accept();
}

// ------------------------------------------------------------ FormulaDlg

FormulaDlg::FormulaDlg(QWidget* parent, const tabulo::NumberLocale& locale) : QDialog(parent), locale_(locale) {
    setWindowTitle(T(1948));
    edit_ = new QLineEdit(QStringLiteral("X"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edit_);
    // The keypad's decimal key carries the mark of the given locale, so its label and the inserted
    // text match what KeepDecimalMark enforces.
    const QString decimal = QString(QChar(locale.decimalPoint));
    const QStringList keys = {QStringLiteral("7"),        QStringLiteral("8"),         QStringLiteral("9"),
                              QStringLiteral(" / "),      QStringLiteral(" sin(X) "),  QStringLiteral(" arcsin(X) "),
                              QStringLiteral("4"),        QStringLiteral("5"),         QStringLiteral("6"),
                              QStringLiteral(" * "),      QStringLiteral(" cos(X) "),  QStringLiteral(" arccos(X) "),
                              QStringLiteral("1"),        QStringLiteral("2"),         QStringLiteral("3"),
                              QStringLiteral(" - "),      QStringLiteral(" tan(X) "),  QStringLiteral(" arctan(X) "),
                              QStringLiteral("0"),        decimal,                     QStringLiteral("X"),
                              QStringLiteral(" + "),      QStringLiteral(" rad(X) "),  QStringLiteral(" abs(X) "),
                              QStringLiteral("I"),        QStringLiteral(" X^2 "),     QStringLiteral(" X^"),
                              QStringLiteral(" 10^X "),   QStringLiteral(" exp(X) "),  QStringLiteral(" ln(X) "),
                              QStringLiteral(" log(X) ")};
    auto* pad = new QGridLayout;
    for (int i = 0; i < keys.size(); ++i) {
        // The sine key inserts its name without the leading blank.
        const QString inserted = keys[i] == QStringLiteral(" sin(X) ") ? QStringLiteral("sin(X) ") : keys[i];
        // The label drops the blanks, but the inserted text keeps them to set operators and
        // functions apart in the formula.
        auto* button = new QPushButton(keys[i].trimmed());
        // Push buttons in a dialog are auto-default, so Enter could press a keypad key. Switching
        // this off leaves Enter to OK.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, inserted] { Insert(inserted); });
        // Six keys fill a row: key 0 lies at row 0, column 0. The 31 keys end with index 30 at row
        // 5, column 0, and the reset button takes the next place, row 5, column 1.
        pad->addWidget(button, i / 6, i % 6);
    }
    auto* reset = new QPushButton(T(1949));
    reset->setAutoDefault(false);
    connect(reset, &QPushButton::clicked, this, [this] {
        edit_->setText(QStringLiteral("X"));
        edit_->setFocus();
    });
    pad->addWidget(reset, static_cast<int>(keys.size()) / 6, static_cast<int>(keys.size()) % 6);
    layout->addLayout(pad);
    layout->addWidget(Buttons(this));
    connect(edit_, &QLineEdit::textChanged, this, [this] { KeepDecimalMark(); });
}

// Inserts at the caret and replaces a selection if there is one. The click moved the focus to the
// button, so it is handed back to let the user type on.
void FormulaDlg::Insert(const QString& text) {
    edit_->insert(text);
    edit_->setFocus();
}

// Replaces the other decimal mark by the locale's own after each change, typed, pasted or inserted
// by a key. With a comma as the mark, "X*1.5" becomes "X*1,5".
void FormulaDlg::KeepDecimalMark() {
    QString text = edit_->text();
    const QChar mark(locale_.decimalPoint);
    const QString before = text;
    if (mark == QLatin1Char(',')) {
        text.replace(QLatin1Char('.'), mark);
    } else {
        text.replace(QLatin1Char(','), mark);
    }
    if (text == before) return;
    // setText moves the caret to the end, so its position is saved first. One character replaces
    // one, which leaves the length unchanged and the saved position valid. The blocker keeps
    // setText from calling this method again through textChanged.
    const int caret = edit_->cursorPosition();
    const QSignalBlocker block(edit_);
    edit_->setText(text);
    edit_->setCursorPosition(caret);
}

void FormulaDlg::accept() {
    // Upper case is applied before the check, so the keypad's "sin(X)" is checked and stored as
    // "SIN(X)".
    const std::string text = edit_->text().toUpper().toStdString();
    if (edit_->text().trimmed().isEmpty()) {
        QMessageBox::warning(this, windowTitle(), T(1095));
        return;
    }
    int position = 0;
    const orvia::Status s = tabulo::CheckFormula(text, locale_, position);
    if (!s && position != 0) {
        QMessageBox::warning(this, windowTitle(), T(1094));
        // The reported position counts from 1 and the caret from 0: position 5 gives caret 4, just
        // before the fifth character.
        edit_->setCursorPosition(std::max(position - 1, 0));
        edit_->setFocus();
        return;
    }
    formula_ = text;
    edit_->setText(Q(text));
    QDialog::accept();
}

// ------------------------------------------------------------ UndoListDlg

UndoListDlg::UndoListDlg(QWidget* parent, const tabulo::HistoryEntries& entries, int actionCount)
    : QDialog(parent), entries_(entries), actions_(actionCount), chosen_(entries.present) {
    // entries_ is a reference to the caller's history entries, so they have to outlive the dialog.
    // chosen_ starts at the present state, which is what Chosen returns if nothing else is
    // selected.
    setWindowTitle(T(1950));
    list_ = new QListWidget;
    for (const std::string& t : entries.texts) list_->addItem(Q(t));
    summary_ = new QLabel;
    toLast_ = new QPushButton(T(1951));
    toFirst_ = new QPushButton(T(1952));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(summary_);
    QDialogButtonBox* box = Buttons(this);
    box->addButton(toFirst_, QDialogButtonBox::ActionRole);
    box->addButton(toLast_, QDialogButtonBox::ActionRole);
    ok_ = box->button(QDialogButtonBox::Ok);
    layout->addWidget(box);
    // Connected after the items and all buttons exist, because Update writes to the summary and
    // the three buttons. Row -1, no current entry, leaves the last choice in place.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) chosen_ = row;
        Update();
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
        // A double click counts as OK, but only where OK itself could be pressed.
        if (ok_->isEnabled()) accept();
    });
    // The two jump buttons only move the selection, and the row change then updates chosen_ and
    // the summary. Their action role does not close the dialog, so the user still confirms with
    // OK.
    connect(toLast_, &QPushButton::clicked, this, [this] { list_->setCurrentRow(list_->count() - 1); });
    connect(toFirst_, &QPushButton::clicked, this, [this] { list_->setCurrentRow(0); });
    list_->setCurrentRow(entries.present);
    // Needed besides setCurrentRow, which raises no signal if the row does not change; the summary
    // and buttons would then stay unset.
    Update();
}

// Derives the summary and the state of all three buttons from the choice, the present state, the
// number of entries and the action count, so they cannot drift apart.
void UndoListDlg::Update() {
    const tabulo::HistoryChoice c = tabulo::DescribeChoice(chosen_, entries_.present, list_->count(), actions_);
    summary_->setText(Q(c.summary));
    ok_->setEnabled(c.okEnabled);
    toFirst_->setEnabled(c.toFirstEnabled);
    toLast_->setEnabled(c.toLastEnabled);
}
