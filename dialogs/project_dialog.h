#pragma once
// The project dialog: the project header (building, project, firm,
// designer, date, type), the project's drawing and the CAD options. It
// holds plain values; the callers copy them in before Exec and out after
// OK. "Otevřít" asks the CAD programs in the preferred order to open the
// drawing; without one it says so.
#include <QDialog>

#include "document/document_host.h"
#include "platform/host.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

class CProjectDialog : public QDialog {
    Q_OBJECT
public:
    CProjectDialog(orvia::MessageHost& messages, QWidget* parent = nullptr);

    // Fills the controls; Values() reads them back.
    void SetValues(const orvia::document::ProjectDialogData& values);
    orvia::document::ProjectDialogData Values() const;

    void OnBrowseDwg();
    void OnOpenDwg();
    void OnToday();

private:
    orvia::MessageHost& messages_;
    QLineEdit* building_;
    QLineEdit* project_;
    QLineEdit* firm_;
    QLineEdit* designer_;
    QLineEdit* date_;
    QLineEdit* dwg_;
    QButtonGroup* type_;
    QCheckBox* preferAcad_;
    QCheckBox* acadLt2007_;
    QCheckBox* export0_;
    QLineEdit* icadKey_;
};
