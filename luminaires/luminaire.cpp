#include "luminaires/luminaire.h"

#include <cmath>
#include <cstdint>

#include "luminaires/text_fields.h"
#include "platform/format.h"

namespace orvia::luminaires {
namespace {

constexpr double kPi = 3.141592;

// What a table reads before it is first written (zero-filled at start).
const int kUnwrittenTable[IntensityTable::kSize] = {};

double Radians(double degrees) { return degrees * kPi / 180.0; }

}  // namespace

const int* IntensityTable::Data() const { return values_ ? values_.get() : kUnwrittenTable; }

IntensityTable& IntensityTable::operator=(const IntensityTable& other) {
    if (this == &other) return *this;
    if (!other.values_) {
        values_.reset();
        return *this;
    }
    if (!values_) values_ = std::make_unique_for_overwrite<int[]>(kSize);
    std::copy(other.values_.get(), other.values_.get() + kSize, values_.get());
    return *this;
}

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

    // In double: the difference of two table values may not fit an int.
    double a = row0[j];
    double b = row1[j];
    if (std::fabs(fg) >= 0.001) {
        a += fg * (static_cast<double>(row0[j + 1]) - row0[j]);
        b += fg * (static_cast<double>(row1[j + 1]) - row1[j]);
    }
    return std::fabs(fc) >= 0.001 ? a + fc * (b - a) : a;
}

double CLuminaire::ComputeFlux() const {
    // The exact flux of the table as GetIntensity reads it (straight lines
    // between whole degrees): summing 5-degree zones at their centres
    // misjudges narrow beams by several per cent (a 10-degree spot came out
    // 2.6 % high). Over one degree of gamma from a to b, the integral of
    // (Ia + (Ib - Ia) (g - a)) sin g is Ia w0 + (Ib - Ia) w1.
    const double h = Radians(1.0);
    double w0[180];
    double w1[180];
    for (int g = 0; g < 180; ++g) {
        const double a = Radians(g);
        const double b = Radians(g + 1);
        w0[g] = std::cos(a) - std::cos(b);
        w1[g] = (std::sin(b) - std::sin(a)) / h - std::cos(b);
    }
    double sum = 0;
    for (int c = 0; c < 360; ++c) {
        const int* row0 = Intensity[c];
        const int* row1 = Intensity[c + 1];
        // Straight between the planes: the sector's mean is the planes' mean.
        // In double: the sum of two table values may not fit an int. Each
        // degree's upper mean is the next one's lower mean.
        double ia = 0.5 * (static_cast<double>(row0[0]) + row1[0]);
        for (int g = 0; g < 180; ++g) {
            const double ib = 0.5 * (static_cast<double>(row0[g + 1]) + row1[g + 1]);
            sum += ia * w0[g] + (ib - ia) * w1[g];
            ia = ib;
        }
    }
    return 0.1 * sum * h;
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
    // The 0.1 mm stand-ins of the loader only keep divisions finite: an
    // area made of them would give absurd luminances (billions of cd/m2)
    // to the glare and luminance-limit checks. A luminaire without a
    // luminous area has computed luminances of 0 in every direction.
    const bool hasLuminousArea = HasLuminousArea();
    for (int k = 0; k < 5; ++k) {
        const int gamma = 45 + 10 * k;
        const double cg = std::cos(Radians(gamma));
        const double sg = std::sin(Radians(gamma));
        if (k < static_cast<int>(c0.size()) && !c0[k].empty()) {
            Luminance[0][k] = ParseLeadingInt(c0[k]);
        } else {
            LuminanceComputed = 1;
            const double area = LumLength * (LumWidth * cg + LumHeight * sg);
            Luminance[0][k] = hasLuminousArea && area > 1e-12 ? ClampToInt(Intensity[0][gamma] / area) : 0;
        }
        if (k < static_cast<int>(c90.size()) && !c90[k].empty()) {
            Luminance[1][k] = ParseLeadingInt(c90[k]);
        } else {
            LuminanceComputed = 1;
            const double area = LumWidth * (LumLength * cg + LumHeight * sg);
            Luminance[1][k] = hasLuminousArea && area > 1e-12 ? ClampToInt(Intensity[90][gamma] / area) : 0;
        }
    }
}

}  // namespace orvia::luminaires
