#pragma once
// Page "Výběr svítidla a světelného zdroje": the luminaire and its light
// source chosen from the manufacturers' catalogues, an own luminous flux,
// a search over the luminaire workbooks, a luminaire type already used in
// the project, and a preview of the intensity curve or the picture.
// Leaving the page writes the choice into the working system.
#include <optional>
#include <string>
#include <vector>

#include "dialogs/core/catalogue_trees.h"
#include "dialogs/lamp_choice_owner.h"
#include "dialogs/property_page.h"
#include "luminaires/luminaire.h"

class GridCtrl;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class LuminairePreview;

class LampSelectPage : public PropertyPage {
    Q_OBJECT
public:
    explicit LampSelectPage(orvia::dialogs::LampChoiceOwner& owner);

    bool OnSetActive() override;
    bool OnKillActive() override;

    // Fills both trees; a catalogue file that could not be read is named
    // in a warning (once when both trees miss the same file).
    void SetCatalogues(const orvia::dialogs::CatalogueTree& luminaires, const orvia::dialogs::CatalogueTree& lamps);
    // The flux edit and "Tok zadat" as the working system has them.
    void ShowWorkingFlux();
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
    // "Použitá": a luminaire type of the project's list with its flux.
    void OnUsed();
    // "Zvětšit seznam": the luminaire grid over the whole page, until a
    // double click on one of its rows.
    void OnEnlargeList();
    void OnDblClickLuminaireGrid(int row);
    // The preview between the intensity curve and the picture (the button
    // and a double click on the preview); "Zvětšit obrázek" in picture mode.
    void OnSwitchPreview();
    void OnZoomPicture();
    // The working system's choice shown: "Použitá" enabled while the
    // document has luminaires cached, the flux edit by "Tok zadat", the
    // system's luminaire selected.
    void ShowSystemSelection(bool restore);

    QTreeWidget* LuminaireTree() const { return luminaireTree_; }
    QTreeWidget* LampTree() const { return lampTree_; }
    GridCtrl* LuminaireGrid() const { return luminaireGrid_; }
    GridCtrl* LampGrid() const { return lampGrid_; }
    QLineEdit* SearchEdit() const { return search_; }
    QLineEdit* FluxEdit() const { return flux_; }
    QCheckBox* EnterFluxBox() const { return enterFlux_; }
    long LuminaireWorkbook() const { return luminaireWorkbook_; }
    long LampWorkbook() const { return lampWorkbook_; }
    QPushButton* UsedButton() const { return used_; }
    QPushButton* EnlargeButton() const { return enlarge_; }
    QPushButton* ZoomButton() const { return zoom_; }
    QPushButton* SwitchButton() const { return switch_; }
    QCheckBox* FilterSourcesBox() const { return filterSources_; }
    LuminairePreview* Preview() const { return preview_; }
    bool ListEnlarged() const { return listEnlarged_; }
    // The picture last drawn in the preview.
    const std::string& PicturePath() const { return picturePath_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnLuminaireTreeChanged(QTreeWidgetItem* item);
    void OnLampTreeChanged(QTreeWidgetItem* item);
    void ShowFound(long workbook, long record, long lw, long lr);
    // The preview of a loaded luminaire (or none) in the document's mode.
    void ShowPreview(const orvia::luminaires::CLuminaire* luminaire);
    void Warn(const std::string& text);
    std::string WorkbookPath(long workbook) const;
    QTreeWidgetItem* Manufacturer(QTreeWidget* tree, long workbook) const;

    orvia::dialogs::LampChoiceOwner& owner_;
    QTreeWidget* luminaireTree_;
    QTreeWidget* lampTree_;
    GridCtrl* luminaireGrid_;
    GridCtrl* lampGrid_;
    QLineEdit* search_;
    QLineEdit* flux_;
    QCheckBox* enterFlux_;
    QCheckBox* filterSources_;
    QPushButton* used_;
    QPushButton* enlarge_;
    QPushButton* zoom_;
    QPushButton* switch_;
    LuminairePreview* preview_;
    std::optional<orvia::luminaires::CLuminaire> shown_;
    std::string picturePath_;
    bool listEnlarged_ = false;
    std::vector<QWidget*> hiddenForList_;
    long luminaireWorkbook_ = 0;
    long lampWorkbook_ = 0;
    bool fluxResetAllowed_ = true;
    bool filling_ = false;
};
