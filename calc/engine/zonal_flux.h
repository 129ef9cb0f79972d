#pragma once
// Luminous intensity of the luminaires summed over bands of elevation on a
// 2-degree grid of directions; the ratio of the upper hemisphere to the
// whole sphere is the upward flux ratio of outdoor lighting.
#include "calc/engine/photometry.h"
#include "model/room.h"

namespace orvia::calc {

// Sum over the elevations start, start + 2, ... <= 89 (degrees) and the
// azimuths 1, 3, ..., 359 of intensity x |cos e| x flux x 0.001, for every
// switched-on luminaire of the system. Only meaningful in ratios.
double CalcSystemFlux(const model::CLampSystem& system, const SystemPhotometry& photometry, int start);

double CalcRoomFlux(const model::CRoom& room, const PhotometryTable& photometry, int start);

// Upper-hemisphere sum / whole-sphere sum; 0 when the room sends no light.
double UpwardFluxRatio(const model::CRoom& room, const PhotometryTable& photometry);

}  // namespace orvia::calc
