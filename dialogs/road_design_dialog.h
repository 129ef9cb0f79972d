#pragma once
// The road design dialog: the cross-section of a new road, the luminaire
// spacing and height, the road-surface class and the computed quantity. It
// collects texts only; the road generator converts them.
#include <QDialog>
#include <string>

#include "dialogs/core/road_design.h"
#include "platform/host.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;

struct RoadDesignValues {
    orvia::dialogs::RoadDesignTexts texts;
    std::string dividingStrip;
    std::string surroundings;
    int quantity = 0;  // 0 illuminance, 1 road luminance
    int staggered = 0;
    std::string surfaceText;
    int surfaceClass = 0;  // -1 when no class is chosen
};

class CRoadDesignDialog : public QDialog {
    Q_OBJECT
public:
    // The classes come from the road tables of `dataFolder`.
    CRoadDesignDialog(const std::string& dataFolder, orvia::MessageHost& messages, QWidget* parent = nullptr);
    const RoadDesignValues& Values() const { return values_; }

    void accept() override;

    QComboBox* LaneWidth() const { return laneWidth_; }
    QComboBox* Surroundings() const { return surroundings_; }
    QComboBox* SurfaceClasses() const { return surface_; }
    QComboBox* Spacing() const { return spacing_; }
    QComboBox* MountingHeight() const { return height_; }
    QComboBox* LanesLeftToRight() const { return lanesLeft_; }

private:
    void ReadControls();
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
    QButtonGroup* quantity_;
    QCheckBox* staggered_;
};
