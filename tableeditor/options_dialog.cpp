/*
 * Builds the options dialog and ties its controls to the values of an OptionsSheet. While the
 * pages are built, each bound control registers a closure that loads it and, where needed, one
 * that stores it; Load and Store then run these lists in order. The header and footer fields go
 * their own way, since six edits show one template at a time. OK stores the controls before the
 * sheet finishes, and Cancel leaves the ending to the sheet. The grid font is the exception,
 * written to the options as soon as it is chosen.
 */
#include "tableeditor/options_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "tableeditor/core/language_pack.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

void ShowColour(QPushButton* b, int rgb) {
    // The name has the form #rrggbb, so 0xFF8000 gives background:#ff8000.
    b->setStyleSheet(QStringLiteral("background:%1").arg(QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF).name()));
}

// Where each template field is edited on the page: header left, centre,
// right in the first row, the footer's in the second.
constexpr int kFieldRow[tabulo::kTemplateFields] = {0, 0, 0, 1, 1, 1};
constexpr int kFieldColumn[tabulo::kTemplateFields] = {0, 1, 2, 0, 1, 2};

}  // namespace

COptionsPropertySheet::COptionsPropertySheet(QWidget* parent, tabulo::COptions& options,
                                             const tabulo::OptionDefaults& defaults, int page)
    : QDialog(parent), options_(options), defaults_(defaults), sheet_(options) {
    setWindowTitle(Q(defaults.appName) + QStringLiteral(" - ") + Q(tabulo::Text(1325)));
    tabs_ = new QTabWidget;
    // Both pages must exist before Load runs: building them fills loads_ and stores_ and creates
    // the edits that LoadTemplate writes to without a null test.
    tabs_->addTab(GeneralPage(), Q(tabulo::Text(1325)));
    tabs_->addTab(PrintPage(), Q(tabulo::Text(1970)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* reset = buttons->addButton(Q(tabulo::Text(1326)), QDialogButtonBox::ResetRole);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(reset, &QPushButton::clicked, this, [this] {
        // Defaults: everything back, and Cancel can no longer undo it.
        sheet_.Defaults(defaults_);
        cancel_->setEnabled(false);
        Load();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    Load();
    tabs_->setCurrentIndex(page);
}

// Ties a check box to an int option. Any value but 0 loads as ticked and is stored as 1, so a 5
// would become 1. The closures keep a reference to the option, which must stay in place as long as
// the dialog lives.
QCheckBox* COptionsPropertySheet::Check(int& value, const QString& text) {
    auto* box = new QCheckBox(text);
    loads_.push_back([box, &value] { box->setChecked(value != 0); });
    stores_.push_back([box, &value] { value = box->isChecked() ? 1 : 0; });
    return box;
}

QSpinBox* COptionsPropertySheet::Spin(int& value, int min, int max) {
    auto* spin = new QSpinBox;
    // The range also limits what is loaded: with 0 to 9 a value of 15 shows as 9, and the next
    // Store writes 9 back.
    spin->setRange(min, max);
    loads_.push_back([spin, &value] { spin->setValue(value); });
    stores_.push_back([spin, &value] { value = spin->value(); });
    return spin;
}

// Has a load but no store, because a picked colour goes into the value at once; the button only
// displays it.
QPushButton* COptionsPropertySheet::ColourButton(int& value) {
    auto* button = new QPushButton;
    button->setFixedWidth(48);
    loads_.push_back([button, &value] { ShowColour(button, value); });
    connect(button, &QPushButton::clicked, this, [this, button, &value] {
        QColorDialog dialog(QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF), this);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (dialog.exec() != QDialog::Accepted) return;
        const QColor c = dialog.selectedColor();
        // Packs the channels the way ShowColour unpacks them: 255, 128, 0 gives 0xFF8000. The
        // alpha channel is dropped.
        value = (c.red() << 16) | (c.green() << 8) | c.blue();
        ShowColour(button, value);
    });
    return button;
}

namespace {
constexpr int kMsgVersionServer = 1178;  // the label of the version check's server
}  // namespace

QWidget* COptionsPropertySheet::GeneralPage() {
    // Closures below keep references into these values, so the sheet must not move them while the
    // dialog is open.
    tabulo::COptions& v = sheet_.Values();
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    QCheckBox* addRow = Check(v.addRowOnEnd, Q(tabulo::Text(1971)));
    QCheckBox* askAdd = Check(v.askOnAddRowOnEnd, Q(tabulo::Text(1972)));
    connect(addRow, &QCheckBox::toggled, askAdd, &QWidget::setEnabled);
    // The toggled signal comes only on a change, so loading an unticked box as unticked would
    // leave the dependent box enabled. This load is registered after the boxes' own loads and so
    // sees the new state.
    loads_.push_back([askAdd, addRow] { askAdd->setEnabled(addRow->isChecked()); });
    form->addRow(addRow);
    form->addRow(askAdd);
    form->addRow(Check(v.backup, Q(tabulo::Text(1973))));
    form->addRow(Check(v.oneInstance, Q(tabulo::Text(1974))));
    form->addRow(Check(v.gridLineHorizontal, Q(tabulo::Text(1975))));
    form->addRow(Check(v.gridLineVertical, Q(tabulo::Text(1976))));
    form->addRow(Check(v.sizeAlsoWithHeaders, Q(tabulo::Text(1977))));
    form->addRow(Q(tabulo::Text(1978)), Spin(v.decimals, 0, 9));
    form->addRow(Q(tabulo::Text(1979)), Spin(v.moneyDecimals, 0, 9));
    QCheckBox* wrap = Check(v.breakText, Q(tabulo::Text(1980)));
    QSpinBox* wrapWidth = Spin(v.breakTextWidth, 10, 1000);
    wrapWidth->setSuffix(QStringLiteral(" mm"));
    connect(wrap, &QCheckBox::toggled, wrapWidth, &QWidget::setEnabled);
    // Set after the check box has loaded, for the same reason as above. A disabled width is still
    // stored and keeps its number.
    loads_.push_back([wrap, wrapWidth] { wrapWidth->setEnabled(wrap->isChecked()); });
    form->addRow(wrap);
    form->addRow(Q(tabulo::Text(1981)), wrapWidth);
    auto* colours = new QGridLayout;
    // Each option is paired with the number of its label's text.
    const std::pair<int*, int> pickers[] = {{&v.colorFixedText, 1993}, {&v.colorFixedBack, 1994}, {&v.colorText, 1995},
                                            {&v.colorBack, 1996},      {&v.colorGridLine, 1997},  {&v.searchColor, 1998}};
    int i = 0;
    for (const auto& [value, label] : pickers) {
        // Two label and button pairs to a row: the fourth, i = 3, goes to row 1 with its label in
        // column 2 and its button in column 3.
        colours->addWidget(new QLabel(Q(tabulo::Text(label))), i / 2, (i % 2) * 2);
        colours->addWidget(ColourButton(*value), i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    form->addRow(colours);
    auto* fontText = new QLabel;
    auto* fontButton = new QPushButton(Q(tabulo::Text(1982)));
    auto showFont = [fontText, this] {
        QFont f;
        // Read from options_ rather than the sheet, since that is where the font takes effect. An
        // empty setting shows the application's default font.
        if (!options_.gridFont.empty()) f.fromString(Q(options_.gridFont));
        fontText->setText(f.family() + QStringLiteral(", ") + QString::number(f.pointSize()));
    };
    loads_.push_back(showFont);
    connect(fontButton, &QPushButton::clicked, this, [this, showFont] {
        QFont current;
        if (!options_.gridFont.empty()) current.fromString(Q(options_.gridFont));
        bool ok = false;
        QFont chosen = QFontDialog::getFont(&ok, current, this, QString(), QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
        if (!ok) return;
        // Only the weight is forced; a bold choice is kept as normal, while family and size stay
        // as chosen.
        chosen.setWeight(QFont::Normal);
        // The font changes at once (Cancel of the sheet keeps it).
        options_.gridFont = chosen.toString().toStdString();
        // The sheet gets the same font, so that its values don't hold an older one than the
        // options.
        sheet_.Values().gridFont = options_.gridFont;
        showFont();
    });
    form->addRow(fontText, fontButton);
    // The version check's server (Nápověda → Kontrola verze); empty: not set.
    auto* server = new QLineEdit;
    server->setPlaceholderText(QStringLiteral("https://"));
    loads_.push_back([server, &v] { server->setText(Q(v.versionServer)); });
    // Trimmed, so a field of blanks counts as not set. The placeholder is just a hint and is never
    // stored.
    stores_.push_back([server, &v] { v.versionServer = server->text().trimmed().toStdString(); });
    form->addRow(Q(tabulo::Text(kMsgVersionServer)), server);
    return page;
}

QWidget* COptionsPropertySheet::PrintPage() {
    tabulo::COptions& v = sheet_.Values();
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    QSpinBox* zoom = Spin(v.printZoom, 10, 500);
    QCheckBox* autoZoom = Check(v.printAutoZoom, Q(tabulo::Text(1983)));
    // The manual zoom is open only while automatic zoom is off; the load below sets this when no
    // toggle is signalled.
    connect(autoZoom, &QCheckBox::toggled, zoom, [zoom](bool on) { zoom->setEnabled(!on); });
    loads_.push_back([zoom, autoZoom] { zoom->setEnabled(!autoZoom->isChecked()); });
    form->addRow(Q(tabulo::Text(1984)), zoom);
    form->addRow(autoZoom);
    form->addRow(Q(tabulo::Text(1985)), Spin(v.printAutoZoomPagesHoriz, 1, 1000));
    form->addRow(Check(v.printFill, Q(tabulo::Text(1986))));
    form->addRow(Check(v.printRowNumbers, Q(tabulo::Text(1987))));
    form->addRow(Check(v.autoSizeTableWhilePrinting, Q(tabulo::Text(1988))));
    auto* margins = new QHBoxLayout;
    // The order is left, top, right, bottom, each box with its own option.
    for (int* m : {&v.printMarginLeft, &v.printMarginTop, &v.printMarginRight, &v.printMarginBottom}) margins->addWidget(Spin(*m, 0, 500));
    form->addRow(Q(tabulo::Text(1989)), margins);
    auto* printer = new QPushButton(Q(tabulo::Text(1990)));
    connect(printer, &QPushButton::clicked, this, [this] {
        QPrinter p;
        QPrintDialog dialog(&p, this);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        if (dialog.exec() != QDialog::Accepted) return;
        // The printer's unprintable margins are the least the margins may be.
        const QMarginsF m = p.pageLayout().minimumMargins();
        // Margins come in the page layout's units, and a point is 1/72 inch of 25.4 mm. Adding 0.5
        // before the cut rounds to the nearest millimetre: 18 points are 6.35 mm, stored as 6.
        const double toMm = p.pageLayout().units() == QPageLayout::Millimeter ? 1.0 : 25.4 / 72.0;
        printerMinimum_ = {static_cast<int>(m.left() * toMm + 0.5), static_cast<int>(m.top() * toMm + 0.5),
                           static_cast<int>(m.right() * toMm + 0.5), static_cast<int>(m.bottom() * toMm + 0.5)};
        // Stored first, so the comparison uses the margins as now typed and the Load at the end
        // doesn't throw away other changes still in the controls.
        Store();
        const tabulo::PrintMargins raised = tabulo::RaiseToMinimum(
            {sheet_.Values().printMarginLeft, sheet_.Values().printMarginTop, sheet_.Values().printMarginRight,
             sheet_.Values().printMarginBottom},
            printerMinimum_);
        sheet_.Values().printMarginLeft = raised.left;
        sheet_.Values().printMarginTop = raised.top;
        sheet_.Values().printMarginRight = raised.right;
        sheet_.Values().printMarginBottom = raised.bottom;
        Load();
    });
    form->addRow(printer);

    templates_ = new QComboBox;
    // Templates are numbered from 1 for the user but selected by their index from 0.
    for (std::size_t i = 0; i < options_.headerFooter.size(); ++i) templates_->addItem(QString::number(i + 1));
    form->addRow(Q(tabulo::Text(1991)), templates_);
    auto* grid = new QGridLayout;
    for (int f = 0; f < tabulo::kTemplateFields; ++f) {
        auto* edit = new QLineEdit;
        fields_[static_cast<std::size_t>(f)] = edit;
        // Field 4, for example, lands in row 1, column 1, the centre of the footer.
        grid->addWidget(edit, kFieldRow[f], kFieldColumn[f]);
        // Remembered because choosing a placeholder moves the focus to the list, and the text must
        // still go into the field last worked in.
        connect(edit, &QLineEdit::selectionChanged, this, [this, edit] { lastField_ = edit; });
        connect(edit, &QLineEdit::cursorPositionChanged, this, [this, edit] { lastField_ = edit; });
    }
    form->addRow(grid);
    auto* placeholders = new QComboBox;
    placeholders->addItem(QString());
    // The blank entry before these makes list index and array index agree: entry 3 inserts
    // kPlaceholderTexts[3].
    for (int k = 1; k < 6; ++k) placeholders->addItem(QString::fromLatin1(tabulo::kPlaceholderTexts[k]), -k);
    connect(placeholders, &QComboBox::activated, this, [this, placeholders](int index) {
        if (index > 0 && lastField_ && !lastField_->isReadOnly()) lastField_->insert(QString::fromLatin1(tabulo::kPlaceholderTexts[index]));
        // Back to the blank entry after each choice. Setting the index from code doesn't emit
        // activated, so the handler isn't called again.
        placeholders->setCurrentIndex(0);
    });
    form->addRow(Q(tabulo::Text(1992)), placeholders);
    connect(templates_, &QComboBox::activated, this, [this](int index) {
        // The edits must be written back while the old template is still selected; LoadTemplate
        // overwrites them with the texts of the new one.
        StoreTemplate();
        sheet_.SelectTemplate(index);
        LoadTemplate();
    });
    return page;
}

void COptionsPropertySheet::LoadTemplate() {
    for (int f = 0; f < tabulo::kTemplateFields; ++f) fields_[static_cast<std::size_t>(f)]->setText(Q(sheet_.Fields()[static_cast<std::size_t>(f)]));
    // Keeps the list in step after a reset or a reload. Because activated answers to the user
    // alone, this doesn't start another template switch.
    if (templates_) templates_->setCurrentIndex(sheet_.TemplateIndex());
}

void COptionsPropertySheet::StoreTemplate() {
    for (int f = 0; f < tabulo::kTemplateFields; ++f) sheet_.Fields()[static_cast<std::size_t>(f)] = fields_[static_cast<std::size_t>(f)]->text().toStdString();
}

void COptionsPropertySheet::Load() {
    // Registration order matters: the closures that enable or disable a control read check boxes
    // loaded earlier in the list. What was typed but not stored is overwritten.
    for (auto& load : loads_) load();
    LoadTemplate();
}

void COptionsPropertySheet::Store() {
    for (auto& store : stores_) store();
    StoreTemplate();
}

void COptionsPropertySheet::accept() {
    // Must come before Ok, which works on the sheet's values and not on the controls. The minimum
    // passed on is that of the printer last chosen here.
    Store();
    sheet_.Ok(printerMinimum_);
    QDialog::accept();
}

void COptionsPropertySheet::reject() {
    // Escape and the window's close button arrive here without the Cancel button, so its disabled
    // state after a reset has to be tested too.
    if (!cancel_->isEnabled()) return;
    sheet_.Cancel();
    QDialog::reject();
}
