#pragma once
// The road design dialog: the cross-section of a new road, the luminaire
// spacing and height, the road-surface class, the computed quantity and
// the luminaire of the row, offered or chosen from the manufacturers'
// catalogues ("Katalog..."). It collects texts only; the road generator
// converts them.
#include <QDialog>
#include <optional>
#include <string>

#include "dialogs/core/road_design.h"
#include "dialogs/core/road_luminaire_choice.h"
#include "dialogs/lamp_sheet_host.h"
#include "platform/host.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;

struct RoadDesignValues {
    orvia::dialogs::RoadDesignTexts texts;
    std::string dividingStrip;
    std::string surroundings;
    int quantity = 0;  // 0 illuminance, 1 road luminance
    int staggered = 0;
    std::string surfaceText;
    int surfaceClass = 0;  // -1 when no class is chosen
    std::optional<orvia::shell::RoadLuminaire> luminaire;  // always set after OK
};

// What the dialog starts from.
struct RoadDialogSetup {
    std::string dataFolder;  // where the road tables are
    bool millimetres = true;  // the document's length unit
    int surfaceClass = orvia::dialogs::kDefaultSurfaceClass;  // preselected when its table exists
    std::vector<orvia::shell::RoadLuminaire> luminaires;      // offered; the first preselected
    // Where "Katalog..." reads the manufacturers' catalogues; without it
    // the button is disabled.
    orvia::dialogs::LampSheetHost* catalogues = nullptr;
};

class CRoadDesignDialog : public QDialog {
    Q_OBJECT
public:
    // The classes come from the road tables of the setup's data folder.
    CRoadDesignDialog(const RoadDialogSetup& setup, orvia::MessageHost& messages, QWidget* parent = nullptr);
    const RoadDesignValues& Values() const { return values_; }

    void accept() override;
    // "Katalog...": the catalogue window on the selected luminaire; its
    // choice comes first in the list, selected.
    void OnCatalogue();

    QComboBox* LaneWidth() const { return laneWidth_; }
    QComboBox* Surroundings() const { return surroundings_; }
    QComboBox* SurfaceClasses() const { return surface_; }
    QComboBox* Spacing() const { return spacing_; }
    QComboBox* MountingHeight() const { return height_; }
    QComboBox* LanesLeftToRight() const { return lanesLeft_; }
    QComboBox* Luminaires() const { return luminaire_; }
    QPushButton* CatalogueButton() const { return catalogue_; }

private:
    void ReadControls();
    // The list shows luminaires_, `selected` current.
    void ShowLuminaires(int selected);
    orvia::MessageHost& messages_;
    RoadDesignValues values_;
    QComboBox* lanesLeft_;
    QComboBox* lanesRight_;
    QComboBox* laneWidth_;
    QComboBox* dividing_;
    QComboBox* surroundings_;
    QComboBox* spacing_;
    QComboBox* height_;
    QComboBox* surface_;
    QComboBox* luminaire_;
    QPushButton* catalogue_;
    orvia::dialogs::LampSheetHost* catalogues_;
    std::vector<orvia::shell::RoadLuminaire> luminaires_;
    bool millimetres_;  // the unit the length fields are typed in
    QButtonGroup* quantity_;
    QCheckBox* staggered_;
};
