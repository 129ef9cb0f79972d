#pragma once
// One page of a PropertySheet. A page builds its controls on its first
// activation (OnInitDialog), fills them from the model on every
// activation (OnSetActive) and writes them back when it is left or the
// sheet's OK runs (OnKillActive; not on "Storno").
//
// Edits bound with TrackEdit run their change handler for every text
// change, typed or written by the program, but only while the page's
// tracking switch is on: a page switches it off while it writes into its
// own edits.
#include <QWidget>
#include <functional>
#include <string>

#include "dialogs/core/edit_tracking.h"

class QLineEdit;
class PropertySheet;

class PropertyPage : public QWidget {
    Q_OBJECT
public:
    explicit PropertyPage(const QString& caption, QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    PropertySheet* Sheet() const { return sheet_; }
    bool Built() const { return built_; }
    // Runs OnInitDialog once.
    void EnsureBuilt();

    // ---- Edits and the tracking switch.
    orvia::dialogs::EditTracking& Tracking() { return tracking_; }
    bool TrackingOn() const { return tracking_.On(); }
    void SetTracking(bool on) { tracking_.Set(on); }
    void TrackEdit(QLineEdit* edit, std::function<void()> handler);
    // UTF-8 text of an edit, and writing it (which runs its handler while
    // tracking is on).
    static std::string Text(const QLineEdit* edit);
    static void SetText(QLineEdit* edit, const std::string& text);

    // ---- What the sheet calls.
    virtual void OnInitDialog() {}
    virtual bool OnSetActive() { return true; }
    // false keeps the page active (a value that must be corrected first).
    virtual bool OnKillActive() { return true; }
    // A shortcut command that the sheet itself does not take; true when
    // the page took it.
    virtual bool OnCommand(int commandId) { return false; }

private:
    friend class PropertySheet;
    QString caption_;
    PropertySheet* sheet_ = nullptr;
    bool built_ = false;
    orvia::dialogs::EditTracking tracking_;
};
