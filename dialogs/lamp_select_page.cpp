/*
 * Offers luminaires and light sources in catalogue trees and holds the choice as grid selections
 * until the page is left, when OnKillActive writes it into the working system. A subgroup picked
 * in a tree fills the grid beside it; a chosen luminaire shows its preview and leads on to its
 * light source in the lower tree and grid. SetCatalogues has to fill the trees before a stored
 * choice can be shown in them. Two flags guard this chain: filling_ silences the tree handlers
 * while code moves the current item, and fluxResetAllowed_ holds back the flux handlers while a
 * used type is taken over.
 */
#include "dialogs/lamp_select_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/core/numeric_input.h"
#include "dialogs/core/selection_choices.h"
#include "dialogs/core/selection_queries.h"
#include "dialogs/core/selection_reader.h"
#include "dialogs/grid_ctrl.h"
#include "dialogs/luminaire_picture.h"
#include "dialogs/luminaire_preview.h"
#include "luminaires/rect_to_jpeg.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace dlg = orvia::dialogs;

namespace {

const char* kLuminaireHeads[] = {"Typ", "Název", "Krytí", "Zdroj", "Účinnost", "Rozměry", "Označení"};
// MakeGrid reads exactly seven heads from each array. Column 3 here is the flux, which
// SelectLightSource and OnClickSourceGrid read by its position, so the order must not change
// alone.
const char* kLampHeads[] = {"Typ", "Název", "Výkon", "SvTok", "Životnost", "Gama", "Ra"};

GridCtrl* MakeGrid(QWidget* parent, const char* name, const char* const* heads) {
    auto* grid = new GridCtrl(parent);
    grid->setObjectName(name);
    grid->SetColumnCount(7);
    grid->SetRowCount(1);
    grid->SetFixedColumnCount(1);
    // Whole rows, one at a time: OnKillActive takes the first selected row as the choice.
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < 7; ++c) grid->SetItemText(0, c, heads[c]);
    return grid;
}

// Replaces the rows below the header. Each row carries its record number as data of column 0,
// which is how later code finds a record again or learns which one was chosen.
void Fill(GridCtrl* grid, const std::vector<dlg::SelectionRow>& rows) {
    grid->DeleteNonFixedRows();
    for (const dlg::SelectionRow& r : rows) {
        const int row = grid->InsertRow(r.cells[0]);
        grid->SetItemData(row, 0, static_cast<int>(r.record));
        for (std::size_t c = 1; c < r.cells.size() && c < 7; ++c) grid->SetItemText(row, static_cast<int>(c), r.cells[c]);
    }
    grid->AutoSizeColumns();
}

// Builds two levels. A manufacturer's item stores its workbook number, a child stores a key from
// which SubgroupOfKey gets the subgroup, so the two values must not be mixed up.
void FillTree(QTreeWidget* tree, const dlg::CatalogueTree& catalogue) {
    tree->clear();
    for (const dlg::CatalogueItem& m : catalogue.manufacturers) {
        auto* item = new QTreeWidgetItem(tree, {QString::fromStdString(m.text)});
        item->setData(0, Qt::UserRole, static_cast<qlonglong>(m.data));
        for (const dlg::CatalogueItem& sub : m.children) {
            auto* child = new QTreeWidgetItem(item, {QString::fromStdString(sub.text)});
            child->setData(0, Qt::UserRole, static_cast<qlonglong>(sub.data));
        }
    }
}

QPushButton* IconButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, int promptId) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(QString::fromStdString(orvia::LoadString(promptId)));
    button->setAutoDefault(false);
    return button;
}

// A missing item gives 0, which the callers treat as no workbook.
long DataOf(const QTreeWidgetItem* item) { return item ? static_cast<long>(item->data(0, Qt::UserRole).toLongLong()) : 0; }

// Returns the first five cells of a row. The header, -1 and rows past the end give an empty list,
// so OnKillActive can pass -1 when nothing is selected.
std::vector<std::string> RowCells(const GridCtrl* grid, int row) {
    std::vector<std::string> cells;
    if (row >= 1 && row < grid->RowCount())
        for (int c = 0; c < 5; ++c) cells.push_back(grid->GetItemText(row, c));
    return cells;
}

}  // namespace

LampSelectPage::LampSelectPage(dlg::LampChoiceOwner& owner)
    : PropertyPage(QString::fromUtf8("Výběr svítidla a světelného zdroje")), owner_(owner) {
    auto& doc = owner_.Host().Doc();
    auto* grid = new QGridLayout(this);
    auto* top = new QHBoxLayout;
    auto* luminaireLabel = new QLabel(QString::fromUtf8("&Svítidlo"), this);
    top->addWidget(luminaireLabel);
    // Kept for the document's setting; it filters nothing and stays hidden.
    filterSources_ = new QCheckBox(QString::fromUtf8("Filtrovat zdroje"), this);
    filterSources_->setObjectName("c1103");
    filterSources_->setChecked(doc.Settings.PowerLampFiltr != 0);
    filterSources_->hide();
    auto* filter = new QPushButton(QString::fromUtf8("Filtrovat"), this);
    auto* searchButton = new QPushButton(QString::fromUtf8("Hledat"), this);
    search_ = new QLineEdit(this);
    search_->setObjectName("e10634");
    used_ = new QPushButton(QString::fromUtf8("Použitá"), this);
    used_->setObjectName("b1183");
    enlarge_ = IconButton(this, "b11212", QStyle::SP_TitleBarMaxButton, dlg::kIdsEnlargeList);
    top->addWidget(filter);
    top->addWidget(searchButton);
    top->addWidget(search_);
    top->addWidget(used_);
    top->addWidget(enlarge_);
    grid->addLayout(top, 0, 0, 1, 2);
    luminaireTree_ = new QTreeWidget(this);
    luminaireTree_->setObjectName("t10501");
    luminaireTree_->setHeaderHidden(true);
    luminaireGrid_ = MakeGrid(this, "g1051", kLuminaireHeads);
    grid->addWidget(luminaireTree_, 1, 0);
    grid->addWidget(luminaireGrid_, 1, 1);
    auto* fluxRow = new QHBoxLayout;
    auto* lampLabel = new QLabel(QString::fromUtf8("Světelný &zdroj"), this);
    fluxRow->addWidget(lampLabel);
    fluxRow->addStretch();
    fluxRow->addWidget(new QLabel(QString::fromUtf8("Sv.tok"), this));
    flux_ = new QLineEdit(this);
    flux_->setObjectName("e10644");
    fluxRow->addWidget(flux_);
    fluxRow->addWidget(new QLabel("lm", this));
    enterFlux_ = new QCheckBox(QString::fromUtf8("Tok zadat"), this);
    enterFlux_->setObjectName("c1133");
    fluxRow->addWidget(enterFlux_);
    grid->addLayout(fluxRow, 2, 0, 1, 2);
    lampTree_ = new QTreeWidget(this);
    lampTree_->setObjectName("t1052");
    lampTree_->setHeaderHidden(true);
    lampGrid_ = MakeGrid(this, "g1048", kLampHeads);
    auto* lower = new QHBoxLayout;
    lower->addWidget(lampGrid_, 3);
    auto* previewColumn = new QVBoxLayout;
    auto* previewButtons = new QHBoxLayout;
    switch_ = IconButton(this, "b11763", QStyle::SP_BrowserReload, dlg::kIdsSwitchPreview);
    zoom_ = IconButton(this, "b11762", QStyle::SP_FileDialogContentsView, dlg::kIdsZoomPicture);
    previewButtons->addWidget(switch_);
    previewButtons->addWidget(zoom_);
    previewButtons->addStretch();
    previewColumn->addLayout(previewButtons);
    preview_ = new LuminairePreview(this);
    previewColumn->addWidget(preview_, 1);
    lower->addLayout(previewColumn, 1);
    grid->addWidget(lampTree_, 3, 0);
    // The labels' mnemonics reach the trees.
    luminaireLabel->setBuddy(luminaireTree_);
    lampLabel->setBuddy(lampTree_);
    grid->addLayout(lower, 3, 1);
    grid->setColumnStretch(1, 3);
    // "Zvětšit obrázek" only while the preview shows pictures.
    zoom_->setEnabled(doc.ShowIntensityCurve == 0);

    for (QPushButton* b : {filter, searchButton, used_}) b->setAutoDefault(false);
    connect(filter, &QPushButton::clicked, this, &LampSelectPage::OnFilter);
    connect(searchButton, &QPushButton::clicked, this, &LampSelectPage::OnSearch);
    connect(used_, &QPushButton::clicked, this, &LampSelectPage::OnUsed);
    connect(enlarge_, &QPushButton::clicked, this, &LampSelectPage::OnEnlargeList);
    connect(switch_, &QPushButton::clicked, this, &LampSelectPage::OnSwitchPreview);
    connect(zoom_, &QPushButton::clicked, this, &LampSelectPage::OnZoomPicture);
    preview_->onDoubleClick = [this] { OnSwitchPreview(); };
    // Qt emits clicked for the user's action but not for setChecked, so code that sets the box
    // does not run OnEnterFlux.
    connect(enterFlux_, &QCheckBox::clicked, this, &LampSelectPage::OnEnterFlux);
    // These handlers also run when code changes the current item. SelectLightSource relies on that
    // to fill the lamp grid, while other places set filling_ to prevent it.
    connect(luminaireTree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { if (!filling_) OnLuminaireTreeChanged(item); });
    connect(lampTree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { if (!filling_) OnLampTreeChanged(item); });
    luminaireGrid_->onClick = [this](int row, int) { OnClickLuminaireGrid(row); };
    luminaireGrid_->onDblClick = [this](int row, int) { OnDblClickLuminaireGrid(row); };
    lampGrid_->onClick = [this](int row, int) { OnClickSourceGrid(row); };
    search_->installEventFilter(this);
}

std::string LampSelectPage::WorkbookPath(long workbook) const {
    return dlg::ManufacturerWorkbook(owner_.Host().DataLocation(), workbook);
}

void LampSelectPage::Warn(const std::string& text) {
    if (orvia::MessageHost* messages = owner_.Host().Doc().HostServices().messages)
        messages->ShowMessage(text, orvia::MsgIcon::Warning, orvia::MsgButtons::Ok);
}

// Finds a top-level item by workbook number; null means that the loaded catalogue does not list
// it.
QTreeWidgetItem* LampSelectPage::Manufacturer(QTreeWidget* tree, long workbook) const {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (DataOf(tree->topLevelItem(i)) == workbook) return tree->topLevelItem(i);
    return nullptr;
}

void LampSelectPage::SetCatalogues(const dlg::CatalogueTree& luminaires, const dlg::CatalogueTree& lamps) {
    // Clearing and filling a tree can change its current item, which would otherwise start reading
    // rows halfway through.
    filling_ = true;
    FillTree(luminaireTree_, luminaires);
    FillTree(lampTree_, lamps);
    filling_ = false;
    // An unreadable file leaves a tree empty or short: say which file. Both
    // trees read the groups' workbook and the index database, so one
    // missing file is said once.
    if (!luminaires.status) Warn(luminaires.status.Message());
    if (!lamps.status && lamps.status.Message() != luminaires.status.Message()) Warn(lamps.status.Message());
}

void LampSelectPage::ShowWorkingFlux() {
    const auto& s = owner_.Working();
    // The small addition keeps a value just below a whole number from being cut down: 999.9995
    // becomes 1000.0005 and shows as 1000, while 1000.5 still shows as 1000.
    SetText(flux_, std::to_string(static_cast<long>(s.OwnFlux + 0.001)));
    enterFlux_->setChecked(s.UseOwnFlux != 0);
}

bool LampSelectPage::OnSetActive() {
    const auto& s = owner_.Working();
    // The stored choice is looked up again when the system's workbook differs from the one behind
    // the grid. Coming back with the same workbook keeps the rows and the selection as they are.
    ShowSystemSelection(s.LuminaireDatabase != luminaireWorkbook_);
    return true;
}

void LampSelectPage::ShowSystemSelection(bool restore) {
    const auto& s = owner_.Working();
    used_->setEnabled(!owner_.Host().Doc().LuminaireCache.empty());
    flux_->setEnabled(enterFlux_->isChecked());
    if (restore && s.LuminaireDatabase > 0 && s.LuminaireRecord > 0) {
        // Remembered before the lookup, so that a record that cannot be found does not warn again
        // each time the page is opened.
        luminaireWorkbook_ = s.LuminaireDatabase;
        RestoreSelection();
    }
}

// Shows the system's stored luminaire and light source: the manufacturer is marked in the tree,
// the record gives the subgroup, and the subgroup's rows are read to select the record among them.
void LampSelectPage::RestoreSelection() {
    const auto& s = owner_.Working();
    if (QTreeWidgetItem* m = Manufacturer(luminaireTree_, s.LuminaireDatabase)) {
        filling_ = true;
        luminaireTree_->setCurrentItem(m);
        m->setExpanded(true);
        filling_ = false;
    }
    const dlg::RecordInfo info = dlg::FindLuminaireRecord(WorkbookPath(s.LuminaireDatabase), s.LuminaireRecord);
    if (!info.status) return Warn(info.status.Message());
    // The stored light source counts when both its numbers are set. Otherwise -1 is passed and
    // SelectLuminaire takes the source named in the luminaire's own record.
    const bool lamp = s.LampDatabase >= 1 && s.LampRecord >= 1;
    FillLuminaireGrid(s.LuminaireDatabase, info.subgroup, s.LuminaireRecord, lamp ? s.LampDatabase : -1,
                      lamp ? s.LampRecord : -1);
}

void LampSelectPage::OnLuminaireTreeChanged(QTreeWidgetItem* item) {
    // Rows belong to subgroups; a manufacturer, having no parent item, leaves the grid unchanged.
    if (item == nullptr || item->childCount() > 0 || item->parent() == nullptr) return;
    // Record 0 means that no row is selected after the fill.
    FillLuminaireGrid(DataOf(item->parent()), dlg::SubgroupOfKey(dlg::kLuminaireGroup, DataOf(item)), 0, -1, -1);
}

// Reads the current subgroup again, this time with the text now in the search box.
void LampSelectPage::OnFilter() { OnLuminaireTreeChanged(luminaireTree_->currentItem()); }

// Reads one subgroup's rows, filtered by the search text, and selects the given record if it is
// among them. The pair lw and lr is passed through to SelectLuminaire.
void LampSelectPage::FillLuminaireGrid(long workbook, long subgroup, long record, long lw, long lr) {
    const auto& doc = owner_.Host().Doc();
    const dlg::SelectionRows rows = dlg::ReadLuminaireRows(WorkbookPath(workbook), workbook, subgroup, Text(search_),
                                                           doc.LegendLampCodes, doc.LegendLampNames);
    luminaireWorkbook_ = workbook;
    if (!rows.status) return Warn(rows.status.Message());
    Fill(luminaireGrid_, rows.rows);
    for (int row = 1; row < luminaireGrid_->RowCount(); ++row) {
        if (record <= 0 || luminaireGrid_->GetItemData(row, 0) != record) continue;
        luminaireGrid_->EnsureVisible(row, 0);
        luminaireGrid_->SetSelectedRange(row, 0, row, 6);
        luminaireGrid_->SetFocusCell(row, 0);
        // Called directly and not through OnClickLuminaireGrid, which would switch the user's own
        // flux off while a stored choice is being restored.
        SelectLuminaire(row, lw, lr);
        break;
    }
}

void LampSelectPage::OnClickLuminaireGrid(int row) {
    // The own flux has to be off before SelectLuminaire runs, because SelectLightSource looks at
    // UseOwnFlux to decide which flux to show.
    if (fluxResetAllowed_) {
        enterFlux_->setChecked(false);
        flux_->setEnabled(false);
        owner_.Working().UseOwnFlux = 0;
    }
    SelectLuminaire(row, -1, -1);
}

// Shows the luminaire of a row and then selects its light source. A luminaire that fails to load
// empties the preview, but the light source is still looked up, since it comes from the workbook
// record.
void LampSelectPage::SelectLuminaire(int row, long lw, long lr) {
    const long record = luminaireGrid_->GetItemData(row, 0);
    if (record <= 0) return;
    if (luminaireWorkbook_ < 1) return Warn(orvia::LoadString(orvia::kIdsNoLuminaire));
    orvia::luminaires::CLuminaire luminaire;
    const bool loaded =
        owner_.Host().LoadLuminaire(static_cast<int>(luminaireWorkbook_), static_cast<int>(record), luminaire);
    ShowPreview(loaded ? &luminaire : nullptr);
    dlg::SourceRef source = dlg::SplitSource(dlg::FindLuminaireRecord(WorkbookPath(luminaireWorkbook_), record).source);
    // A given pair overrides the record's own source when both numbers are positive; half a pair
    // is ignored.
    if (lw > 0 && lr > 0) source = {lw, lr};
    SelectLightSource(source.workbook, source.record);
}

void LampSelectPage::ShowPreview(const orvia::luminaires::CLuminaire* luminaire) {
    if (luminaire == nullptr) {
        shown_.reset();
        preview_->ShowNothing();
        return;
    }
    // The copy lets OnSwitchPreview draw again without loading. That call passes the address of
    // this very copy, so the assignment may be one to itself.
    shown_ = *luminaire;
    const bool curve = owner_.Host().Doc().ShowIntensityCurve != 0;
    zoom_->setEnabled(!curve);
    if (curve) {
        preview_->ShowCurve(*luminaire);
        return;
    }
    const std::string path = dlg::PreviewPicturePath(owner_.Host().PicturesFolder(), *luminaire);
    if (path.empty()) {
        preview_->ShowNothing();
        return;
    }
    picturePath_ = path;
    // A JPEG keeps its proportions; a bitmap fills the preview.
    preview_->ShowPicture(LoadLuminairePicture(path), orvia::luminaires::IsJpegPicturePath(path));
}

void LampSelectPage::OnSwitchPreview() {
    // The reference changes the document's setting itself, so the next luminaire is shown the same
    // way.
    int& curve = owner_.Host().Doc().ShowIntensityCurve;
    curve = curve != 0 ? 0 : 1;
    // Set here as well because ShowPreview returns before its own zoom setting when there is no
    // luminaire.
    zoom_->setEnabled(curve == 0);
    ShowPreview(shown_ ? &*shown_ : nullptr);
}

void LampSelectPage::OnZoomPicture() {
    if (!picturePath_.empty()) owner_.Host().ZoomPicture(picturePath_);
}

// Lets the luminaire grid cover the page until a double click in it brings the rest back.
void LampSelectPage::OnEnlargeList() {
    if (listEnlarged_) return;
    hiddenForList_.clear();
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Widgets that are already hidden are not noted, so the source filter box stays hidden
        // when the others return.
        if (child == luminaireGrid_ || !child->isVisible()) continue;
        child->hide();
        hiddenForList_.push_back(child);
    }
    // Outside the layout the grid keeps the geometry given next; the layout would otherwise move
    // it back to its cell.
    layout()->removeWidget(luminaireGrid_);
    luminaireGrid_->setGeometry(rect());
    listEnlarged_ = true;
}

void LampSelectPage::OnDblClickLuminaireGrid(int row) {
    if (!listEnlarged_) return;
    for (QWidget* child : hiddenForList_) child->show();
    hiddenForList_.clear();
    // Puts the grid back into row 1, column 1, where the constructor placed it; the two places
    // have to agree.
    static_cast<QGridLayout*>(layout())->addWidget(luminaireGrid_, 1, 1);
    listEnlarged_ = false;
    if (row >= 1 && row < luminaireGrid_->RowCount()) luminaireGrid_->EnsureVisible(row, 0);
}

void LampSelectPage::resizeEvent(QResizeEvent* event) {
    PropertyPage::resizeEvent(event);
    // While enlarged the grid is in no layout, so it has to follow the page's size by hand.
    if (listEnlarged_) luminaireGrid_->setGeometry(rect());
}

void LampSelectPage::OnUsed() {
    auto& doc = owner_.Host().Doc();
    const int chosen = owner_.Host().ChooseUsedLuminaireType();
    if (chosen < 0 || chosen >= static_cast<int>(doc.LuminaireLamps().size())) return;
    // A copy, so that the calls below may change the document without affecting the chosen type.
    const orvia::model::CLuminaireLamp type = doc.LuminaireLamps()[static_cast<std::size_t>(chosen)];
    // The light source's own flux decides "Tok zadat": bring it into the
    // cache when its workbook has it.
    orvia::model::CLampSystem probe;
    probe.LampDatabase = type.LampDatabase;
    probe.LampRecord = type.LampRecord;
    doc.GetSystemLamp(probe, 0);
    // From here the flux handlers leave the own flux alone, so that the value taken from the used
    // type survives until the fields show it.
    fluxResetAllowed_ = false;
    auto& s = owner_.Working();
    const dlg::UsedTypeFlux flux = dlg::TakeUsedLuminaireType(s, type, doc.LampCache);
    ShowSystemSelection(true);
    // Done after ShowSystemSelection, because selecting the light source writes the flux field too
    // and would overwrite this text.
    enterFlux_->setChecked(flux.enterFlux);
    SetText(flux_, flux.fluxText);
    flux_->setEnabled(flux.enterFlux);
    fluxResetAllowed_ = true;
}

// Opens the lamp tree at the record's subgroup and selects its row, returning whether the row was
// found. A bad number, an unreadable record or a missing tree item empties the lamp grid, so no
// row of another light source stays selected.
bool LampSelectPage::SelectLightSource(long workbook, long record) {
    auto clear = [this] {
        lampGrid_->DeleteNonFixedRows();
        if (lampTree_->topLevelItemCount() > 0) lampTree_->topLevelItem(0)->setExpanded(false);
        return false;
    };
    if (workbook <= 0 || record <= 0) return clear();
    const dlg::RecordInfo info = dlg::FindLampRecord(WorkbookPath(workbook), record);
    if (!info.status) return clear();
    QTreeWidgetItem* m = Manufacturer(lampTree_, workbook);
    if (m == nullptr) return clear();
    m->setExpanded(true);
    QTreeWidgetItem* sub = nullptr;
    for (int i = 0; i < m->childCount(); ++i)
        if (dlg::SubgroupOfKey(dlg::kLampGroup, DataOf(m->child(i))) == info.subgroup) sub = m->child(i);
    // The manufacturer was opened for the search and is closed again when the subgroup is not
    // under it.
    if (sub == nullptr) {
        m->setExpanded(false);
        return clear();
    }
    // The fill comes from OnLampTreeChanged through the tree's signal, so filling_ must be false
    // here, or the loop below would search old rows.
    lampTree_->setCurrentItem(sub);  // fills the grid
    const auto& s = owner_.Working();
    for (int row = 1; row < lampGrid_->RowCount(); ++row) {
        if (lampGrid_->GetItemData(row, 0) != record) continue;
        lampGrid_->EnsureVisible(row, 0);
        lampGrid_->SetSelectedRange(row, 0, row, 6);
        lampGrid_->SetFocusCell(row, 0);
        // The user's own flux goes before the catalogue's. It is rounded for display, 1250.6
        // giving 1251, while the catalogue number is cut to a whole one, 1250.6 giving 1250.
        if (s.UseOwnFlux != 0) {
            SetText(flux_, orvia::Format("%1.0lf", s.OwnFlux));
            flux_->setEnabled(true);
        } else {
            SetText(flux_, orvia::Format("%d", static_cast<int>(dlg::LeadingNumber(lampGrid_->GetItemText(row, 3)))));
            flux_->setEnabled(false);
        }
        return true;
    }
    // The subgroup's rows are shown, but the record is not among them and nothing is selected.
    return false;
}

void LampSelectPage::OnLampTreeChanged(QTreeWidgetItem* item) {
    if (item == nullptr || item->childCount() > 0 || item->parent() == nullptr) return;
    const long workbook = DataOf(item->parent());
    const dlg::SelectionRows rows =
        dlg::ReadLampRows(WorkbookPath(workbook), dlg::SubgroupOfKey(dlg::kLampGroup, DataOf(item)));
    lampWorkbook_ = workbook;
    if (!rows.status) return Warn(rows.status.Message());
    Fill(lampGrid_, rows.rows);
}

// Choosing another light source brings its catalogue flux back and drops the user's own. A click
// on the header is ignored.
void LampSelectPage::OnClickSourceGrid(int row) {
    if (!fluxResetAllowed_ || row < 1) return;
    SetText(flux_, orvia::Format("%d", static_cast<int>(dlg::LeadingNumber(lampGrid_->GetItemText(row, 3)))));
    enterFlux_->setChecked(false);
    owner_.Working().UseOwnFlux = 0;
    flux_->setEnabled(false);
}

// Switches between the own and the catalogue flux without touching the number; the field is read
// when the page is left.
void LampSelectPage::OnEnterFlux() {
    if (!fluxResetAllowed_) return;
    owner_.Working().UseOwnFlux = enterFlux_->isChecked() ? 1 : 0;
    flux_->setEnabled(enterFlux_->isChecked());
}

// Searches manufacturer by manufacturer and shows the first hit. With the third of five current,
// the third, fourth and fifth are searched; it does not wrap round to the first two. Without a hit
// the page stays as it was.
void LampSelectPage::OnSearch() {
    // A search from a subgroup starts at its manufacturer.
    QTreeWidgetItem* item = luminaireTree_->currentItem();
    if (item != nullptr && item->parent() != nullptr) item = item->parent();
    if (item == nullptr && luminaireTree_->topLevelItemCount() > 0) item = luminaireTree_->topLevelItem(0);
    const std::string text = Text(search_);
    // The check for i >= 0 covers an item that is not at the top level, for which Qt returns -1.
    for (int i = item ? luminaireTree_->indexOfTopLevelItem(item) : 0; i >= 0 && i < luminaireTree_->topLevelItemCount(); ++i) {
        const long workbook = DataOf(luminaireTree_->topLevelItem(i));
        const auto hit = dlg::SearchLuminaires(WorkbookPath(workbook), text);
        if (!hit) continue;
        const dlg::SourceRef source = dlg::SplitSource(hit->source);
        ShowFound(workbook, hit->record, source.workbook, source.record);
        return;
    }
}

void LampSelectPage::ShowFound(long workbook, long record, long lw, long lr) {
    const dlg::RecordInfo info = dlg::FindLuminaireRecord(WorkbookPath(workbook), record);
    if (!info.status) return Warn(WorkbookPath(workbook) + " - " + info.status.Message());
    // The search text filters the grid: the found row must stay in it.
    const std::string kept = Text(search_);
    {
        // Signals stay blocked to the end of this block, so neither emptying the box nor putting
        // the text back is reported as typing.
        const QSignalBlocker quiet(search_);
        search_->clear();
        FillLuminaireGrid(workbook, info.subgroup, record, lw < 1 ? -1 : lw, lr < 1 ? -1 : lr);
        search_->setText(QString::fromStdString(kept));
    }
    if (QTreeWidgetItem* m = Manufacturer(luminaireTree_, workbook)) {
        // The tree marks the manufacturer while the grid keeps the found record's subgroup; no
        // handler should react to this move.
        filling_ = true;
        luminaireTree_->setCurrentItem(m);
        m->setExpanded(true);
        filling_ = false;
    }
}

// Takes the choice from the page into the working system. Without a selected row the record
// becomes 0, and ShowSystemSelection will then not try to restore it.
bool LampSelectPage::OnKillActive() {
    auto& s = owner_.Working();
    const CellRange lum = luminaireGrid_->GetSelectedRange();
    const int lrow = lum.minRow >= 1 ? lum.minRow : -1;
    s.LuminaireRecord = lrow > 0 ? luminaireGrid_->GetItemData(lrow, 0) : 0;
    s.LuminaireText = dlg::RowText(RowCells(luminaireGrid_, lrow));
    // The workbook whose rows the grid shows, not the tree's caret item.
    if (luminaireWorkbook_ > 0) s.LuminaireDatabase = static_cast<std::int32_t>(luminaireWorkbook_);
    const CellRange lamp = lampGrid_->GetSelectedRange();
    const int srow = lamp.minRow >= 1 ? lamp.minRow : -1;
    s.LampRecord = srow > 0 ? lampGrid_->GetItemData(srow, 0) : 0;
    s.LampText = dlg::RowText(RowCells(lampGrid_, srow));
    // The light source's workbook comes from the tree: from the parent when a subgroup is current,
    // from the item itself when it is a manufacturer. With no current item the stored numbers
    // stay.
    if (QTreeWidgetItem* item = lampTree_->currentItem()) {
        if (item->parent() != nullptr) {
            s.LampSubgroup = static_cast<std::int32_t>(dlg::SubgroupOfKey(dlg::kLampGroup, DataOf(item)));
            item = item->parent();
        }
        s.LampDatabase = static_cast<std::int32_t>(DataOf(item));
    }
    s.OwnFlux = static_cast<double>(dlg::AtolPrefix(Text(flux_)));
    s.UseOwnFlux = enterFlux_->isChecked() ? 1 : 0;
    auto& doc = owner_.Host().Doc();
    // The cached luminaire is told its new light source as workbook and record, so workbook 3 and
    // record 17 give "3-17". An index outside the cache is skipped.
    if (s.LuminaireIndex >= 0 && s.LuminaireIndex < static_cast<int>(doc.LuminaireCache.size()))
        doc.LuminaireCache[static_cast<std::size_t>(s.LuminaireIndex)].Source =
            orvia::Format("%ld-%ld", static_cast<long>(s.LampDatabase), static_cast<long>(s.LampRecord));
    doc.Settings.PowerLampFiltr = filterSources_->isChecked() ? 1 : 0;
    doc.Settings.TextLumFiltr = Text(search_);
    // Comes last, so that the owner finds the working system and the settings complete.
    owner_.ChoiceTaken();
    return true;
}

bool LampSelectPage::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the search box filters the grid and does not close the sheet.
    if (watched == search_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Qt first offers the key as ShortcutOverride. Accepting that keeps Enter from
            // triggering a shortcut and has it delivered as a key press, and filtering on the key
            // press alone makes it run once.
            if (event->type() == QEvent::KeyPress) OnFilter();
            event->accept();
            return true;
        }
    }
    return PropertyPage::eventFilter(watched, event);
}
