#pragma once
// What the room view shows and how: display switches, colours, limits and
// isoline levels. Every room and every task area holds one; a named-view
// file holds exactly one record of it.
#include <cstdint>
#include <string>
#include <vector>

#include "model/geometry.h"

namespace orvia::model {

class RecordIO;

struct CViewSettings {
    std::string Name;  // "Pojmenovaný pohled %d" with 1
    std::int32_t Draw3D = 1;
    std::int32_t ShowRoom = 1;
    std::int32_t ShowObstacles = 1;
    std::int32_t ShowPoints = 0;
    std::int32_t FillAreas = 1;
    std::int32_t ShowSurfaceLabels = 0;
    std::int32_t ShowPointValues = 0;
    std::int32_t ShowRelief = 0;
    std::int32_t ShowIsolines = 0;
    std::int32_t ShowLuminaires = 1;
    std::int32_t ShowSystemLabels = 0;
    std::int32_t ShowAxes = 0;
    std::int32_t ShowCoordinates = 0;
    std::int32_t ShowCharacteristics = 0;
    std::int32_t ShowLuminaireTypes = 0;
    std::int32_t ShowGlareMarks = 0;
    std::int32_t DrawOgl = 0;
    std::int32_t bPrintViewRoom = 1;
    std::uint32_t Color1 = 0xFFFFFF;  // ceiling
    std::uint32_t Color2 = 0xFFFFFF;  // walls
    std::uint32_t Color3 = 0xFFFFFF;  // floor
    std::uint32_t Color4 = 0xFFFFFF;  // obstacles
    std::uint32_t ColorIzo1 = 0x00FF00;
    std::uint32_t ColorIzo2 = 0xFF0000;
    std::uint32_t ColorIzo3 = 0x0000FF;
    std::uint32_t ColorIzo4 = 0x0000FF;
    std::vector<std::string> IzoE;  // illuminance levels [lx]
    std::vector<std::string> IzoO;  // UGR levels
    std::vector<std::string> IzoJ;  // road-luminance levels [cd/m2]
    std::vector<std::string> IzoG;  // GR levels
    std::int32_t ShowE = 1;
    std::int32_t ShowRoadLuminance = 0;
    std::int32_t ShowUGR = 1;
    std::int32_t ShowGR = 0;
    double LimitE = 500;
    double LimitL = 1;
    double LimitUGR = 19;
    double LimitGR = 50;
    double Brightness = 0.5;
    double Perspective = 0;
    std::int32_t ViewCode = 112;
    double CharacteristicScale = 0.05;
    std::int32_t MarkSize = 7;
    CVector Eye;
    CVector Target;
    double VanishingPointX = 0.5;
    double VanishingPointY = 0.5;
    std::int32_t DaylightOnly = 0;
    std::int32_t AddDaylight = 0;
    std::int32_t HasDaylight = 0;
    double OutdoorIlluminance = 20000;

    CViewSettings();
    // Settings with the eight colours of a room (Color1..4, ColorIzo1..4).
    explicit CViewSettings(const std::uint32_t (&colours)[8]);

    bool operator==(const CViewSettings&) const = default;
    void Serialize(RecordIO& io);
};

// The smallest record any version writes: rows 1-4, 6 and four empty lists.
inline constexpr std::size_t kViewSettingsMinRecord = 1 + 16 * 4 + 8 * 4 + 32 + 48 + 4 * 2;

}  // namespace orvia::model
