#pragma once
// One room, outdoor area or road: a box of Length x Width x Height metres
// (x along the length, y along the width, z up) with its surfaces, its
// maintenance data, calculation switches, display settings, and the lighting
// modes, luminaire systems, task areas and obstacle systems it owns.
#include <cstdint>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "model/lamp_state.h"
#include "model/lamp_system.h"
#include "model/view_settings.h"
#include "model/work_system.h"
#include "model/x_system.h"

namespace orvia::model {

class RecordIO;

struct CRoom {
    std::int32_t Excluded = 0;
    std::string Name;  // "Místnost"
    CVector Origin;
    double Height = 3;
    double Width = 6;
    double Length = 10;
    double CeilingReflectance = 0.7;
    double WallReflectance1 = 0.5;  // wall at y = 0
    double WallReflectance2 = 0.5;  // x = Length
    double WallReflectance3 = 0.5;  // y = Width
    double WallReflectance4 = 0.5;  // x = 0
    double FloorReflectance = 0.3;
    std::int32_t LampReplacementInterval = 0;  // hours
    std::int32_t CleaningInterval = 12;        // months
    std::int32_t SurfaceRenewalInterval = 36;  // months
    double LampSurvivalFactor = 1.0;
    double DirectMaintenanceFactor = 0.8;
    double ReflectanceReduction = 0.8;
    // Set by the maintenance-factor calculation before every use; not stored.
    double RoomSurfaceMaintenanceFactor = 1.0;
    std::int32_t MaintenanceMethod = 1;    // 1 by the standard, 2 entered
    std::int32_t LampReplacementMode = 1;  // 1 individual, 2 group
    std::int32_t EnvironmentClass = 2;
    double UpwardFluxRatio = 0;
    std::int32_t GlareLimitClass = 3;
    std::int32_t RoadSurfaceClass = 1;
    std::int32_t SheetPage = 0;  // not stored
    std::int32_t SurfaceLuminances = 0;
    std::vector<CLampState> Modes;
    std::int32_t CurrentMode = 0;
    double Uncertainty = 0;
    std::int32_t IndirectCalculation = 1;
    double Maxdel = 1.0;
    double DelPom = 10;
    std::int32_t Numiter = 3;
    std::int32_t CalcE = 1;
    std::int32_t CalcO = 0;
    std::int32_t CalcJ = 0;
    std::int32_t CalcGR = 0;
    std::int32_t SurfaceResultsValid = 0;
    std::int32_t ResultsValid = 0;
    std::int32_t WallsCalc = 1;
    double MinDimArray = 0.05;
    double AuxFactor = 1.0;
    // Opaque handles of the project tree's folder items of this room; the
    // tree owns the items. Not stored, and meaningless in a copy.
    std::uintptr_t SystemsItem = 0;
    std::uintptr_t AreasItem = 0;
    std::uintptr_t ObstaclesItem = 0;
    std::uintptr_t ModesItem = 0;
    std::vector<CLampSystem> LampSystems;
    std::vector<CWorkSystem> WorkSystems;
    std::vector<CXSystem> XSystems;
    CViewSettings ViewSettings;
    std::string AuxText;
    std::string RoomNumberSuffix;
    std::string RoomNumber;
    // Which settings the view shows for this room: -1 the room's own, k
    // those of task area k. An index rather than a reference, so that a
    // copy refers to its own counterpart. Not stored.
    std::int32_t CurrentViewSettingsIndex = -1;
    std::int32_t LanesA = 0;
    std::int32_t LanesB = 0;

    // A new room: white surfaces, isolines in the task areas' colours.
    CRoom();
    // The eight colours become Color1..4 and ColorIzo1..4 of ViewSettings.
    explicit CRoom(const std::uint32_t (&colours)[8]);

    CViewSettings& CurrentViewSettings();
    const CViewSettings& CurrentViewSettings() const;

    // "RoomNumber : Name", or Name when the number is empty. Trims trailing
    // blanks off RoomNumber itself, as the tree label always did.
    std::string GetLabel();
    // Splits an edited label at its first colon into number and name.
    void SetLabel(const std::string& label);
    // 1 when system i is derived, or (unless derivedOnly) another system
    // derives from it.
    int IsSystemLinked(int i, int derivedOnly) const;

    bool operator==(const CRoom&) const = default;
    void Serialize(RecordIO& io);

private:
    void ViewSettingsFields(RecordIO& io);
    void CalculationFields(RecordIO& io);
    void OwnedRecords(RecordIO& io);
};

// The smallest room record any version writes (fields marked always).
inline constexpr std::size_t kRoomMinRecord = 200;

}  // namespace orvia::model
