/*
 * Runs a tabbed dialog in which one page at a time is active, and gives that page the chance to
 * refuse being left. The tab widget's current tab and shownIndex_ are separate: the first may move
 * ahead, while the second changes only when a page is really activated or the numbering shifts.
 * Tab clicks and SetActivePage meet in OnTabChanged, which leaves the old page, builds the new one
 * if needed and activates it. Every ending goes through done, and only OK asks the active page
 * first.
 */
#include "dialogs/property_sheet.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/core/dialog_string_ids.h"
#include "dialogs/core/edit_tracking.h"
#include "platform/string_table.h"

namespace {
QString Str(int id) { return QString::fromStdString(orvia::LoadString(id)); }
}  // namespace

PropertySheet::PropertySheet(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    layout->addWidget(tabs_);
    buttons_ = new QDialogButtonBox(this);
    ok_ = buttons_->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cancel_ = buttons_->addButton(Str(orvia::dialogs::kIdsStorno), QDialogButtonBox::RejectRole);
    apply_ = buttons_->addButton(Str(orvia::dialogs::kIdsApply), QDialogButtonBox::ApplyRole);
    apply_->setObjectName("ApplyButton");
    ok_->setObjectName("OkButton");
    cancel_->setObjectName("CancelButton");
    // No page ever marks itself modified: Apply has nothing to do.
    apply_->hide();
    ok_->setDefault(true);
    layout->addWidget(buttons_);
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(tabs_, &QTabWidget::currentChanged, this, &PropertySheet::OnTabChanged);
}

void PropertySheet::AddPage(PropertyPage* page) {
    page->sheet_ = this;
    pages_.push_back(page);
    // Buttons on the pages must not take Enter from the sheet's OK.
    for (QPushButton* button : page->findChildren<QPushButton*>()) button->setAutoDefault(false);
    // Adding the first tab makes it current and would signal a change. Blocked, the page stays
    // unbuilt and shownIndex_ stays -1 until the sheet is shown or SetActivePage is called.
    const bool blocked = tabs_->blockSignals(true);
    tabs_->addTab(page, page->Caption());
    tabs_->blockSignals(blocked);
}

void PropertySheet::RemovePage(int index) {
    if (index < 0 || index >= PageCount()) return;
    PropertyPage* page = pages_[static_cast<std::size_t>(index)];
    const bool wasActive = index == shownIndex_;
    pages_.erase(pages_.begin() + index);
    {
        const bool blocked = tabs_->blockSignals(true);
        tabs_->removeTab(index);
        tabs_->blockSignals(blocked);
    }
    // removeTab does not delete the page. Deletion waits for the event loop, so a page may ask for
    // its own removal from one of its handlers.
    page->deleteLater();
    if (wasActive) {
        // With -1 there is no active page, so the removed one gets no OnKillActive. Removing page
        // 3 of pages 0 to 3 then activates min(3, 2) = 2.
        shownIndex_ = -1;
        if (!pages_.empty()) SetActivePage(std::min(index, PageCount() - 1));
    } else if (shownIndex_ > index) {
        // Pages behind the gap move down by one: with page 3 active, removing page 1 makes it page
        // 2, without a new activation.
        --shownIndex_;
    }
}

PropertyPage* PropertySheet::Page(int index) const {
    return index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

int PropertySheet::ActiveIndex() const { return shownIndex_; }

PropertyPage* PropertySheet::ActivePage() const { return Page(shownIndex_); }

bool PropertySheet::SetActivePage(int index) {
    if (Page(index) == nullptr) return false;
    if (index == shownIndex_) return true;
    if (tabs_->currentIndex() == index)
        OnTabChanged(index);  // the tab is current already (after a removal), the page not yet
    else
        tabs_->setCurrentIndex(index);
    // A refusal leaves shownIndex_ on the old page, which is how the caller learns of it.
    return shownIndex_ == index;
}

void PropertySheet::OnTabChanged(int index) {
    if (switching_) return;
    PropertyPage* old = ActivePage();
    if (old != nullptr && !old->OnKillActive()) {
        // The tab widget has already moved, so it is set back. That signals another change, and
        // the flag keeps it from asking the refusing page a second time.
        switching_ = true;
        tabs_->setCurrentIndex(shownIndex_);
        switching_ = false;
        return;
    }
    // The index is set before the page is built, so ActivePage() already names the new page inside
    // its OnInitDialog and OnSetActive.
    shownIndex_ = index;
    if (PropertyPage* page = ActivePage()) {
        page->EnsureBuilt();
        page->OnSetActive();
    }
}

void PropertySheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A later show finds a page active and does not activate it again.
    if (shownIndex_ < 0 && !pages_.empty()) {
        const int index = std::max(0, tabs_->currentIndex());
        shownIndex_ = index;
        pages_[static_cast<std::size_t>(index)]->EnsureBuilt();
        pages_[static_cast<std::size_t>(index)]->OnSetActive();
    }
}

void PropertySheet::AddShortcut(const QKeySequence& keys, int commandId) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, commandId] { RunCommand(commandId); });
}

bool PropertySheet::RunCommand(int commandId) {
    if (OnSheetCommand(commandId)) return true;
    PropertyPage* page = ActivePage();
    return page != nullptr && page->OnCommand(commandId);
}

void PropertySheet::OnOK() {
    // Only the active page is asked; pages visited earlier had their OnKillActive when they were
    // left.
    if (PropertyPage* page = ActivePage(); page != nullptr && !page->OnKillActive()) return;
    done(QDialog::Accepted);
}

// This must call done and not reject: reject leads to OnEscapeKey, which by default comes back
// here and would recurse without end.
void PropertySheet::OnCancel() { done(QDialog::Rejected); }

void PropertySheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        OnEscapeKey();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PropertySheet::closeEvent(QCloseEvent* event) {
    // The close box: the sheet decides; done() closes the window itself.
    if (closing_ || !isVisible()) {
        QDialog::closeEvent(event);
        return;
    }
    // Ignoring the event keeps the window open unless OnClose ends the dialog. While closing_ is
    // set, a further close event goes to QDialog and does not start OnClose again.
    event->ignore();
    closing_ = true;
    OnClose();
    closing_ = false;
}

void PropertySheet::RestorePosition(int x, int y) {
    if (orvia::dialogs::StoredPositionValid(x, y)) move(x, y);
}

void PropertySheet::StorePosition(int& x, int& y) const {
    // pos() includes the window frame, as move() in RestorePosition does, so a sheet does not
    // drift by the frame's size each time.
    x = pos().x();
    y = pos().y();
}
