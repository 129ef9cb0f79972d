/*
 * Mirrors a tree model in a Qt tree widget and passes the user's actions back. Changes flow in a
 * circle: a widget signal or mouse event calls the model or a handler, and the model's observer
 * calls then bring the widget into line. The flag syncing_ breaks that circle, marking changes
 * made by the mirror itself so that the signals they raise are ignored. Items are tied together by
 * id through items_, because a structural change deletes and rebuilds the widget items while the
 * ids go on naming model items. Dragging is done here with mouse events and not with Qt's own drag
 * and drop.
 */
#include "app/project_tree.h"

#include "model/model_strings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <algorithm>
#include <utility>

using orvia::shell::ItemKind;
using orvia::shell::kNoItem;
using orvia::shell::TreeItem;
namespace image = orvia::shell::tree_image;

namespace {

// Both roles are stored in column 0. The id leads from a widget item back to its model item; the
// image index is kept because it cannot be read back from a QIcon.
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kIdRole = Qt::UserRole;

// The images of the tree's bitmap, drawn: a folder in the colour of its
// kind, and a small mark per kind of object.
QIcon MakeIcon(int index) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    auto folder = [&p](const QColor& colour) {
        p.setPen(colour.darker(160));
        p.setBrush(colour);
        QPainterPath path;
        path.moveTo(1.5, 4.5);
        path.lineTo(6.5, 4.5);
        path.lineTo(8, 6);
        path.lineTo(14.5, 6);
        path.lineTo(14.5, 13.5);
        path.lineTo(1.5, 13.5);
        path.closeSubpath();
        p.drawPath(path);
    };
    switch (index) {
        case image::kRoom:
            p.setPen(QColor(60, 60, 60));
            p.setBrush(QColor(230, 230, 230));
            p.drawRect(QRectF(2.5, 3.5, 11, 10));
            p.drawLine(QPointF(2.5, 6.5), QPointF(13.5, 6.5));
            break;
        case image::kLampSystemsFolder: folder(QColor(250, 214, 90)); break;
        case image::kWorkSystemsFolder: folder(QColor(130, 200, 130)); break;
        case image::kXSystemsFolder: folder(QColor(190, 160, 120)); break;
        case image::kModesFolder: folder(QColor(160, 170, 230)); break;
        case image::kLampSystem:
        case image::kDerivedSystem:
        case image::kSourceSystem:
            p.setPen(QColor(150, 110, 0));
            p.setBrush(QColor(255, 220, 60));
            p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
            if (index != image::kLampSystem) {
                // A derived system points back to its source; a source out.
                p.setPen(QPen(QColor(200, 30, 30), 1.6));
                if (index == image::kDerivedSystem)
                    p.drawLine(QPointF(1, 15), QPointF(6, 10));
                else
                    p.drawLine(QPointF(10, 6), QPointF(15, 1));
            }
            break;
        case image::kWorkSystem:
        case image::kSurroundings:
            p.setPen(QColor(30, 110, 30));
            p.setBrush(index == image::kWorkSystem ? QColor(150, 220, 150) : QColor(210, 240, 210));
            p.drawRect(QRectF(2.5, 4.5, 11, 8));
            p.drawLine(QPointF(8, 4.5), QPointF(8, 12.5));
            break;
        case image::kXSystem:
            p.setPen(QColor(90, 60, 30));
            p.setBrush(QColor(180, 140, 100));
            p.drawRect(QRectF(4.5, 2.5, 7, 11));
            break;
        case image::kMode:
            p.setPen(QColor(40, 50, 140));
            p.setBrush(QColor(160, 170, 230));
            p.drawEllipse(QRectF(4.5, 4.5, 7, 7));
            break;
        // An index without a drawing gives a fully transparent icon, so the label keeps its usual
        // indent.
        default: break;
    }
    return QIcon(pixmap);
}

// Draws an icon at its first use and keeps it for the life of the program, so a rebuild of the
// tree does not paint icons again. The returned reference stays valid when more icons are added,
// since unordered_map does not move its elements.
const QIcon& Icon(int index) {
    static std::unordered_map<int, QIcon> icons;
    auto it = icons.find(index);
    if (it == icons.end()) it = icons.emplace(index, MakeIcon(index)).first;
    return it->second;
}

}  // namespace

CProjectTree::CProjectTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("ProjectTree");
    setHeaderHidden(true);
    setColumnCount(1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click opens the properties rather than folding the item.
    setExpandsOnDoubleClick(false);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // Qt raises itemChanged for changes made by code as well as by the user; OnItemChanged tells
    // them apart by syncing_.
    connect(this, &QTreeWidget::itemChanged, this, &CProjectTree::OnItemChanged);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnCurrentItemChanged(current); });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) {
        if (handlers_.properties) handlers_.properties();
    });
    // Passes a fold or unfold by the user to the model. syncing_ is held during the call so that
    // an observer call coming back, which sets the expansion again, does not enter the model a
    // second time.
    auto expansion = [this](QTreeWidgetItem* item, bool expanded) {
        if (syncing_ || model_ == nullptr) return;
        syncing_ = true;
        model_->SetExpanded(IdOf(item), expanded);
        syncing_ = false;
    };
    connect(this, &QTreeWidget::itemExpanded, this, [expansion](QTreeWidgetItem* i) { expansion(i, true); });
    connect(this, &QTreeWidget::itemCollapsed, this, [expansion](QTreeWidgetItem* i) { expansion(i, false); });
}

CProjectTree::~CProjectTree() {
    // The model is not owned and holds a pointer to this tree, which must be withdrawn before the
    // tree goes. A model that is to be destroyed first has to be detached with Attach(nullptr).
    if (model_) model_->SetObserver(nullptr);
}

void CProjectTree::Attach(orvia::shell::ProjectTreeModel* model, Handlers handlers) {
    // A drag names items of the old model.
    if (Dragging()) EndDrag();
    pressed_ = kNoItem;
    // The old model is released before the pointer changes; otherwise it would go on reporting its
    // own ids to a tree that shows another model. With a null model, Resync only empties the
    // widget.
    if (model_) model_->SetObserver(nullptr);
    model_ = model;
    handlers_ = std::move(handlers);
    if (model_) model_->SetObserver(this);
    Resync();
}

QTreeWidgetItem* CProjectTree::WidgetItem(TreeItemId id) const {
    const auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second;
}

// A null item gives kNoItem, so the result of itemAt() over empty space can be passed straight in.
CProjectTree::TreeItemId CProjectTree::IdOf(const QTreeWidgetItem* item) const {
    return item ? static_cast<TreeItemId>(item->data(0, kIdRole).toULongLong()) : kNoItem;
}

// Adds the widest default name to the space the tree needs around it. For example, with an
// indentation of 20, a check box of 13, an icon of 16, focus margins of 2, a frame of 1 and a
// scroll bar of 16, the surroundings take 60 + 13 + 16 + 8 + 2 + 16 + 16 = 131 pixels, and a name
// of 150 gives 281.
int CProjectTree::DefaultWidth() const {
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const int id : {orvia::model::kIdsLampSystemName, orvia::model::kIdsTaskAreaName,
                         orvia::model::kIdsXSystemName}) {
        // Numbered 10 so that names with two digits fit as well.
        const QString name = QString::fromStdString(orvia::model::NumberedName(id, 10));
        widest = std::max(widest, metrics.horizontalAdvance(name));
    }
    // Items of a room stand two levels in, behind the root decoration, a
    // check box and an icon; the scroll bar may take its place too.
    const QStyle* s = style();
    const int icon = iconSize().isValid() ? iconSize().width() : s->pixelMetric(QStyle::PM_SmallIconSize);
    const int chrome = 3 * indentation() + s->pixelMetric(QStyle::PM_IndicatorWidth) + icon +
                       4 * s->pixelMetric(QStyle::PM_FocusFrameHMargin) + 2 * frameWidth() +
                       s->pixelMetric(QStyle::PM_ScrollBarExtent) + 16;
    return widest + chrome;
}

int CProjectTree::ImageOf(const QTreeWidgetItem* item) { return item ? item->data(0, kImageRole).toInt() : -1; }

// Copies everything but expansion from the model item to the widget item. On an item already in
// the tree these setters raise itemChanged, so syncing_ must be set by the caller; otherwise the
// mirror's own update would be taken for a user's edit.
void CProjectTree::Apply(QTreeWidgetItem* widgetItem, const TreeItem& item) {
    widgetItem->setData(0, kIdRole, QVariant::fromValue<qulonglong>(item.id));
    widgetItem->setData(0, kImageRole, item.image);
    widgetItem->setText(0, QString::fromStdString(item.text));
    // A label the pane cuts is still readable whole in its tooltip.
    widgetItem->setToolTip(0, QString::fromStdString(item.text));
    widgetItem->setIcon(0, Icon(item.image));
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    // Folder labels are fixed.
    if (!orvia::shell::IsFolder(item.kind)) flags |= Qt::ItemIsEditable;
    widgetItem->setFlags(flags);
    widgetItem->setCheckState(0, item.checked ? Qt::Checked : Qt::Unchecked);
}

// Creates the widget item for a model item and, by recursion, its whole branch, entering each in
// items_. The id must exist in the model, as the item is used unchecked. The result has no owner
// until the caller adds it to a parent or to the tree.
QTreeWidgetItem* CProjectTree::Build(TreeItemId id) {
    const TreeItem* item = model_->Item(id);
    auto* widgetItem = new QTreeWidgetItem();
    Apply(widgetItem, *item);
    items_[id] = widgetItem;
    for (TreeItemId child : item->children) widgetItem->addChild(Build(child));
    return widgetItem;
}

void CProjectTree::Resync() {
    syncing_ = true;
    // clear() deletes the widget items, so the pointers in items_ are dead from here until it is
    // emptied and filled again. No QTreeWidgetItem pointer may be kept across a call that can lead
    // to a rebuild.
    clear();
    items_.clear();
    if (model_) {
        for (TreeItemId root : model_->TopLevel()) addTopLevelItem(Build(root));
        // Expansion needs the items in the widget.
        for (const auto& [id, widgetItem] : items_)
            if (const TreeItem* item = model_->Item(id)) widgetItem->setExpanded(item->expanded);
        // With syncing_ still set, this shows the model's caret without sending it back as a new
        // choice.
        setCurrentItem(WidgetItem(model_->Caret()));
    }
    syncing_ = false;
}

void CProjectTree::TreeReset() { Resync(); }

void CProjectTree::ItemInserted(TreeItemId, int, TreeItemId) { Resync(); }

void CProjectTree::ItemRemoved(TreeItemId, int, TreeItemId) { Resync(); }

void CProjectTree::ItemMoved(TreeItemId, int, int, TreeItemId) { Resync(); }

// Refreshes one item in place. An id unknown to the widget or the model is ignored.
void CProjectTree::ItemChanged(TreeItemId id) {
    QTreeWidgetItem* widgetItem = WidgetItem(id);
    const TreeItem* item = model_ ? model_->Item(id) : nullptr;
    if (widgetItem == nullptr || item == nullptr) return;
    // The former value is restored, not false, because this can run inside a step that has already
    // set the flag; clearing it would end that step's protection early.
    const bool wasSyncing = syncing_;
    syncing_ = true;
    Apply(widgetItem, *item);
    widgetItem->setExpanded(item->expanded);
    syncing_ = wasSyncing;
}

void CProjectTree::CaretChanged(TreeItemId caret) {
    // The model may have set the caret item's expansion without telling
    // (a rebuild expands the first room): show the item as it stands.
    ItemChanged(caret);
    const bool wasSyncing = syncing_;
    syncing_ = true;
    setCurrentItem(WidgetItem(caret));
    syncing_ = wasSyncing;
    // The handler is called here and not in OnCurrentItemChanged, so by then the widget and the
    // model agree on the caret, whether the user or the program moved it.
    if (handlers_.selectionChanged) handlers_.selectionChanged();
}

void CProjectTree::DropHighlightChanged(TreeItemId item) {
    const bool wasSyncing = syncing_;
    syncing_ = true;
    // The highlighted item is remembered by id, so if it has vanished in a rebuild the lookup
    // gives null and nothing is cleared. Setting a background raises itemChanged too, hence the
    // flag.
    if (QTreeWidgetItem* old = WidgetItem(highlighted_)) old->setBackground(0, QBrush());
    highlighted_ = item;
    if (QTreeWidgetItem* now = WidgetItem(item)) {
        QColor colour = palette().color(QPalette::Highlight);
        colour.setAlpha(90);
        now->setBackground(0, colour);
    }
    syncing_ = wasSyncing;
}

void CProjectTree::OnCurrentItemChanged(QTreeWidgetItem* current) {
    if (syncing_ || model_ == nullptr) return;
    model_->SetCaret(IdOf(current));
}

// Finds out what the user did by comparing the widget, which Qt has already changed, with the
// model, which still has the old state. If the model says checked and the box is now clear,
// checkClicked is called; if the boxes agree but the labels differ, renamed is called with the new
// text.
void CProjectTree::OnItemChanged(QTreeWidgetItem* widgetItem, int column) {
    if (syncing_ || model_ == nullptr || column != 0) return;
    const TreeItemId id = IdOf(widgetItem);
    const TreeItem* item = model_->Item(id);
    if (item == nullptr) return;
    const bool checked = widgetItem->checkState(0) == Qt::Checked;
    const std::string text = widgetItem->text(0).toStdString();
    // After a handler has run, neither widgetItem nor item may be used, as the handler can cause a
    // rebuild; the refresh below therefore looks both up again by id.
    if (checked != item->checked) {
        if (handlers_.checkClicked) handlers_.checkClicked(id);
    } else if (text != item->text) {
        if (handlers_.renamed) handlers_.renamed(id, text);
    }
    // The model decides: a folder's box is set again, a room's label takes
    // its normal form.
    ItemChanged(id);
    if (handlers_.clicked) handlers_.clicked();
}

void CProjectTree::mousePressEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    // A right click makes the item under the mouse current before the menu opens.
    if (event->button() == Qt::RightButton) {
        if (QTreeWidgetItem* item = itemAt(position)) setCurrentItem(item);
    }
    // A left press may begin a drag once the mouse moves far enough.
    pressed_ = event->button() == Qt::LeftButton ? IdOf(itemAt(position)) : kNoItem;
    // The press is recorded before the base class acts on it, since that may move the caret and
    // run handlers.
    pressPosition_ = position;
    QTreeWidget::mousePressEvent(event);
}

void CProjectTree::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    // Starts a drag once the horizontal and vertical movement add up to the start distance: with a
    // distance of 10, a move of 6 and 4 starts it, one of 5 and 4 does not. The exchange clears
    // pressed_, so a refused drag is not tried again at every further move.
    if (!Dragging() && pressed_ != kNoItem &&
        (position - pressPosition_).manhattanLength() >= QApplication::startDragDistance())
        BeginDrag(std::exchange(pressed_, kNoItem), position);
    // While dragging, the view's own drag selection would move the caret
    // along with the mouse.
    if (Dragging()) {
        TrackDrag(position);
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void CProjectTree::mouseReleaseEvent(QMouseEvent* event) {
    pressed_ = kNoItem;
    if (Dragging()) {
        // EndDrag clears both ids, so they are copied first. The drag is over before the handler
        // runs, so a rebuild caused by the drop meets no drag in progress.
        const TreeItemId dragged = dragged_;
        const TreeItemId target = dropTarget_;
        EndDrag();
        // Asked again: a calculation may have started since the drag began.
        if (target != kNoItem && CanDrag(dragged) && handlers_.dropped) handlers_.dropped(dragged, target);
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
    if (handlers_.clicked) handlers_.clicked();
}

void CProjectTree::keyPressEvent(QKeyEvent* event) {
    if (Dragging() && event->key() == Qt::Key_Escape) {
        EndDrag();
        return;
    }
    // While a label is being edited, Enter belongs to the editor and must not open the properties.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && state() != QAbstractItemView::EditingState) {
        if (handlers_.properties) handlers_.properties();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CProjectTree::changeEvent(QEvent* event) {
    // A disabled tree (the editing lock) gets no button release: a drag in
    // progress ends without a drop.
    if (event->type() == QEvent::EnabledChange && !isEnabled() && Dragging()) EndDrag();
    QTreeWidget::changeEvent(event);
}

void CProjectTree::BeginDrag(TreeItemId item, const QPoint& position) {
    // A refusal leaves dragged_ at kNoItem, so Dragging() stays false and mouse moves go on to the
    // base class.
    if (model_ == nullptr || !CanDrag(item)) return;
    dragged_ = item;
    dropTarget_ = kNoItem;
    TrackDrag(position);
}

// Highlights the item under the mouse even where a drop is not allowed; only dropTarget_ and the
// cursor show whether it is. Over empty space the target is kNoItem and the cursor forbids. The
// model is not null here: BeginDrag has checked it, and Attach ends a drag before changing it.
void CProjectTree::TrackDrag(const QPoint& position) {
    const TreeItemId under = IdOf(itemAt(position));
    model_->SetDropHighlight(under);
    // Rooms are dropped on rooms, objects on objects of the same folder.
    dropTarget_ = model_->CanDropOn(dragged_, under) ? under : kNoItem;
    viewport()->setCursor(dropTarget_ != kNoItem ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

// Ends a drag without moving anything, which is why Escape, disabling the tree and a change of
// model can all use it. The highlight is cleared through the model, while model_ still points to
// the one that was dragged in.
void CProjectTree::EndDrag() {
    viewport()->unsetCursor();
    if (model_) model_->SetDropHighlight(kNoItem);
    dragged_ = dropTarget_ = kNoItem;
    // The view may have begun its own drag selection before the drag took over.
    setState(QAbstractItemView::NoState);
}
