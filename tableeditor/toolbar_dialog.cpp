/*
 * Builds the toolbar dialog and turns each click into an edit of kit_, after which the list
 * concerned is filled again from the kit, so the widgets hold no state of their own beyond the
 * selection. Control runs downwards: FillBars picks a bar and calls FillButtons, which lists that
 * bar's buttons and calls Enable to match the push buttons to the selection. List items carry
 * their bar id or command number in Qt::UserRole, and command 0 stands for a separator throughout.
 */
#include "tableeditor/toolbar_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Texts of the dialog, in the language pack.
constexpr int kTitle = 1277;
constexpr int kBarsLabel = 1342;
constexpr int kCommandsLabel = 1343;
constexpr int kButtonsLabel = 1344;
constexpr int kNewBar = 1345;
constexpr int kRenameBar = 1346;
constexpr int kDeleteBar = 1347;
constexpr int kAdd = 1348;
constexpr int kRemove = 1349;
constexpr int kUp = 1350;
constexpr int kDown = 1351;
constexpr int kSeparator = 1352;
constexpr int kDefaultButtons = 1353;
constexpr int kBarName = 1354;
constexpr int kGroupLabel = 1360;
constexpr int kSeparatorEntry = 1361;

QString T(int id) { return QString::fromStdString(tabulo::Text(id)); }
// A menu-style text made fit for a window title: "&New bar…" becomes "New bar".
QString Plain(int id) { return T(id).remove(QLatin1Char('&')).remove(QStringLiteral("…")).trimmed(); }

// The object name lets a widget be found with findChild whatever the language of its text. The
// button has no parent yet; it gets one when its layout is installed on the dialog.
QPushButton* Button(int text, const char* name) {
    auto* button = new QPushButton(T(text));
    button->setObjectName(QLatin1String(name));
    return button;
}

QListWidget* List(const char* name) {
    auto* list = new QListWidget;
    list->setObjectName(QLatin1String(name));
    list->setIconSize(QSize(16, 16));
    return list;
}

// With a buddy set, the label's mnemonic key moves the focus to that widget.
QLabel* Label(int text, QWidget* buddy) {
    auto* label = new QLabel(T(text));
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// The kit is taken by value and is the dialog's own to change, but the pack is kept by reference
// and must outlive the dialog, as FillButtons reads command texts from it.
CustomizeDlg::CustomizeDlg(QWidget* parent, tabulo::ToolbarKit kit, const tabulo::LanguagePack& pack, Picture picture)
    : QDialog(parent), kit_(std::move(kit)), pack_(pack), groups_(tabulo::OfferedCommands(pack)),
      picture_(std::move(picture)) {
    setWindowTitle(Plain(kTitle));
    bars_ = List("bars");
    group_ = new QComboBox;
    group_->setObjectName(QStringLiteral("group"));
    commands_ = List("commands");
    buttons_ = List("buttons");
    auto* newBar = Button(kNewBar, "new");
    rename_ = Button(kRenameBar, "rename");
    delete_ = Button(kDeleteBar, "delete");
    defaults_ = Button(kDefaultButtons, "defaults");
    add_ = Button(kAdd, "add");
    separator_ = Button(kSeparator, "separator");
    remove_ = Button(kRemove, "remove");
    up_ = Button(kUp, "up");
    down_ = Button(kDown, "down");

    // Three columns for bars, commands and buttons, each with its label in row 0, its list in row
    // 1 and its push buttons in row 2.
    auto* grid = new QGridLayout;
    grid->addWidget(Label(kBarsLabel, bars_), 0, 0);
    grid->addWidget(bars_, 1, 0);
    auto* barButtons = new QVBoxLayout;
    for (QPushButton* b : {newBar, rename_, delete_, defaults_}) barButtons->addWidget(b);
    grid->addLayout(barButtons, 2, 0);

    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(Label(kGroupLabel, group_));
    groupRow->addWidget(group_, 1);
    auto* commandsColumn = new QVBoxLayout;
    commandsColumn->addLayout(groupRow);
    commandsColumn->addWidget(Label(kCommandsLabel, commands_));
    grid->addLayout(commandsColumn, 0, 1);
    grid->addWidget(commands_, 1, 1);
    auto* commandButtons = new QVBoxLayout;
    for (QPushButton* b : {add_, separator_}) commandButtons->addWidget(b);
    grid->addLayout(commandButtons, 2, 1);

    grid->addWidget(Label(kButtonsLabel, buttons_), 0, 2, Qt::AlignBottom);
    grid->addWidget(buttons_, 1, 2);
    auto* buttonButtons = new QVBoxLayout;
    for (QPushButton* b : {remove_, up_, down_}) buttonButtons->addWidget(b);
    grid->addLayout(buttonButtons, 2, 2);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Installing this layout on the dialog, with the grid inside it, makes the dialog the parent
    // and owner of the widgets created above.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(box);

    // Filled before the signals are connected: adding the first group already changes the current
    // index, and the list of commands is filled explicitly at the end instead.
    for (const tabulo::CommandGroup& g : groups_) group_->addItem(QString::fromStdString(g.name));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(bars_, &QListWidget::currentRowChanged, this, [this] { FillButtons(0); });
    // A tick goes into the kit at once. FillBars blocks this signal while it builds the items, so
    // only a change made afterwards arrives here.
    connect(bars_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        kit_.SetShown(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
    });
    connect(group_, &QComboBox::currentIndexChanged, this, [this] { FillCommands(); });
    connect(commands_, &QListWidget::currentRowChanged, this, [this] { Enable(); });
    connect(commands_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { AddButton(item->data(Qt::UserRole).toInt()); });
    connect(buttons_, &QListWidget::currentRowChanged, this, [this] { Enable(); });
    connect(newBar, &QPushButton::clicked, this, &CustomizeDlg::NewBar);
    connect(rename_, &QPushButton::clicked, this, &CustomizeDlg::RenameBar);
    connect(delete_, &QPushButton::clicked, this, &CustomizeDlg::DeleteBar);
    connect(defaults_, &QPushButton::clicked, this, &CustomizeDlg::DefaultButtons);
    connect(add_, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = commands_->currentItem()) AddButton(item->data(Qt::UserRole).toInt());
    });
    // Command 0 is the separator, inserted like any other button.
    connect(separator_, &QPushButton::clicked, this, [this] { AddButton(0); });
    connect(remove_, &QPushButton::clicked, this, &CustomizeDlg::RemoveButton);
    connect(up_, &QPushButton::clicked, this, [this] { MoveButton(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { MoveButton(+1); });

    // The commands come second, so that the Enable at the end of FillCommands sees both a current
    // bar and a current command and can switch Add on.
    FillBars(tabulo::kCmdStandardToolbar);
    FillCommands();
}

// The kit's id of the current bar, not its row; 0 when no bar is current, so callers check what
// the kit answers for it.
int CustomizeDlg::BarId() const {
    const QListWidgetItem* item = bars_->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// Lists the bars anew and selects `selectId`, or the first bar when the kit has no such id.
void CustomizeDlg::FillBars(int selectId) {
    // Each item is in the list from its creation, so setting its id, flags and tick would emit
    // itemChanged and write back into the kit while its bars are being walked. The block also
    // silences currentRowChanged, hence the direct call of FillButtons at the end.
    const QSignalBlocker block(bars_);
    bars_->clear();
    for (const tabulo::Toolbar& bar : kit_.Bars()) {
        auto* item = new QListWidgetItem(QString::fromStdString(bar.name), bars_);
        item->setData(Qt::UserRole, bar.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(bar.shown ? Qt::Checked : Qt::Unchecked);
        if (bar.id == selectId) bars_->setCurrentItem(item);
    }
    if (!bars_->currentItem() && bars_->count() > 0) bars_->setCurrentRow(0);
    FillButtons(0);
}

void CustomizeDlg::FillCommands() {
    commands_->clear();
    const int g = group_->currentIndex();
    // The index is -1 when there are no groups; the list then stays empty.
    if (g < 0 || g >= static_cast<int>(groups_.size())) return;
    for (const tabulo::OfferedCommand& c : groups_[static_cast<std::size_t>(g)].commands) {
        auto* item = new QListWidgetItem(picture_(c.command), QString::fromStdString(c.text), commands_);
        item->setData(Qt::UserRole, c.command);
    }
    commands_->setCurrentRow(0);
    Enable();
}

// Lists the current bar's buttons anew, or nothing without a bar, and selects the row nearest to
// `selectRow`.
void CustomizeDlg::FillButtons(int selectRow) {
    buttons_->clear();
    if (const tabulo::Toolbar* bar = kit_.Find(BarId())) {
        for (int command : bar->buttons) {
            auto* item = command == 0 ? new QListWidgetItem(T(kSeparatorEntry), buttons_)
                                      : new QListWidgetItem(picture_(command),
                                                            QString::fromStdString(tabulo::CommandText(pack_, command)),
                                                            buttons_);
            item->setData(Qt::UserRole, command);
        }
    }
    // After the last of five buttons is removed, row 4 is asked for and 3 is chosen. The count is
    // tested first because std::clamp needs an upper bound not below the lower one.
    if (buttons_->count() > 0) buttons_->setCurrentRow(std::clamp(selectRow, 0, buttons_->count() - 1));
    Enable();
}

// Only reads the kit and the selections, so it may run repeatedly while lists are cleared and
// filled.
void CustomizeDlg::Enable() {
    const tabulo::Toolbar* bar = kit_.Find(BarId());
    const bool user = bar && bar->User();
    // Renaming and deleting are for the user's own bars, the default buttons for the others;
    // without a bar all three are off.
    rename_->setEnabled(user);
    delete_->setEnabled(user);
    defaults_->setEnabled(bar && !user);
    add_->setEnabled(bar && commands_->currentItem());
    separator_->setEnabled(bar != nullptr);
    const int row = buttons_->currentRow();
    // Row -1 means no button is chosen and turns all three off. With three buttons, row 0 can only
    // go down and row 2 only up.
    remove_->setEnabled(row >= 0);
    up_->setEnabled(row > 0);
    down_->setEnabled(row >= 0 && row + 1 < buttons_->count());
}

// A refusal with an empty text is passed on without a message box.
bool CustomizeDlg::Accepted(const orvia::Status& status) {
    if (status) return true;
    if (!status.Text().empty()) QMessageBox::warning(this, windowTitle(), QString::fromStdString(status.Text()));
    return false;
}

void CustomizeDlg::NewBar() {
    bool ok = false;
    const QString name = QInputDialog::getText(this, Plain(kNewBar), T(kBarName), QLineEdit::Normal,
                                               QString::fromStdString(kit_.FreeName()), &ok);
    int id = 0;
    // On Cancel `ok` is false and the kit is not asked. Otherwise the new bar's id comes back in
    // `id`, and FillBars selects it.
    if (ok && Accepted(kit_.AddUserToolbar(name.toStdString(), &id))) FillBars(id);
}

void CustomizeDlg::RenameBar() {
    const tabulo::Toolbar* bar = kit_.Find(BarId());
    if (!bar || !bar->User()) return;
    // The id is copied so that nothing after the input dialog needs the pointer into the kit.
    const int id = bar->id;
    bool ok = false;
    const QString name = QInputDialog::getText(this, Plain(kRenameBar), T(kBarName), QLineEdit::Normal,
                                               QString::fromStdString(bar->name), &ok);
    if (ok && Accepted(kit_.Rename(id, name.toStdString()))) FillBars(id);
}

void CustomizeDlg::DeleteBar() {
    // Storno of the dialog brings it back, so no question here.
    if (kit_.Remove(BarId())) FillBars(tabulo::kCmdStandardToolbar);
}

// The new button becomes the chosen one, so repeated adding keeps the order: with row 2 chosen,
// the next two go to rows 3 and 4. A double click gets here without regard to whether Add is
// enabled, so the kit's answer decides.
void CustomizeDlg::AddButton(int command) {
    const int at = buttons_->currentRow() + 1;  // after the chosen button; first on an empty bar
    if (Accepted(kit_.Insert(BarId(), at, command))) FillButtons(at);
}

void CustomizeDlg::RemoveButton() {
    const int row = buttons_->currentRow();
    // The same row is asked for again, which chooses the button that moved up into the gap, or the
    // new last one.
    if (kit_.Erase(BarId(), row)) FillButtons(row);
}

void CustomizeDlg::MoveButton(int step) {
    const int row = buttons_->currentRow();
    // The selection follows the moved button, so a further click moves the same one: from row 2
    // with step -1 it is chosen again in row 1.
    if (kit_.Move(BarId(), row, step)) FillButtons(row + step);
}

void CustomizeDlg::DefaultButtons() {
    if (kit_.ResetButtons(BarId())) FillButtons(0);
}
