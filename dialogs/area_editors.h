#pragma once
// The modeless editors of a task area ("Místo zrakového úkolu") and of an
// obstacle system ("Soustava překážek" / "Rastr"). Each edits a working
// copy that the room view draws while it is open, writes it back on OK
// (dialogs/core/area_editors.h) and tells its host when it closes, however
// it closes, so that the main panes are enabled again (command 155).
#include <QDialog>
#include <array>
#include <functional>

#include "dialogs/core/area_editors.h"
#include "dialogs/core/task_area.h"
#include "platform/host.h"
#include "view/qt/view_editors.h"

class ColourButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// What the editors need of the program around them.
class AreaEditorHost {
public:
    virtual ~AreaEditorHost() = default;
    virtual orvia::document::COrviaDoc& Doc() = 0;
    virtual orvia::MessageHost& Messages() = 0;
    // The room shown, then Redraw(resetCamera, updateModelview).
    virtual void RedrawView(int resetCamera, int updateModelview) = 0;
    // The editor's window is going: accepted with the object's new name.
    virtual void EditorClosed(bool accepted, const std::string& name) = 0;
};

class CWorkSystemDialog : public QDialog, public orvia::view::TaskAreaEditor {
    Q_OBJECT
public:
    CWorkSystemDialog(AreaEditorHost& host, int roomIndex, int areaIndex, QWidget* parent = nullptr);

    // TaskAreaEditor.
    orvia::model::CWorkSystem& WorkingArea() override { return copy_; }
    int AreaIndex() const override { return areaIndex_; }
    void ShowOrigin(const orvia::view::CoordinateTexts& texts) override;

    QLineEdit* Field(const char* id) const;
    void OnByCount();
    void OnBySpacing();
    void OnCentre();
    void OnStepOrigin(double dx, double dy);
    void OnPlane(int index);
    void OnQuantityChange();
    void OnEditValues();
    void OnRedraw();

    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    orvia::model::CRoom& Room();
    orvia::dialogs::RoomExtent Extent();
    bool Millimetres() const;
    void WriteFields();
    void ReadFields();
    void EnablePlaneFields();
    void OnLengthChange(QLineEdit* edit, double* component);
    void OnCountChange(int which);
    void Finish(bool accepted);

    AreaEditorHost& host_;
    int roomIndex_;
    int areaIndex_;
    orvia::model::CWorkSystem copy_;
    bool initialised_ = false;
    bool daylightLost_ = false;
    bool closed_ = false;
    QLineEdit* name_;
    QComboBox* quantity_;
    QComboBox* mode_;
    QButtonGroup* plane_;
    // origin, spacing 1, spacing 2, camera: x, y, z each
    std::array<QLineEdit*, 12> lengths_{};
    QLineEdit* count1_;
    QLineEdit* count2_;
    QLineEdit* tilt_;
    QLineEdit* from_;
    QLineEdit* viewCount_;
    QLineEdit* step_;
    QComboBox* reflectance_;
    QCheckBox* reflected_;
    QCheckBox* hideOff_;
    QCheckBox* margin_;
    QPushButton* byCount_;
    QPushButton* bySpacing_;
    QPushButton* editValues_;
};

class CXSystemDialog : public QDialog, public orvia::view::ObstacleEditor {
    Q_OBJECT
public:
    CXSystemDialog(AreaEditorHost& host, int roomIndex, int systemIndex, QWidget* parent = nullptr);

    // ObstacleEditor.
    orvia::model::CXSystem& WorkingSystem() override { return copy_; }
    void ShowOrigin(const orvia::view::CoordinateTexts& texts) override;

    QLineEdit* Field(const char* id) const;
    bool Changed() const { return changed_; }
    void OnStepOrigin(double dx, double dy);
    void OnCountsBySpacing();
    void OnColour(const QColor& colour);
    void UpdateEnabling();

    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    orvia::model::CRoom& Room();
    bool Millimetres() const;
    void WriteFields();
    void ReadFields();
    void MarkChanged();
    void Redraw();
    void Finish(bool accepted);

    AreaEditorHost& host_;
    int roomIndex_;
    int systemIndex_;
    orvia::model::CXSystem copy_;
    bool initialised_ = false;
    bool changed_ = false;
    bool closed_ = false;
    QLineEdit* name_;
    std::array<QLineEdit*, orvia::dialogs::kObstacleComponents> lengths_{};
    QLineEdit* count1_;
    QLineEdit* count2_;
    QComboBox* reflectance_;
    QComboBox* transmittance_;
    QCheckBox* generalSpacing_;
    QCheckBox* rectangular_;
    ColourButton* colour_;
    QPushButton* bySpacing_;
};
