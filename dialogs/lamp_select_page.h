#pragma once
// Page "Výběr svítidla a světelného zdroje": the luminaire and its light
// source chosen from the manufacturers' catalogues, an own luminous flux,
// a search over the luminaire workbooks and a preview of the intensity
// curve. Leaving the page writes the choice into the working system.
#include "dialogs/core/catalogue_trees.h"
#include "dialogs/property_page.h"

class GridCtrl;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class IntensityPreview;
class LampSystemSheet;

class LampSelectPage : public PropertyPage {
    Q_OBJECT
public:
    explicit LampSelectPage(LampSystemSheet& sheet);

    bool OnSetActive() override;
    bool OnKillActive() override;

    void SetCatalogues(const orvia::dialogs::CatalogueTree& luminaires, const orvia::dialogs::CatalogueTree& lamps);
    // Fills the luminaire grid with subgroup `subgroup` of workbook `workbook`
    // and selects record `record` (with the light source lw, lr when > 0).
    void FillLuminaireGrid(long workbook, long subgroup, long record, long lw, long lr);
    void SelectLuminaire(int row, long lw, long lr);
    bool SelectLightSource(long workbook, long record);
    void RestoreSelection();
    void OnSearch();
    void OnFilter();
    void OnClickLuminaireGrid(int row);
    void OnClickSourceGrid(int row);
    void OnEnterFlux();

    QTreeWidget* LuminaireTree() const { return luminaireTree_; }
    QTreeWidget* LampTree() const { return lampTree_; }
    GridCtrl* LuminaireGrid() const { return luminaireGrid_; }
    GridCtrl* LampGrid() const { return lampGrid_; }
    QLineEdit* SearchEdit() const { return search_; }
    QLineEdit* FluxEdit() const { return flux_; }
    QCheckBox* EnterFluxBox() const { return enterFlux_; }
    long LuminaireWorkbook() const { return luminaireWorkbook_; }
    long LampWorkbook() const { return lampWorkbook_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnLuminaireTreeChanged(QTreeWidgetItem* item);
    void OnLampTreeChanged(QTreeWidgetItem* item);
    void ShowFound(long workbook, long record, long lw, long lr);
    void Warn(const std::string& text);
    std::string WorkbookPath(long workbook) const;
    QTreeWidgetItem* Manufacturer(QTreeWidget* tree, long workbook) const;

    LampSystemSheet& sheet_;
    QTreeWidget* luminaireTree_;
    QTreeWidget* lampTree_;
    GridCtrl* luminaireGrid_;
    GridCtrl* lampGrid_;
    QLineEdit* search_;
    QLineEdit* flux_;
    QCheckBox* enterFlux_;
    IntensityPreview* preview_;
    long luminaireWorkbook_ = 0;
    long lampWorkbook_ = 0;
    bool fluxResetAllowed_ = true;
    bool filling_ = false;
};
