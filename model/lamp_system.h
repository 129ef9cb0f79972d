#pragma once
// A luminaire system: luminaires of one type with one light source, as a
// regular array or placed one by one, with their aiming, maintenance factor,
// lumen-method and luminance-limit results and an optional link to a source
// system. The photometry itself is never stored: only workbook and record
// numbers, which the document's caches resolve.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/geometry.h"

namespace orvia::model {

class RecordIO;

// One luminaire of a system.
struct COneLampSystem {
    CVector Position{0, 0, -1};
    CVector OpticalAxis{0, 0, -1};
    CVector C0Axis{1, 0, 0};
    std::int32_t Off = 0;
    // One dimming factor per lighting mode of the room, in mode order.
    std::vector<double> ModeFactors{1.0};

    bool operator==(const COneLampSystem&) const = default;
    void Serialize(RecordIO& io);
};

inline constexpr std::size_t kLimitSlots = 10;

struct CLampSystem {
    std::string Name;  // "Soustava svítidel %ld" with 1
    CVector Origin{0, 0, -1};
    CVector Spacing1;
    CVector Spacing2;
    CVector OpticalAxis{0, 0, -1};
    CVector C0Axis{0, 1, 0};
    std::int32_t Count1 = 1;
    std::int32_t Count2 = 1;
    double Tilt = 0;
    double Heading = 0;
    double Rotation = 90;
    std::int32_t LuminaireIndex = -1;  // index in the luminaire cache; not stored
    std::int32_t LampIndex = -1;       // index in the light-source cache; not stored
    std::int32_t LuminaireRecord = 0;
    std::int32_t LuminaireDatabase = 0;
    std::int32_t LampRecord = 0;
    std::int32_t LampDatabase = 0;
    double RequiredIlluminance = 300;
    double IlluminanceNew = 0;
    double ReflectedMaintained = 0;
    double ReflectedNew = 0;
    double CeilingIlluminanceNew = 0;
    double WallIlluminanceNew = 0;
    double CeilingIlluminanceMaintained = 0;
    double WallIlluminanceMaintained = 0;
    double WorkingPlaneHeight = 0;
    double MountingHeight = 0;
    double MaintenanceFactor = 0.8;
    std::int32_t LuminaireCount = 1;
    double CeilingLuminanceMaintained = 0;
    double WallLuminanceMaintained = 0;
    double FloorLuminanceMaintained = 0;
    double CeilingLuminanceNew = 0;
    double WallLuminanceNew = 0;
    double FloorLuminanceNew = 0;
    std::string LuminaireText;  // not stored
    std::string LampText;       // not stored
    std::int32_t GeneralSpacing = 0;
    std::int32_t GeneralOrientation = 0;
    std::int32_t CentreOnDistribute = 1;
    std::int32_t AxisInputMode = 1;  // 1 angles, 2 aim point, 3 vector
    std::int32_t SelectedLuminaire = 0;
    std::int32_t Irregular = 0;
    std::int32_t Excluded = 0;
    std::int32_t AuxState = -1;
    std::int32_t LampSubgroup = 0;
    std::vector<COneLampSystem> Luminaires;
    double CutOffAngle0 = 0;
    double CutOffAngle1 = 0;
    std::array<double, kLimitSlots> LimitLuminaireLuminances{};
    std::array<double, kLimitSlots> LimitLuminances{};
    std::array<std::int32_t, kLimitSlots> LimitPassFlags{};
    std::int32_t LimitMethodApplied = 0;
    std::int32_t LimitVerdict = 0;
    double OwnFlux = 0;
    std::int32_t UseOwnFlux = 0;
    double UncertaintyFactor = 1.0;
    std::int32_t LinkKind = -1;    // -1 none, 0..3 kind of derivation
    std::int32_t LinkSource = -1;  // index of the source system; negative = not linked
    CVector LinkShift;

    CLampSystem();

    // Replaces Luminaires by the regular array: Count1 x Count2 switched-on
    // luminaires at Origin + i*Spacing1 + j*Spacing2 (i outer), aimed as
    // the system, each with one mode factor 1.0.
    void ExpandToLuminaires();

    bool operator==(const CLampSystem&) const = default;
    void Serialize(RecordIO& io);
};

// The smallest records any version writes.
inline constexpr std::size_t kOneLampSystemMinRecord = 4 + 3 * 24;
inline constexpr std::size_t kLampSystemMinRecord =
    1 + 16 + 7 * 8 + 4 + 6 * 8 + 4 * 8 + 7 * 4 + 3 * 8 + 28 + 10 * 20 + 4 + 3 * 24;

}  // namespace orvia::model
