#pragma once
// The photometry of a file as read, before it becomes a luminaire: the
// angle lists of the stored planes and the intensities plane after plane
// (value of plane p at gamma index q at p * angle count + q), in cd per
// 1000 lm. Both readers leave their lists in one orientation: C angles
// rising from the first stored plane (a table symmetric about C90-C270
// runs from 270 to 450, i.e. over C0 to C90), gamma angles rising.
#include <string>
#include <vector>

#include "luminaires/lamp_sets.h"

namespace orvia::luminaires {

struct PhotometryLists {
    std::vector<double> CAngles;
    std::vector<double> GammaAngles;
    std::vector<double> Intensities;
    double DeltaC = 0;      // smallest C step (10000 for a single plane)
    double DeltaGamma = 0;  // smallest gamma step (10000 for a single angle)
    int PlaneCount = 0;
    int AngleCount = 0;
    std::vector<LampSet> LampSets;  // the lamps the file was measured with
};

// Result of a reader: on failure a short English reason for logs and tools
// (the user sees the import's own message).
struct ReadResult {
    bool ok = false;
    std::string error;
    static ReadResult Ok() { return {true, {}}; }
    static ReadResult Fail(std::string why) { return {false, std::move(why)}; }
};

// Smallest step of a list and whether every step lies within 0.01 of it.
// A list of one angle keeps the smallest step 10000 and counts as even.
struct StepInfo {
    double smallest = 10000;
    bool even = true;
};
StepInfo TrackSteps(const std::vector<double>& angles);

// Checks the lists (counts, ranges, steps of at least 0.1 degree), sets the
// steps and counts, and rebuilds both lists on regular steps when either is
// uneven. Symmetry decides the allowed C range.
ReadResult FinishLists(PhotometryLists& lists, int symmetry);

// Rebuilds both lists on their smallest steps, starting at their first
// angle and stopping at their last one, and resamples the intensities.
void RegularizeAngles(PhotometryLists& lists);

// Intensity at (C, gamma) from the lists, linear along both axes; beyond the
// last angle of an axis that angle's values are used, before the first the
// first pair is extended.
double InterpolateIntensity(const PhotometryLists& lists, double c, double gamma);

// The lists sampled plane by plane at fixed gamma angles: the pairs of
// listed angles around them are found once, and a stored plane is
// interpolated along gamma once for all the C angles between it and its
// neighbours, so that each value costs one step along C. Every value
// equals InterpolateIntensity's. The lists must outlive the sampler and
// stay unchanged; one sampler serves one thread.
class PlaneSampler {
public:
    PlaneSampler(const PhotometryLists& lists, std::vector<double> gammas);
    // The values in the plane at C at each of the sampler's gamma angles.
    void Sample(double c, std::vector<double>& out) const;

private:
    const std::vector<double>& Row(std::size_t plane) const;

    const PhotometryLists& lists_;
    std::vector<double> gammas_;
    std::vector<int> lowerGamma_;
    bool cNeverFalls_ = true;
    // Stored planes along gamma, by the plane's parity: the two planes
    // around a C angle never share a slot.
    mutable std::size_t rowPlane_[2] = {static_cast<std::size_t>(-1), static_cast<std::size_t>(-1)};
    mutable std::vector<double> rows_[2];
};

// Flux of the lists in the unit of their intensities times a steradian
// (lm for cd): straight lines between the listed gamma angles, the planes
// taken at every degree of C, the symmetry filling the planes that are not
// stored, and no light outside the listed gamma range.
double IntegrateListFlux(const PhotometryLists& lists, int symmetry);

}  // namespace orvia::luminaires
