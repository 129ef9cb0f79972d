#pragma once
// The small dialogs of the generators: the L corner (length, width and
// whether grid points inside it are switched off), the wall row (a
// polyline of points with a wall thickness and height) and the grid the
// layout alternatives are shown in. Values are in the document's unit; the
// callers convert to metres.
#include <QDialog>
#include <string>
#include <vector>

#include "dialogs/core/wall_row.h"
#include "model/geometry.h"
#include "platform/host.h"
#include "platform/status.h"

namespace orvia::document {
class COrviaDoc;
}

class GridCtrl;
class QCheckBox;
class QLineEdit;
class QPushButton;

// Reads the numeric edits on OK: a text that is not a number (a decimal
// comma is taken) is refused with "Zadejte číslo." and the edit focused; a
// number the quantity cannot be is refused with the field named
// (CheckValues), and the dialog stays open.
class NumericDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    void accept() override;
    // Where the refusal goes; a message box of its own without one.
    void SetMessages(orvia::MessageHost* messages) { messages_ = messages; }

protected:
    QLineEdit* AddNumberEdit(const char* objectName);
    double Value(const QLineEdit* edit) const;
    void SetValue(QLineEdit* edit, double value);
    // Reads every numeric edit; false (after the message) when one is no number.
    bool ReadNumbers();
    // What OK takes beyond numbers; the rules of the dialog.
    virtual orvia::Status CheckValues() const { return orvia::Status::Ok(); }

private:
    void Say(const std::string& text);

    std::vector<QLineEdit*> numbers_;
    orvia::MessageHost* messages_ = nullptr;
};

class CLCornerDialog : public NumericDialog {
    Q_OBJECT
public:
    explicit CLCornerDialog(QWidget* parent = nullptr);
    void SetValues(double length, double width, bool switchOffInside);
    double Length() const;
    double Width() const;
    bool SwitchOffInside() const;

protected:
    orvia::Status CheckValues() const override;

private:
    QLineEdit* length_;
    QLineEdit* width_;
    QCheckBox* switchOff_;
};

class CWallObstacleRowDialog : public NumericDialog {
    Q_OBJECT
public:
    explicit CWallObstacleRowDialog(QWidget* parent = nullptr);
    // What the caller presets: thickness and height in the document's
    // unit, the start point (the room's origin), the origin subtracted from
    // picked vertices, and whether they keep drawing coordinates.
    void SetValues(double thickness, double height, const orvia::model::CVector& start, bool millimetres);
    void SetOriginOffset(const orvia::model::CVector& offset, bool keepAbsolute);
    // The project whose drawing file a polyline pick names; none: not named.
    void SetDocument(orvia::document::COrviaDoc* doc) { doc_ = doc; }
    double Thickness() const;
    double Height() const;
    // The point rows' X, Y, Z texts, in order.
    std::vector<orvia::dialogs::PointTexts> Points() const;
    GridCtrl* Grid() const { return grid_; }

    // "Přidat": a row numbered after the last with the edits' X, Y, Z.
    void OnAdd();
    // "Odstranit": every point row goes.
    void OnRemoveAll();
    // The CAD button: the rows of a picked polyline.
    void OnPolylineFromCad();

protected:
    orvia::Status CheckValues() const override;

private:
    QLineEdit* thickness_;
    QLineEdit* height_;
    QLineEdit* xyz_[3];
    GridCtrl* grid_;
    QPushButton* cad_;
    orvia::model::CVector originOffset_;
    bool keepAbsolute_ = false;
    orvia::document::COrviaDoc* doc_ = nullptr;
    bool millimetres_ = true;
};

// A modal grid the caller fills; a double click on a cell ends it with OK,
// closing the window cancels it.
class CGridPickDialog : public QDialog {
    Q_OBJECT
public:
    explicit CGridPickDialog(QWidget* parent = nullptr);
    GridCtrl* Grid() const { return grid_; }
    // Header texts and rows, then the columns fitted to their contents.
    void Fill(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows);
    // The data row double-clicked (1 = first), -1 when none.
    int PickedRow() const { return picked_; }

private:
    GridCtrl* grid_;
    int picked_ = -1;
};
