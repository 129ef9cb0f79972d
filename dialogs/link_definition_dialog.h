#pragma once
// "Definice vazby": the kind of a derived luminaire system (mirror about X
// or Y, point symmetry, shift), its vector X, Y, Z and whether the link is
// kept. The caller fills the texts and the room's size and converts the
// texts afterwards; the dialog itself checks nothing.
#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QLineEdit;

class LinkDefinitionDialog : public QDialog {
    Q_OBJECT
public:
    explicit LinkDefinitionDialog(QWidget* parent = nullptr);

    // Set before exec, read after.
    void SetTexts(const QString& x, const QString& y, const QString& z);
    QString XText() const;
    QString YText() const;
    QString ZText() const;
    void SetKeepLink(bool keep);
    bool KeepLink() const;
    void SetKind(int kind);  // -1: none chosen
    int Kind() const;
    void SetRoom(double length, double width, double height, bool millimetres);

    // A click on the radio button of a kind.
    void OnKind(int kind);
    QLineEdit* Edit(int axis) const { return edits_[axis]; }
    // OK runs it first; false keeps the dialog open (it said why).
    std::function<bool()> onOk;

private:
    QLineEdit* edits_[3];
    QCheckBox* keep_;
    QButtonGroup* kinds_;
    double length_ = 0, width_ = 0, height_ = 0;
    bool millimetres_ = true;
};
