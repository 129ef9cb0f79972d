#pragma once
// Light distributions of the sample luminaires, computed from simple
// analytic beam shapes (no measured data): each is sampled on the stored
// planes of its symmetry and scaled so that the program's own flux sum
// gives the catalogue's light output ratio.
#include "luminaires/photometry_lists.h"

namespace orvia::sample {

enum class Beam {
    Lambertian,      // recessed downlight: I = I0 cos(gamma)
    Batwing,         // office louvre luminaire, wide in C90, peaks near 40 degrees
    BatwingUplight,  // the same, suspended, with a share of light upwards
    Spot,            // narrow rotational beam, `spread` = half angle at half peak
    Road,            // street lantern: throw along the road, more to the street side
    Flood,           // floodlight tilted towards C0 by `tilt`, beam `spread`
    FloodSkewed,     // floodlight aimed at C30 and `tilt`: no symmetry at all
    WallWasher,      // throws towards the wall at C0, sharp cut-off below the horizon
};

struct BeamDesc {
    Beam beam = Beam::Lambertian;
    int symmetry = 1;          // 0 to 4
    double deltaC = 15;        // C-plane spacing of the stored table
    double deltaGamma = 5;     // gamma step of the stored table
    double spread = 10;        // degrees, where the beam has a width
    double tilt = 0;           // degrees, where the beam is aimed off the axis
    int efficiency = 80;       // light output ratio in per cent
};

// Relative intensity of the beam (before scaling) at (C, gamma) in degrees.
double RelativeIntensity(const BeamDesc& desc, double c, double gamma);

// The stored planes in cd per 1000 lm, as the import of a file would hold
// them: planes of the symmetry's range, gamma 0 to 180.
luminaires::PhotometryLists MakePhotometry(const BeamDesc& desc);

}  // namespace orvia::sample
