#pragma once
// The control ids of the design page and the vector component helper its
// files share.
#include "model/geometry.h"

namespace lamp_design_ids {
// Edits of the page, by control id.
inline constexpr int kLuminaireText = 10664, kLampText = 10671;
inline constexpr int kOrigin[3] = {10004, 10005, 10006};
inline constexpr int kSpacing1[3] = {10007, 10008, 10012};
inline constexpr int kSpacing2[3] = {10009, 10010, 10017};
inline constexpr int kCount1 = 10020, kCount2 = 10021;
inline constexpr int kTilt = 10022, kAzimuth = 10011, kRotation = 10023;
inline constexpr int kAxis[3] = {10013, 10014, 10015};
inline constexpr int kC0[3] = {10016, 10018, 10019};
inline constexpr int kEm = 10631, kN = 10642;
inline constexpr int kCentreBox = 1079, kOrientationBox = 1080, kSpacingBox = 1081, kIrregularBox = 1082;
inline constexpr int kAddButton = 6, kRemoveButton = 13, kCentreButton = 11, kUndoButton = 1207;
inline constexpr int kC0Button = 5, kC90Button = 12;
inline constexpr int kRadioAngles = 1150, kRadioAim = 1147, kRadioVector = 1148;

inline double& Component(orvia::model::CVector& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
}  // namespace lamp_design_ids
