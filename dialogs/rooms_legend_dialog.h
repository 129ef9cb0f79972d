#pragma once
// "Legenda místností": every room with its task areas' results in a table
// whose names can be corrected in place (the document takes them at once),
// copied to the clipboard as tab-separated text, or drawn into a CAD
// program at a picked corner (the button shows only while a CAD program
// answers). The window's place and size are kept in the document.
#include <QDialog>
#include <vector>

#include "dialogs/core/rooms_legend.h"

class GridCtrl;
class QPushButton;

class CRoomsLegendDialog : public QDialog {
    Q_OBJECT
public:
    explicit CRoomsLegendDialog(orvia::document::COrviaDoc& doc, QWidget* parent = nullptr);
    GridCtrl* Grid() const { return grid_; }
    QPushButton* CadButton() const { return cad_; }
    // The rows with the grid's current texts.
    std::vector<orvia::dialogs::LegendRow> Rows() const;
    void OnCopy();
    void OnDrawInCad();
    void done(int result) override;

private:
    void OnEndEdit(int row, int column);
    orvia::document::COrviaDoc& doc_;
    std::vector<orvia::dialogs::LegendRow> rows_;
    GridCtrl* grid_;
    QPushButton* cad_;
};
