#pragma once
// A luminaire system keeps its aiming twice: as the optical and C0 axes,
// which the calculation, the view and the report use, and as the tilt,
// heading and rotation angles that the luminaire-system page edits. A file
// may hold the two out of step (the angles say one C0 direction, the axes
// another). After every load they are made to agree in one direction: the
// axes stay and the angles are taken from them, so the results stored with
// the project remain those of its data.
#include "model/lamp_system.h"

namespace orvia::model {

// Whether the system's angles give its axes (directions compared, lengths not).
bool AimingAgrees(const CLampSystem& system);

// Aims the system straight down with its C0 plane along x: the angles 0 and
// the axes they give, so that the two agree (not the default rotation 90).
void AimStraightDown(CLampSystem& system);

// Sets the angles from the axes when the two disagree; true when it did.
// A system without usable axes (a zero vector) is left as it is.
bool AgreeAimingAngles(CLampSystem& system);

}  // namespace orvia::model
