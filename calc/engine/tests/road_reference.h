#pragma once
// An independent hand computation of road luminance for the tests, by the
// CIE 140 / EN 13201-3 method, straight from the published files: the
// luminaire's EULUMDAT intensity table (read here, interpolated in its own
// angles) and a CIE r-table as the shared test data hold it (r x 10^4,
// empty cells 0). It shares no code with the program's calculation.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace orvia::calc::test {

// The published files of the shared test data the hand computations read:
// a road luminaire (EULUMDAT, symmetry 3) and the CIE R3 table.
std::filesystem::path RoadLuminaireFile();
std::filesystem::path R3TableFile();

// Missing data skips on a workstation and fails in CI.
#define SKIP_WITHOUT_ROAD_DATA()                                                                      \
    for (const std::filesystem::path& needed : {::orvia::calc::test::RoadLuminaireFile(),               \
                                                ::orvia::calc::test::R3TableFile()}) {                  \
        if (std::filesystem::exists(needed)) continue;                                                \
        if (std::getenv("CI")) FAIL() << "test data missing: " << needed.string();                    \
        GTEST_SKIP() << "no road test data at " << needed.string();                                   \
    }

// A EULUMDAT table with symmetry 0 to 4, intensities in cd/klm.
struct ReferenceLuminaire {
    int symmetry = 0;
    std::vector<double> c;      // of the stored planes
    std::vector<double> gamma;
    // The stored planes (symmetry 3: C 270 round to C 90, as the format
    // stores them) and their C angles, rising.
    std::vector<std::vector<double>> planes;
    double lampFlux = 0;        // lumens of the first lamp set
    // Intensity in cd/klm toward (C, gamma), bilinear in the file's angles;
    // 0 beyond the last gamma.
    double Intensity(double cDegrees, double gammaDegrees) const;
};
// Empty text when read; else what is wrong.
std::string ReadReferenceLuminaire(const std::string& path, ReferenceLuminaire& out);

// A CIE r-table of the shared test data ("tan_gamma,0,2,...,180" header).
struct ReferenceRTable {
    std::vector<double> beta;
    std::vector<double> tanGamma;
    std::vector<std::vector<double>> r;  // r x 10^4; missing cells 0
    // r (not scaled) at (beta, tan gamma), bilinear; 0 beyond the last row.
    double R(double betaDegrees, double tanGammaValue) const;
};
std::string ReadReferenceRTable(const std::string& path, ReferenceRTable& out);

struct Point3 {
    double x = 0, y = 0, z = 0;
};

// Luminaires pointing straight down, C0 along +x and C90 along +y, each
// giving `flux` lumens of its lamp times `factor` (maintenance).
struct ReferenceRow {
    const ReferenceLuminaire* luminaire = nullptr;
    std::vector<Point3> positions;
    double flux = 0;
    double factor = 1;
};

// Luminance in cd/m2 at road point p seen from an observer at o: the sum of
// I(C, gamma) r(beta, tan gamma) / h^2, beta between the direction of view
// (o to p, horizontal) and the direction from p to the luminaire
// (horizontal): 0 when the luminaire stands beyond the point.
double ReferenceLuminance(const ReferenceRow& row, const ReferenceRTable& table, const Point3& p, const Point3& o);

// A lane by EN 13201-3: points every spacing / N along (N the smallest
// whole number with spacing / N <= 3 m, the first half a step in), three
// across at a sixth, a half and five sixths of the lane; the observer 60 m
// before the field on the lane's centre line, 1.5 m high, looking along the
// traffic (+x, or -x from beyond the field's end).
struct ReferenceLane {
    double fieldStart = 0;  // x of the luminaire where the field begins
    double spacing = 0;
    double laneEdge = 0;    // y of the lane's lower edge
    double laneWidth = 0;
    bool towardsMinusX = false;
};
struct ReferenceLaneResult {
    double mean = 0, overall = 0, longitudinal = 0;  // Lav, Uo = Lmin/Lav, Ul = Lmin/Lmax on the centre line
};
ReferenceLaneResult ComputeReferenceLane(const ReferenceRow& row, const ReferenceRTable& table,
                                         const ReferenceLane& lane);

}  // namespace orvia::calc::test
