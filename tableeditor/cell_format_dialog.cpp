/*
 * Edits one style text and a list of named styles side by side. A user's change goes from the
 * controls through FormatFromControls into a style text, which is shown on the sample and passed
 * to list_; picking an entry runs the other way, through ApplyToControls into desc_ and the
 * controls. desc_ keeps the colours, while check boxes and size box hold their own state.
 * updating_ marks changes made by the code, so that their signals are not taken for the user's.
 * accept makes the resulting style and commits the list to the caller's table.
 */
#include "tableeditor/cell_format_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "tableeditor/core/language_pack.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Red sits in the high byte: 0xFF8000 becomes "#ff8000".
QString ColourName(int rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF).name(); }

void ShowColour(QPushButton* button, int rgb) {
    // kNoColour is a marker and not a colour, so it is caught before ColourName; the button then
    // shows a caption instead of a background.
    if (rgb == tabulo::kNoColour) {
        button->setText(Q(tabulo::Text(1069)));
        button->setStyleSheet(QString());
    } else {
        button->setText(QString());
        button->setStyleSheet(QStringLiteral("background:%1").arg(ColourName(rgb)));
    }
}

}  // namespace

CCellFormatDlg::CCellFormatDlg(QWidget* parent, const std::string& caption, const std::string& style, bool rowMode,
                               tabulo::StyleTable& named)
    : QDialog(parent), named_(named), list_(style, rowMode, named) {
    if (!caption.empty()) setWindowTitle(Q(caption));
    sample_ = new QLabel(Q(tabulo::Text(1257)));
    sample_->setFrameShape(QFrame::Box);
    sample_->setMinimumHeight(40);
    // Without this the label would not paint the palette's Window colour that ShowSample sets.
    sample_->setAutoFillBackground(true);
    entries_ = new QListWidget;
    textColour_ = new QPushButton;
    backColour_ = new QPushButton;
    bold_ = new QCheckBox(Q(tabulo::Text(2000)));
    italic_ = new QCheckBox(Q(tabulo::Text(2001)));
    underline_ = new QCheckBox(Q(tabulo::Text(2002)));
    mark_ = new QCheckBox(Q(tabulo::Text(2003)));
    size_ = new QComboBox;
    // Editable, so sizes outside the list can be typed. The values are steps relative to the
    // dialog's font, see ShowSample.
    size_->setEditable(true);
    for (const char* s : {"-2", "-1", "0", "1", "2", "4", "6", "8"}) size_->addItem(QString::fromLatin1(s));
    auto* add = new QPushButton(QStringLiteral("+"));
    auto* remove = new QPushButton(QStringLiteral("−"));
    auto* up = new QPushButton(QStringLiteral("↑"));
    auto* down = new QPushButton(QStringLiteral("↓"));
    auto* reset = new QPushButton(QStringLiteral("×"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto* listButtons = new QHBoxLayout;
    for (QPushButton* b : {add, remove, up, down}) listButtons->addWidget(b);
    auto* left = new QVBoxLayout;
    left->addLayout(listButtons);
    left->addWidget(entries_);
    auto* controls = new QGridLayout;
    controls->addWidget(sample_, 0, 0, 1, 2);
    controls->addWidget(textColour_, 1, 0);
    controls->addWidget(backColour_, 1, 1);
    controls->addWidget(bold_, 2, 0);
    controls->addWidget(italic_, 2, 1);
    controls->addWidget(underline_, 3, 0);
    controls->addWidget(mark_, 3, 1);
    controls->addWidget(size_, 4, 0);
    controls->addWidget(reset, 4, 1);
    auto* main = new QHBoxLayout;
    main->addLayout(left);
    main->addLayout(controls);
    // The widgets were created without a parent; joining the dialog's layout makes them its
    // children, and Qt deletes them with it.
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(main);
    outer->addWidget(buttons);

    // Signals are connected after the size box is filled, since adding its first item already
    // changes the current text. QDialog::accept is virtual, so OK reaches the override below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(textColour_, &QPushButton::clicked, this, [this] { ChooseColour(true); });
    connect(backColour_, &QPushButton::clicked, this, [this] { ChooseColour(false); });
    for (QCheckBox* box : {bold_, italic_, underline_, mark_}) connect(box, &QCheckBox::toggled, this, &CCellFormatDlg::OnStyleChanged);
    connect(size_, &QComboBox::currentTextChanged, this, &CCellFormatDlg::OnStyleChanged);
    connect(reset, &QPushButton::clicked, this, [this] {
        // ApplyToControls silences the controls' signals, so the change has to be reported by
        // hand.
        ApplyToControls("");
        OnStyleChanged();
    });
    connect(entries_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Refilling the list also moves the current row, and must not select anything in list_.
        if (updating_) return;
        list_.Select(row);
        ShowEntry();
    });
    connect(entries_, &QListWidget::itemChanged, this, &CCellFormatDlg::OnItemChanged);
    connect(add, &QPushButton::clicked, this, [this] {
        // A new entry takes the style of the controls; a free name is proposed.
        std::string name = tabulo::Text(1257);
        // Add is tried with the plain name, then with " 2", " 3" and so on, until it accepts one.
        for (int n = 2; !list_.Add(name, FormatFromControls()).ok(); ++n) name = tabulo::Text(1257) + " " + std::to_string(n);
        FillList();
        entries_->editItem(entries_->item(list_.Selected()));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        list_.Remove(entries_->currentRow());
        // FillList suppresses the row signal, so ShowEntry must be called to load the entry that
        // is selected now.
        FillList();
        ShowEntry();
    });
    connect(up, &QPushButton::clicked, this, [this] {
        list_.Move(entries_->currentRow(), -1);
        FillList();
    });
    connect(down, &QPushButton::clicked, this, [this] {
        list_.Move(entries_->currentRow(), 1);
        FillList();
    });
    FillList();
    // ShowEntry loads the controls only from a selected entry, so an empty list needs this first
    // fill.
    if (list_.Entries().empty()) ApplyToControls("");
    ShowEntry();
}

CCellFormatDlg::~CCellFormatDlg() = default;

void CCellFormatDlg::FillList() {
    // Clearing, changing flags and setting the row emit signals that would otherwise come back as
    // selections and renames.
    updating_ = true;
    entries_->clear();
    for (const auto& e : list_.Entries()) {
        auto* item = new QListWidgetItem(Q(e.name), entries_);
        // The concrete entry cannot be renamed in place; the others can.
        if (e.data != tabulo::kConcreteEntry) item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    entries_->setCurrentRow(list_.Selected());
    updating_ = false;
}

void CCellFormatDlg::OnItemChanged(QListWidgetItem* item) {
    if (updating_) return;
    const int row = entries_->row(item);
    const orvia::Status s = list_.Rename(row, item->text().toStdString());
    if (!s) {
        QMessageBox::warning(this, QStringLiteral("Tabulo"), Q(s.Message()));
        // The old name is put back under updating_, or it would be sent to Rename as another edit.
        // The editor then reopens for a new try.
        updating_ = true;
        item->setText(Q(list_.Entries()[static_cast<std::size_t>(row)].name));
        updating_ = false;
        entries_->editItem(item);
    }
}

void CCellFormatDlg::ShowEntry() {
    // Set before the early return, so the mark box is also right when nothing is selected.
    mark_->setEnabled(list_.MarkEnabled());
    if (list_.Selected() < 0) return;
    ApplyToControls(list_.Entries()[static_cast<std::size_t>(list_.Selected())].style);
}

// updating_ is a plain flag and is cleared at the end, so this must not be called from inside
// another guarded stretch.
void CCellFormatDlg::ApplyToControls(const std::string& text) {
    updating_ = true;
    tabulo::ApplyStyleText(text, desc_);
    ShowColour(textColour_, desc_.textColour);
    ShowColour(backColour_, desc_.backColour);
    bold_->setChecked(desc_.bold);
    italic_->setChecked(desc_.italic);
    underline_->setChecked(desc_.underline);
    mark_->setChecked(desc_.pageBreak);
    size_->setCurrentText(Q(desc_.size));
    updating_ = false;
    ShowSample(tabulo::FormatStyleText(desc_));
}

std::string CCellFormatDlg::FormatFromControls() const {
    // Starting from desc_ carries over the colours and whatever else is not read here. The mark
    // box is not read either; callers hand its state to list_ separately.
    tabulo::StyleDesc d = desc_;
    d.bold = bold_->isChecked();
    d.italic = italic_->isChecked();
    d.underline = underline_->isChecked();
    d.size = size_->currentText().trimmed().toStdString();
    return tabulo::FormatStyleText(d);
}

void CCellFormatDlg::ShowSample(const std::string& text) {
    tabulo::StyleDesc d;
    tabulo::ApplyStyleText(text, d);
    // Starts from the dialog's font, not the sample's, so that size steps do not add up from call
    // to call.
    QFont f = font();
    f.setBold(d.bold);
    f.setItalic(d.italic);
    f.setUnderline(d.underline);
    // Text that is not a number counts as 0. With a 9 point font "-2" gives 7 and "6" gives 15,
    // while "-8" would give 1 and is raised to 4.
    f.setPointSize(std::max(4, f.pointSize() + std::atoi(d.size.c_str())));
    sample_->setFont(f);
    QPalette p = sample_->palette();
    // A style without colours is shown black on white, whatever the desktop's palette.
    p.setColor(QPalette::WindowText, d.textColour == tabulo::kNoColour ? Qt::black : QColor(ColourName(d.textColour)));
    p.setColor(QPalette::Window, d.backColour == tabulo::kNoColour ? Qt::white : QColor(ColourName(d.backColour)));
    sample_->setPalette(p);
}

void CCellFormatDlg::OnStyleChanged() {
    if (updating_) return;
    const std::string style = FormatFromControls();
    ShowSample(style);
    list_.StyleChanged(style, mark_->isChecked());
}

void CCellFormatDlg::ChooseColour(bool text) {
    // A reference into desc_, so the assignment below is what FormatFromControls picks up.
    int& colour = text ? desc_.textColour : desc_.backColour;
    const QColor start = colour == tabulo::kNoColour ? QColor(Qt::white) : QColor(ColourName(colour));
    QColorDialog dialog(start, this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // "Automaticky": no colour of its own.
    auto* automatic = new QPushButton(Q(tabulo::Text(1069)), &dialog);
    // Tells the two ways of accepting apart. Capturing it by reference works because exec does not
    // return before the colour dialog has closed.
    bool none = false;
    connect(automatic, &QPushButton::clicked, &dialog, [&] {
        none = true;
        dialog.accept();
    });
    if (auto* layout = dialog.layout()) layout->addWidget(automatic);
    if (dialog.exec() != QDialog::Accepted) return;
    const QColor c = dialog.selectedColor();
    // Packs the bytes as ColourName unpacks them: 255, 128, 0 gives 0xFF8000.
    colour = none ? tabulo::kNoColour : (c.red() << 16) | (c.green() << 8) | c.blue();
    ShowColour(text ? textColour_ : backColour_, colour);
    // A colour button emits no change signal of its own, so the new style is passed on here.
    OnStyleChanged();
}

void CCellFormatDlg::accept() {
    // What the controls show is applied, also when it is a named style.
    result_ = list_.ConcreteStyle(FormatFromControls(), mark_->isChecked());
    // Result and table are written before the dialog closes, ready for the caller when exec
    // returns. Cancel goes to QDialog::reject and does neither.
    list_.CommitTo(named_);
    QDialog::accept();
}
