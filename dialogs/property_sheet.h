#pragma once
// A property sheet: a dialog with a tab per page and the buttons "OK",
// "Storno" and a hidden "Použít". Pages are added and removed at run time;
// each is built when first shown. Leaving a page and OK run the page's
// OnKillActive; "Storno", Esc and the close box do not.
//
// Shortcuts map keys to command ids: the sheet's own OnSheetCommand sees
// them first, the rest goes to the active page's OnCommand. Esc runs
// OnEscapeKey and the close box OnClose, so that a sheet may treat them
// apart from "Storno". The sheet runs modal (exec) or modeless (show).
#include <QDialog>
#include <QKeySequence>
#include <vector>

#include "dialogs/property_page.h"

class QDialogButtonBox;
class QPushButton;
class QTabWidget;

class PropertySheet : public QDialog {
    Q_OBJECT
public:
    explicit PropertySheet(const QString& caption, QWidget* parent = nullptr);

    // ---- Pages.
    void AddPage(PropertyPage* page);
    // Removes (and deletes) the page at index; the sheet activates another.
    void RemovePage(int index);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    PropertyPage* Page(int index) const;
    int ActiveIndex() const;
    PropertyPage* ActivePage() const;
    // Leaves the active page (its OnKillActive may refuse) and activates
    // index; false when refused or there is no such page.
    bool SetActivePage(int index);
    QTabWidget* Tabs() const { return tabs_; }

    // ---- Buttons.
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* ApplyButton() const { return apply_; }

    // ---- Commands.
    void AddShortcut(const QKeySequence& keys, int commandId);
    // The routing of a shortcut's command: the sheet, then the active page.
    bool RunCommand(int commandId);
    // The sheet's buttons and keys, callable from pages and tools.
    void Ok() { OnOK(); }
    void Cancel() { OnCancel(); }

    // ---- Position, kept in the document's members (lx.../ly...): a stored
    // position applies only when both values are above 0.
    void RestorePosition(int x, int y);
    void StorePosition(int& x, int& y) const;

    // Activates the first page when the sheet is first shown without one.
    void showEvent(QShowEvent* event) override;

protected:
    virtual bool OnSheetCommand(int commandId) { return false; }
    // OK: the active page's OnKillActive, then done(Accepted).
    virtual void OnOK();
    // "Storno": done(Rejected).
    virtual void OnCancel();
    // Esc and the close box: as "Storno" unless a sheet says otherwise.
    virtual void OnEscapeKey() { OnCancel(); }
    virtual void OnClose() { OnEscapeKey(); }

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Every way out of the dialog ends here: Esc from the platform, too.
    void reject() override { OnEscapeKey(); }

private:
    void OnTabChanged(int index);

    QTabWidget* tabs_;
    QDialogButtonBox* buttons_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* apply_;
    std::vector<PropertyPage*> pages_;
    int shownIndex_ = -1;
    bool switching_ = false;
    bool closing_ = false;
};
