#pragma once
// The small modal dialogs: the folder dialog, the one-line text input and
// the value table of a task area.
#include <QDialog>
#include <functional>
#include <string>

#include "model/work_system.h"
#include "platform/host.h"

class GridCtrl;
class QLineEdit;

// The three working folders: data, pictures, calculations. Plain values;
// the caller copies them in and out.
class CFolderSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit CFolderSettingsDialog(QWidget* parent = nullptr);
    void SetFolders(const std::string& data, const std::string& pictures, const std::string& documents);
    std::string Data() const;
    std::string Pictures() const;
    std::string Documents() const;

private:
    void OnBrowseFolder(QLineEdit* edit, const QString& title);
    QLineEdit* data_;
    QLineEdit* pictures_;
    QLineEdit* documents_;
};

// One line of text under the caller's title ("Dialog" when it gives none).
// OK only; Escape and the close box cancel.
class CTextInputDialog : public QDialog {
    Q_OBJECT
public:
    explicit CTextInputDialog(QWidget* parent = nullptr);
    void SetTitle(const std::string& title);
    void SetText(const std::string& text);
    std::string Text() const;
    // OK (and Enter) ends the dialog only when this accepts the text; it
    // says why it refuses. None: every text is taken.
    std::function<bool(const std::string& text)> onOk;
    void accept() override;

private:
    QLineEdit* edit_;
};

// The entered values of a task area as a table laid out like the grid in
// plan. Closing the window after an edit asks "Uchovat provedené změny ?";
// Yes writes the values into the area and ends with Accepted. The OK
// command (Enter) writes back through the same question; Escape cancels.
class CValueTableDialog : public QDialog {
    Q_OBJECT
public:
    CValueTableDialog(orvia::model::CWorkSystem& area, orvia::MessageHost& messages, QWidget* parent = nullptr);
    GridCtrl* Table() const { return table_; }
    bool Modified() const { return modified_; }

    void accept() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Asks and writes back; true when the values were written.
    bool ConfirmAndWrite();
    orvia::model::CWorkSystem& area_;
    orvia::MessageHost& messages_;
    GridCtrl* table_;
    bool modified_ = false;
};
