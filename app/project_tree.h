#pragma once
// The project tree of the workspace pane: a Qt mirror of the headless
// ProjectTreeModel. The model holds the items, their data and the caret;
// this widget only shows them and turns the user's clicks, check boxes,
// label edits, double clicks and drags into calls the document side
// handles.
#include <QTreeWidget>
#include <functional>
#include <string>
#include <unordered_map>

#include "app/core/project_tree_model.h"

class CProjectTree : public QTreeWidget, public orvia::shell::ProjectTreeObserver {
    Q_OBJECT
public:
    using TreeItemId = orvia::shell::TreeItemId;

    // What the user did, for the document side to carry out.
    struct Handlers {
        std::function<void(TreeItemId)> checkClicked;   // a check box was clicked
        std::function<void(TreeItemId, const std::string&)> renamed;
        std::function<void()> selectionChanged;         // after every caret change
        std::function<void()> properties;               // double click, or Enter
        std::function<void()> clicked;                  // any click handled by the tree
        // Whether the item may be dragged now: the model's rule, and never
        // while the editing lock holds. Empty: nothing is dragged.
        std::function<bool(TreeItemId)> canDrag;
        // A drag ended on a valid target: move `dragged` directly after it.
        std::function<void(TreeItemId dragged, TreeItemId target)> dropped;
    };

    explicit CProjectTree(QWidget* parent = nullptr);
    ~CProjectTree() override;

    // Mirrors the model from now on (nullptr detaches).
    void Attach(orvia::shell::ProjectTreeModel* model, Handlers handlers);
    orvia::shell::ProjectTreeModel* Model() const { return model_; }

    QTreeWidgetItem* WidgetItem(TreeItemId id) const;
    TreeItemId IdOf(const QTreeWidgetItem* item) const;
    // The image index an item shows (for tests).
    static int ImageOf(const QTreeWidgetItem* item);
    // The width that shows the default names of a room's items whole
    // ("Místo zrakového úkolu 10" under its room and folder), for the
    // pane's first layout.
    int DefaultWidth() const;

    // ---- ProjectTreeObserver.
    void TreeReset() override;
    void ItemInserted(TreeItemId parent, int row, TreeItemId item) override;
    void ItemRemoved(TreeItemId parent, int row, TreeItemId item) override;
    void ItemMoved(TreeItemId parent, int fromRow, int toRow, TreeItemId item) override;
    void ItemChanged(TreeItemId item) override;
    void CaretChanged(TreeItemId caret) override;
    void DropHighlightChanged(TreeItemId item) override;

    // Whether a drag is in progress (for tests).
    bool Dragging() const { return dragged_ != orvia::shell::kNoItem; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Rebuilds every widget item from the model; the trees are small, and
    // one way of building keeps the mirror exact after any change.
    void Resync();
    QTreeWidgetItem* Build(TreeItemId id);
    void Apply(QTreeWidgetItem* widgetItem, const orvia::shell::TreeItem& item);
    void OnItemChanged(QTreeWidgetItem* item, int column);
    void OnCurrentItemChanged(QTreeWidgetItem* current);
    bool CanDrag(TreeItemId item) const { return handlers_.canDrag && handlers_.canDrag(item); }
    // Drag and drop: the pressed item becomes the dragged one once the
    // mouse has moved far enough, when the model lets it be dragged.
    void BeginDrag(TreeItemId item, const QPoint& position);
    void TrackDrag(const QPoint& position);
    void EndDrag();

    orvia::shell::ProjectTreeModel* model_ = nullptr;
    Handlers handlers_;
    std::unordered_map<TreeItemId, QTreeWidgetItem*> items_;
    bool syncing_ = false;
    // Drag state: the item pressed with the left button and where, the
    // dragged item and the drop target (kNoItem: none).
    TreeItemId pressed_ = orvia::shell::kNoItem;
    QPoint pressPosition_;
    TreeItemId dragged_ = orvia::shell::kNoItem;
    TreeItemId dropTarget_ = orvia::shell::kNoItem;
    TreeItemId highlighted_ = orvia::shell::kNoItem;
};
