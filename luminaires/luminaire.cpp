#include "luminaires/luminaire.h"

#include <cmath>
#include <cstdint>

#include "luminaires/text_fields.h"
#include "platform/format.h"

namespace orvia::luminaires {
namespace {

constexpr double kPi = 3.141592;

double Radians(double degrees) { return degrees * kPi / 180.0; }

}  // namespace

double CLuminaire::GetIntensity(double c, double gamma) const {
    // Clamping costs two compares and keeps a stray angle from reading
    // outside the table (NaN fails both tests and lands on 0).
    if (!(gamma > 0)) gamma = 0;
    if (gamma > 180) gamma = 180;
    if (!(c > 0)) c = 0;
    if (c >= 360) c = 359.9999;

    const int j = static_cast<int>(gamma);
    const double fg = gamma - j;
    const int ci = static_cast<int>(c);
    const double fc = c - ci;
    const int* row0 = Intensity[ci];
    const int* row1 = Intensity[ci + 1];

    double a;
    double b;
    if (std::fabs(fg) >= 0.001) {
        a = row0[j] + fg * (row0[j + 1] - row0[j]);
        b = row1[j] + fg * (row1[j + 1] - row1[j]);
    } else {
        a = row0[j];
        b = row1[j];
    }
    return std::fabs(fc) >= 0.001 ? a + fc * (b - a) : a;
}

double CLuminaire::ComputeFlux() const {
    const double zone = std::sin(Radians(5.0));
    const double zoneSquared = zone * zone;
    double sum = 0;
    for (int ic = 0; ic < 72; ++ic) {
        const double c = 2.5 + 5.0 * ic;
        for (int ig = 0; ig < 36; ++ig) {
            const double gamma = 2.5 + 5.0 * ig;
            sum += GetIntensity(c, gamma) * std::fabs(std::sin(Radians(gamma))) * zoneSquared;
        }
    }
    return 0.1 * sum;
}

std::string CLuminaire::GetDescription() const {
    const std::string protection =
        (!Protection.empty() && Protection.front() == 'I')
            ? Protection
            : Format("IP%ld", static_cast<long>(ParseLeadingInt(Protection)));
    return Type + "," + Name + "," + protection + "," +
           Format("%ldx%ldW", static_cast<long>(LampCount), static_cast<long>(Power)) + "," +
           Format("%ld%%", static_cast<long>(Efficiency));
}

void CLuminaire::FillPlanesBetween(const std::vector<int>& planes) {
    for (std::size_t k = 0; k + 1 < planes.size(); ++k) {
        const int a = planes[k];
        const int b = planes[k + 1];
        if (a < 0 || b > 360 || !(a < b)) continue;
        for (int c = a + 1; c < b; ++c) {
            for (int j = 0; j < kGammaAngleCount; ++j) {
                const std::int64_t diff = static_cast<std::int64_t>(Intensity[b][j]) - Intensity[a][j];
                // Integer division truncates towards zero, as the stored
                // tables were always filled.
                Intensity[c][j] = static_cast<int>(Intensity[a][j] + (c - a) * diff / (b - a));
            }
        }
    }
}

void CLuminaire::ExpandSymmetry() {
    auto copyRow = [this](int to, int from) {
        std::copy(Intensity[from], Intensity[from] + kGammaAngleCount, Intensity[to]);
    };
    copyRow(360, 0);
    switch (Symmetry) {
    case 1:
        for (int c = 1; c < 360; ++c) copyRow(c, 0);
        break;
    case 2:
        for (int c = 1; c <= 179; ++c) copyRow(360 - c, c);
        break;
    case 3:
        // Mirror about the C90-C270 plane: C -> 180 - C.
        for (int c = -89; c <= 89; ++c) copyRow(180 - c, c < 0 ? 360 + c : c);
        break;
    case 4:
        for (int c = 0; c <= 89; ++c) copyRow(180 - c, c);
        for (int c = 1; c <= 179; ++c) copyRow(360 - c, c);
        break;
    default:
        break;
    }
}

void CLuminaire::ComputeLuminances(const std::string& c0Values, const std::string& c90Values) {
    const auto c0 = SplitFields(c0Values, ';');
    const auto c90 = SplitFields(c90Values, ';');
    for (int k = 0; k < 5; ++k) {
        const int gamma = 45 + 10 * k;
        const double cg = std::cos(Radians(gamma));
        const double sg = std::sin(Radians(gamma));
        if (k < static_cast<int>(c0.size()) && !c0[k].empty()) {
            Luminance[0][k] = ParseLeadingInt(c0[k]);
        } else {
            LuminanceComputed = 1;
            const double area = LumLength * (LumWidth * cg + LumHeight * sg);
            // A luminaire without a luminous length has no projected area;
            // its luminance is unknown and shown as 0 rather than divided by 0.
            Luminance[0][k] = area > 1e-12 ? ClampToInt(Intensity[0][gamma] / area) : 0;
        }
        if (k < static_cast<int>(c90.size()) && !c90[k].empty()) {
            Luminance[1][k] = ParseLeadingInt(c90[k]);
        } else {
            LuminanceComputed = 1;
            const double area = LumWidth * (LumLength * cg + LumHeight * sg);
            Luminance[1][k] = area > 1e-12 ? ClampToInt(Intensity[90][gamma] / area) : 0;
        }
    }
}

}  // namespace orvia::luminaires
