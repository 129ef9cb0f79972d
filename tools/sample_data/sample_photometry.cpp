#include "tools/sample_data/sample_photometry.h"

#include <algorithm>
#include <cmath>

#include "luminaires/import_record.h"

namespace orvia::sample {
namespace {

constexpr double kPi = 3.14159265358979323846;

double Rad(double degrees) { return degrees * kPi / 180.0; }

// Angle in degrees between the directions (c1, g1) and (c2, g2); gamma is
// measured from straight down.
double AngleBetween(double c1, double g1, double c2, double g2) {
    const double cosine = std::sin(Rad(g1)) * std::sin(Rad(g2)) * std::cos(Rad(c1 - c2)) +
                          std::cos(Rad(g1)) * std::cos(Rad(g2));
    return std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / kPi;
}

// A round lobe around (c, g): 1 on its axis, 1/2 at `halfAngle` from it.
double Lobe(double c, double gamma, double axisC, double axisGamma, double halfAngle) {
    const double off = AngleBetween(c, gamma, axisC, axisGamma) / halfAngle;
    return std::exp(-std::log(2.0) * off * off);
}

double DownCosine(double gamma) { return gamma < 90 ? std::cos(Rad(gamma)) : 0.0; }

// Fades from 1 at `from` to 0 at `to` degrees of gamma.
double CutOff(double gamma, double from, double to) {
    if (gamma <= from) return 1;
    if (gamma >= to) return 0;
    const double s = std::cos(Rad((gamma - from) / (to - from) * 90.0));
    return s * s;
}

double Batwing(double c, double gamma) {
    if (gamma >= 90) return 0;
    const double s = std::sin(Rad(gamma));
    const double wide = 0.5 + 2.5 * std::pow(std::sin(Rad(c)), 2);
    return std::cos(Rad(gamma)) * (1 + wide * s * s) * CutOff(gamma, 60, 90);
}

double Road(const BeamDesc& desc, double c, double gamma) {
    const double lobes = Lobe(c, gamma, 20, desc.tilt, desc.spread) + Lobe(c, gamma, 160, desc.tilt, desc.spread);
    // More light to the street side (C90) than to the houses (C270); the
    // factor fades towards the nadir, where every plane meets.
    const double base = 0.25 * DownCosine(gamma) * (1 + 0.5 * std::sin(Rad(gamma)) * std::sin(Rad(c)));
    return (1.6 * lobes + base) * CutOff(gamma, 78, 92);
}

// The C angles of the stored planes of a symmetry, in the orientation of
// the import's lists (a table symmetric about C90-C270 runs 270 to 450).
std::vector<double> StoredPlanes(int symmetry, double deltaC) {
    double first = 0, last = 360 - deltaC;
    switch (symmetry) {
    case 1: last = 0; break;
    case 2: last = 180; break;
    case 3: first = 270; last = 450; break;
    case 4: last = 90; break;
    default: break;
    }
    std::vector<double> planes;
    for (int k = 0; first + k * deltaC <= last + 1e-9; ++k) planes.push_back(first + k * deltaC);
    return planes;
}

// Flux in per cent of the table that the workbook row of these lists loads.
double LoadedFlux(const luminaires::PhotometryLists& lists, int symmetry) {
    luminaires::CLuminaire working;
    working.Symmetry = symmetry;
    const luminaires::ImportRecord record = luminaires::BuildImportRecord(working, lists, 1, "", false);
    luminaires::CLuminaire loaded;
    if (!luminaires::LoadImportRecord(loaded, record, 0, "").ok) return 0;
    return loaded.ComputeFlux();
}

luminaires::PhotometryLists Scaled(luminaires::PhotometryLists lists, double factor) {
    for (double& value : lists.Intensities) value *= factor;
    return lists;
}

}  // namespace

double RelativeIntensity(const BeamDesc& desc, double c, double gamma) {
    switch (desc.beam) {
    case Beam::Lambertian: return DownCosine(gamma);
    case Beam::Batwing: return Batwing(c, gamma);
    case Beam::BatwingUplight: return Batwing(c, gamma) + (gamma > 90 ? -0.9 * std::cos(Rad(gamma)) : 0.0);
    case Beam::Spot: return Lobe(c, gamma, 0, 0, desc.spread) + 0.01 * DownCosine(gamma);
    case Beam::Road: return Road(desc, c, gamma);
    case Beam::Flood: return Lobe(c, gamma, 0, desc.tilt, desc.spread) + 0.02 * DownCosine(gamma);
    case Beam::FloodSkewed: return Lobe(c, gamma, 30, desc.tilt, desc.spread) + 0.02 * DownCosine(gamma);
    case Beam::WallWasher:
        return (Lobe(c, gamma, 0, desc.tilt, desc.spread) + 0.05 * DownCosine(gamma)) * CutOff(gamma, 80, 88);
    }
    return 0;
}

luminaires::PhotometryLists MakePhotometry(const BeamDesc& desc) {
    luminaires::PhotometryLists lists;
    lists.CAngles = StoredPlanes(desc.symmetry, desc.deltaC);
    for (int j = 0; j * desc.deltaGamma <= 180 + 1e-9; ++j) lists.GammaAngles.push_back(j * desc.deltaGamma);
    for (double c : lists.CAngles) {
        const double modelC = c >= 360 ? c - 360 : c;
        for (double g : lists.GammaAngles) lists.Intensities.push_back(RelativeIntensity(desc, modelC, g));
    }
    luminaires::FinishLists(lists, desc.symmetry);
    // A single stored plane still carries the catalogue's plane spacing, so
    // that its table name and an export show ordinary steps.
    lists.DeltaC = desc.deltaC;
    // Light output ratio in per cent = flux of the table in lm per 1000 lm / 10.
    const double flux = luminaires::IntegrateListFlux(lists, desc.symmetry);
    lists = Scaled(lists, flux > 0 ? desc.efficiency * 10.0 / flux : 0);
    // The sum over the stored samples misses part of a narrow beam; the
    // table as the program loads it (whole degrees) has the last word. The
    // workbook holds whole cd/klm, so the loaded flux is a step function of
    // the scale: a bisection finds the scale whose rounded table comes
    // closest to the catalogue's ratio.
    const double loaded = LoadedFlux(lists, desc.symmetry);
    if (loaded > 0) lists = Scaled(lists, desc.efficiency / loaded);
    double low = 0.98, high = 1.02, best = 1;
    double bestError = std::fabs(LoadedFlux(lists, desc.symmetry) - desc.efficiency);
    for (int step = 0; step < 30 && bestError > 0.005; ++step) {
        const double middle = (low + high) / 2;
        const double error = LoadedFlux(Scaled(lists, middle), desc.symmetry) - desc.efficiency;
        if (std::fabs(error) < bestError) {
            best = middle;
            bestError = std::fabs(error);
        }
        (error < 0 ? low : high) = middle;
    }
    return Scaled(lists, best);
}

}  // namespace orvia::sample
