#pragma once
// The room sheet "Vlastnosti místnosti": dimensions, reflectances and
// maintenance pages over the texts of dialogs/core/room_sheet.h. OK checks
// every page before anything is written; a refused OK says why and keeps
// the sheet open with what was typed. "Norma" opens the standards table
// (whose choice reaches the room at once), "Nepravidel" the outline of an
// irregular room (whose walls wait for OK).
#include <QDialog>
#include <functional>
#include <optional>

#include "dialogs/core/room_sheet.h"
#include "dialogs/property_page.h"
#include "dialogs/property_sheet.h"
#include "platform/host.h"

class GridCtrl;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class CDialogRoom;

// The find of the standards table: the text, the match-case box and
// "Najít další". Modeless, owned by the table dialog.
class CFindTextDialog : public QDialog {
    Q_OBJECT
public:
    explicit CFindTextDialog(QWidget* parent = nullptr);
    QLineEdit* TextEdit() const { return text_; }
    QCheckBox* MatchCase() const { return matchCase_; }
    std::function<void()> onFindNext;

private:
    QLineEdit* text_;
    QCheckBox* matchCase_;
};

// "Norma": the requirements table of the project type; Enter or a double
// click takes the first selected row, Ctrl+F finds a text.
class CStandardTableDialog : public QDialog {
    Q_OBJECT
public:
    CStandardTableDialog(orvia::document::COrviaDoc& doc, const std::string& dataFolder, int projectType,
                         orvia::MessageHost& messages, QWidget* parent = nullptr);
    GridCtrl* Grid() const { return grid_; }
    const orvia::dialogs::StandardChoice& Choice() const { return choice_; }
    // Fills the grid from the workbook; false (after the message) when it
    // could not be read: the grid stays empty.
    bool Load();
    void OnFind();
    void OnFindNext();
    CFindTextDialog* FindDialog() const { return find_; }
    void accept() override;

private:
    orvia::document::COrviaDoc& doc_;
    std::string folder_;
    int projectType_;
    orvia::MessageHost& messages_;
    GridCtrl* grid_;
    orvia::dialogs::StandardTable table_;
    orvia::dialogs::StandardChoice choice_{};
    CFindTextDialog* find_ = nullptr;
    int searchRow_ = 0;  // table row where the next search starts
};

// "Nepravidel": the points of the outline (X, Y, Z in the unit shown),
// the wall height and thickness.
class COutlineDialog : public QDialog {
    Q_OBJECT
public:
    COutlineDialog(double height, bool millimetres, QWidget* parent = nullptr);
    GridCtrl* Grid() const { return grid_; }
    QLineEdit* HeightEdit() const { return height_; }
    QLineEdit* ThicknessEdit() const { return thickness_; }
    std::vector<std::array<std::string, 3>> Rows() const;
    // OK runs it first; false keeps the dialog open (it said why).
    std::function<bool()> onOk;

private:
    GridCtrl* grid_;
    QLineEdit* height_;
    QLineEdit* thickness_;
};

class CRoomDimesions : public PropertyPage {
    Q_OBJECT
public:
    explicit CRoomDimesions(CDialogRoom& sheet);
    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    void OnStandard();
    void OnIrregular();
    void OnPickCorners();
    void OnPickDistance(QLineEdit* edit);

private:
    void Show();
    CDialogRoom& room_;
    QLineEdit* name_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* standard_ = nullptr;
    QLineEdit* length_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* height_ = nullptr;
    QLineEdit* origin_[3] = {};
};

class CRoomReflectances : public PropertyPage {
    Q_OBJECT
public:
    explicit CRoomReflectances(CDialogRoom& sheet);
    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    CDialogRoom& room_;
    QComboBox* combos_[6] = {};  // in the order of orvia::dialogs::Reflectance
};

class CRoomMaintenance : public PropertyPage {
    Q_OBJECT
public:
    explicit CRoomMaintenance(CDialogRoom& sheet);
    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    void UpdateControls();

private:
    CDialogRoom& room_;
    QButtonGroup* mode_ = nullptr;
    QButtonGroup* environment_ = nullptr;
    QButtonGroup* replacement_ = nullptr;
    QLineEdit* lampInterval_ = nullptr;
    QComboBox* cleaning_ = nullptr;
    QComboBox* renewal_ = nullptr;
    QLineEdit* reliability_ = nullptr;
    QLineEdit* factor_ = nullptr;
    QLineEdit* reduction_ = nullptr;
};

class CDialogRoom : public PropertySheet {
    Q_OBJECT
public:
    CDialogRoom(orvia::document::COrviaDoc& doc, int roomIndex, orvia::MessageHost& messages,
                std::string dataFolder, QWidget* parent = nullptr);
    orvia::document::COrviaDoc& Doc() { return doc_; }
    orvia::model::CRoom& Room();
    orvia::MessageHost& Messages() { return messages_; }
    const std::string& DataFolder() const { return dataFolder_; }
    bool Millimetres() const;
    orvia::dialogs::RoomSheetTexts& Texts() { return texts_; }
    // An outline waiting for OK (a later one replaces it).
    void SetOutline(orvia::dialogs::OutlineWalls outline) { outline_ = std::move(outline); }
    bool HasOutline() const { return outline_.has_value(); }
    // A choice of the standards table waiting for OK (a later one replaces it).
    void SetStandardChoice(orvia::dialogs::StandardChoice choice) { standard_ = std::move(choice); }

    void done(int result) override;

protected:
    // Checks and writes everything, or says why and stays open.
    void OnOK() override;

private:
    orvia::document::COrviaDoc& doc_;
    int roomIndex_;
    orvia::MessageHost& messages_;
    std::string dataFolder_;
    orvia::dialogs::RoomSheetTexts texts_;
    std::optional<orvia::dialogs::OutlineWalls> outline_;
    std::optional<orvia::dialogs::StandardChoice> standard_;
    double heightAtOpening_;
};
