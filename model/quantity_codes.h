#pragma once
// The result quantity of a task area (CWorkSystem::QuantityCode): which
// result of its points it shows and rates. The codes are those stored in
// project files; each is declared here once, for the calculation, the
// view, the dialogs and the tool.
#include <cstddef>

namespace orvia::model::quantity {

inline constexpr int kUGR = 89;
inline constexpr int kEvYMinus = 91;
inline constexpr int kEhZPlus = 93;
inline constexpr int kHorizontal = 94;  // the default: horizontal illuminance
inline constexpr int kEcyl = 95;
inline constexpr int kEsph = 96;
inline constexpr int kEnPlus = 97;
inline constexpr int kEnMinus = 98;
inline constexpr int kEvXPlus = 126;
inline constexpr int kEvXMinus = 127;
inline constexpr int kEvYPlus = 128;
inline constexpr int kRoadLuminance = 141;
inline constexpr int kCamera = 160;
inline constexpr int kGR = 161;
inline constexpr int kLuminancePlus = 166;   // of a diffuse surface, from kEnPlus
inline constexpr int kLuminanceMinus = 167;  // of a diffuse surface, from kEnMinus
inline constexpr int kEntered = 168;         // values entered by the designer

// 1 / 3.141592: turns the illuminance of a diffuse surface into luminance.
inline constexpr double kOneOverPi = 0.3183099524062959;

// The slot of MinValues/MaxValues/MeanValues that holds the statistics of
// a code; the horizontal illuminance (5) for every code without one of its
// own.
inline constexpr std::size_t kHorizontalSlot = 5;
constexpr std::size_t StatisticsSlot(int code) {
    switch (code) {
        case kEvXPlus: return 0;
        case kEvXMinus: return 1;
        case kEvYPlus: return 2;
        case kEvYMinus: return 3;
        case kEhZPlus: return 4;
        case kEcyl: return 6;
        case kCamera: return 7;
        case kEsph: return 8;
        case kEnPlus:
        case kLuminancePlus: return 9;
        case kEnMinus:
        case kLuminanceMinus: return 10;
        case kUGR: return 12;
        case kRoadLuminance: return 13;
        default: return kHorizontalSlot;
    }
}

// The luminance codes are shown as the illuminance of their slot times
// reflectance / pi.
constexpr bool IsDiffuseLuminance(int code) { return code == kLuminancePlus || code == kLuminanceMinus; }

}  // namespace orvia::model::quantity
