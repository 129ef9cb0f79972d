#pragma once
// "Použitá svítidla": the project's luminaire types on a grid of seven
// columns. Designations typed into column 5 go into the project; "Vyčistit"
// removes the types no longer used, "Seřadit" sorts by designation, the copy
// button puts the table on the clipboard as text. The button that draws the
// legend into a CAD program shows only while the CAD link finds one.
#include <QDialog>

#include "cad/luminaire_legend.h"
#include "document/document.h"

class GridCtrl;
class QPushButton;

class LuminairesLegendDialog : public QDialog {
    Q_OBJECT
public:
    LuminairesLegendDialog(orvia::document::COrviaDoc& doc, QWidget* parent = nullptr);

    // After Accepted: the chosen type's index in the document's list and its
    // light-source text; -1 and empty otherwise.
    int SelectedIndex() const { return selectedIndex_; }
    const std::string& SelectedLampText() const { return selectedLampText_; }

    GridCtrl* Grid() const { return grid_; }
    QPushButton* DrawButton() const { return draw_; }

    void OnOK();
    void OnCopy();
    void OnClear();
    void OnSort();
    // Two points picked in the CAD program (a cancelled pick draws nothing),
    // then the legend of the used types hung from their top-left corner,
    // through the channel of the program the detection finds.
    void OnDrawInCad();

protected:
    void done(int result) override;

private:
    void FillGrid();
    std::vector<orvia::cad::LegendGridRow> GridRows() const;

    orvia::document::COrviaDoc& doc_;
    GridCtrl* grid_;
    QPushButton* draw_;
    int selectedIndex_ = -1;
    std::string selectedLampText_;
};
