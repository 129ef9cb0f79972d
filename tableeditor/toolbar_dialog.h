#pragma once
// The customisation of the toolbars: which bars are shown, the user's own
// bars made, renamed and deleted, and the buttons of each bar taken from
// the commands of the menus. It edits a copy of the kit; OK hands it back.
#include <QDialog>
#include <QIcon>
#include <functional>

#include "tableeditor/core/toolbar_kit.h"

class QComboBox;
class QListWidget;
class QPushButton;

class CustomizeDlg : public QDialog {
    Q_OBJECT
public:
    using Picture = std::function<QIcon(int command)>;
    CustomizeDlg(QWidget* parent, tabulo::ToolbarKit kit, const tabulo::LanguagePack& pack, Picture picture);
    const tabulo::ToolbarKit& Kit() const { return kit_; }

private:
    int BarId() const;
    void FillBars(int selectId);
    void FillCommands();
    void FillButtons(int selectRow);
    void Enable();
    void NewBar();
    void RenameBar();
    void DeleteBar();
    void AddButton(int command);
    void RemoveButton();
    void MoveButton(int step);
    void DefaultButtons();
    // A refusal of the kit, said with its text; false when there was one.
    bool Accepted(const orvia::Status& status);

    tabulo::ToolbarKit kit_;
    const tabulo::LanguagePack& pack_;
    std::vector<tabulo::CommandGroup> groups_;
    Picture picture_;
    QListWidget* bars_;
    QComboBox* group_;
    QListWidget* commands_;
    QListWidget* buttons_;
    QPushButton* rename_;
    QPushButton* delete_;
    QPushButton* defaults_;
    QPushButton* add_;
    QPushButton* separator_;
    QPushButton* remove_;
    QPushButton* up_;
    QPushButton* down_;
};
