#include "luminaires/eulumdat_writer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "luminaires/flux_shares.h"
#include "luminaires/luminaire_strings.h"
#include "luminaires/text_fields.h"
#include "platform/archive.h"
#include "platform/cp1250.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::luminaires {
namespace {

class LdtText {
public:
    void Line(const std::string& utf8) { bytes_ += Utf8ToCp1250(utf8) + "\r\n"; }
    std::string& Bytes() { return bytes_; }

private:
    std::string bytes_;
};

int LastPlane(int symmetry, int mc) {
    switch (symmetry) {
    case 0: return mc - 1;
    case 1: return 0;
    case 2:
    case 3: return mc / 2;
    default: return mc / 4;
    }
}

// Steps of 0.1 degree computed in floating point may lie just below it.
constexpr double kSmallestStep = 0.1 - 1e-6;

std::string Millimetres(double metres) { return Format("%1.0lf", metres * 1000); }

// "ST 70W" already names its wattage; "T5" gets it appended.
std::string LampTypeWithPower(const CLamp& lamp) {
    if (lamp.LampPower <= 0) return lamp.LampType;
    const std::string power = Format("%ldW", static_cast<long>(lamp.LampPower));
    std::string compact;
    for (char c : lamp.LampType) {
        if (c != ' ') compact += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (compact.find(power) != std::string::npos) return lamp.LampType;
    return lamp.LampType.empty() ? power : lamp.LampType + " " + power;
}

// The lamp sets the file names: those kept from an import, else the
// catalogue light source; without either one set whose flux is the 1000 lm
// the table's cd/klm refer to (noted in `notice`).
std::vector<LampSet> ExportedLampSets(const CLuminaire& lum, const CLamp* lamp, std::string& notice) {
    const int count = std::max<int>(1, lum.LampCount);
    const double watts = static_cast<double>(lum.Power) * lum.LampCount;
    if (!lum.LampSets.empty() && TotalFlux(lum.LampSets) > 0) return lum.LampSets;
    if (lamp) {
        LampSet set;
        set.count = static_cast<int>(lum.LampCount);
        set.type = LampTypeWithPower(*lamp);
        set.flux = lum.LampCount * lamp->Flux;
        set.watts = static_cast<double>(lum.LampCount) * lamp->LampPower;
        return {set};
    }
    LampSet set;
    set.count = count;
    // An import of older days kept the lamp type alone.
    if (!lum.LampSets.empty()) set.type = lum.LampSets.front().type;
    set.flux = kTableFlux;
    set.watts = watts > 0 ? watts : 0;
    notice = Format(LoadString(kIdsLdtNoLampFlux).c_str(), lum.Type.c_str(), kTableFlux);
    return {set};
}

// Of the value at (c, gamma): the stored sample when the sheet has one
// there, else the value the calculation uses.
double ExportedValue(const CLuminaire& lum, double c, double gamma, int j) {
    for (const SheetPlane& plane : lum.SheetPlanes) {
        if (std::fabs(plane.c - c) > 1e-6) continue;
        if (j >= 0 && static_cast<std::size_t>(j) < plane.values.size() && !std::isnan(plane.values[j]))
            return plane.values[static_cast<std::size_t>(j)];
        break;
    }
    return lum.GetIntensity(std::min(c, 360.0), std::min(gamma, 180.0));
}

}  // namespace

int TypeIndicator(const CLuminaire& lum) {
    if (lum.Symmetry == 1) return 1;
    // The luminous area's shape, or the body's when the catalogue gives no
    // luminous size.
    const Dimensions& luminous = lum.CatalogueLuminous;
    const Dimensions& shape = luminous.length > 0 ? luminous : lum.CatalogueOverall;
    const bool linear = shape.width > 0 && shape.length >= kLinearAspect * shape.width;
    return linear ? 2 : 3;
}

bool WriteEulumdat(const CLuminaire& lum, const std::string& manufacturer, const CLamp* lamp, std::string& bytes,
                   std::string& error, const calc::UtilisationTable* zonal, std::string* notice) {
    const double dc = lum.PlaneSpacing;
    const double dg = lum.GammaStep;
    if (lum.Symmetry < 0 || lum.Symmetry > 4) {
        error = "symmetry code outside 0 to 4";
        return false;
    }
    if (!(dc >= kSmallestStep) || !(dg >= kSmallestStep)) {
        error = "plane spacing or gamma step below 0.1 degree";
        return false;
    }
    const int g = static_cast<int>(180.0 / dg + 0.0001);
    // A single stored plane (spacing 10000) still lists one C angle, so
    // that readers find a plane to go with block 30.
    const int mc = std::max(1, static_cast<int>(360.0 / dc + 0.0001));
    const int last = LastPlane(lum.Symmetry, mc);
    // Mc planes of Dc degrees must make the full circle; otherwise (a single
    // plane above all) the file says Dc 0, "not equidistant", and block 28
    // gives the angles.
    const double writtenDc = std::fabs(mc * dc - 360.0) < 0.01 ? dc : 0.0;

    LdtText out;
    out.Line(manufacturer);
    out.Line(Format("%d", TypeIndicator(lum)));
    out.Line(Format("%d", lum.Symmetry));
    out.Line(Format("%d", mc));
    out.Line(Format("%1.1f", writtenDc));
    out.Line(Format("%d", g + 1));
    out.Line(Format("%1.1f", dg));
    out.Line("");
    out.Line(lum.Name);
    out.Line(lum.Type);
    out.Line(lum.Line11Text);
    out.Line("Korvel");
    // The catalogue's own dimensions: the loader's stand-ins (a missing
    // height taken from the length, a missing luminous width from the
    // luminous length) are for drawing and glare, not for a data file.
    const Dimensions& overall = lum.CatalogueOverall;
    const Dimensions& luminous = lum.CatalogueLuminous;
    out.Line(Millimetres(overall.length));
    out.Line(Millimetres(overall.width));
    out.Line(Millimetres(overall.height));
    out.Line(Millimetres(luminous.length));
    out.Line(Millimetres(luminous.width));
    for (int i = 0; i < 4; ++i) out.Line(Millimetres(luminous.height));
    out.Line(Format("%1.1f", DownwardFluxPercent(lum)));
    out.Line(Format("%d", static_cast<int>(lum.Efficiency)));
    out.Line("1");
    out.Line("0");
    std::string why;
    const std::vector<LampSet> sets = ExportedLampSets(lum, lamp, why);
    if (notice) *notice = why;
    out.Line(Format("%d", static_cast<int>(sets.size())));
    for (const LampSet& set : sets) {
        out.Line(Format("%d", set.count));
        out.Line(set.type);
        out.Line(ExactNumber(set.flux));
        out.Line(set.colour);
        out.Line(set.rendering);
        out.Line(ExactNumber(set.watts));
    }
    std::array<double, 10> ratios{};
    if (zonal) ratios = DirectRatios(lum, *zonal);
    for (double ratio : ratios) out.Line(Format("%1.3f", ratio));
    for (int i = 0; i < mc; ++i) out.Line(Format("%1.1f", i * dc));
    for (int j = 0; j <= g; ++j) out.Line(Format("%1.1f", j * dg));
    for (int k = 0; k <= last; ++k) {
        double c = k * dc;
        if (lum.Symmetry == 3) {
            c += 270;
            if (c > 360.00001) c -= 360;
        }
        for (int j = 0; j <= g; ++j) {
            // The sheet's own values where it has them (2.5 degrees is no
            // whole degree of the expanded table: read from there it would
            // change with every export and import); elsewhere the value the
            // calculation uses there, never a neighbouring degree's.
            const double value = ExportedValue(lum, c, j * dg, j);
            out.Line(Format("%ld", static_cast<long>(std::floor(value + 0.5))));
        }
    }
    bytes = std::move(out.Bytes());
    return true;
}

bool ExportEulumdat(const CLuminaire& lum, const std::string& manufacturer, const CLamp* lamp,
                    const std::string& path, std::string& error, const calc::UtilisationTable* zonal,
                    std::string* notice) {
    std::string bytes;
    std::string why;
    bool ok = WriteEulumdat(lum, manufacturer, lamp, bytes, why, zonal, notice);
    if (ok) {
        const Status written = WriteFileAtomic(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        ok = written.ok();
        why = written.Text();
    }
    if (!ok) error = LoadString(kIdsLdtWriteError) + " (" + path + ": " + why + ")";
    return ok;
}

std::string ProposedExportName(const std::string& type, bool numbered, int gridRow) {
    std::string name = numbered ? Format("%s_%d", (type + "_ldt").c_str(), gridRow) : type;
    for (char& c : name) {
        if (c == '/' || c == '\\') c = '-';
        if (c == '.') c = '_';
    }
    return name;
}

std::string FreeExportPath(const std::string& folder, const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int n = 1; n <= 9999; ++n) {
        const std::string file = n == 1 ? name + ".ldt" : Format("%s_%d.ldt", name.c_str(), n);
        const fs::path candidate = fs::path(folder) / file;
        if (!fs::exists(candidate, ec) && !ec) return candidate.string();
    }
    return {};
}

bool ParseSourceReference(const std::string& source, std::int32_t& workbookNo, std::int32_t& recordNo) {
    const auto fields = SplitFields(source, '-');
    if (fields.size() < 2) return false;
    workbookNo = ParseLeadingInt(fields[0]);
    recordNo = ParseLeadingInt(fields[1]);
    return workbookNo > 0 && recordNo > 0;
}

}  // namespace orvia::luminaires
