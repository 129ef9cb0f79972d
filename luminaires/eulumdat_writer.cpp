#include "luminaires/eulumdat_writer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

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

}  // namespace

bool WriteEulumdat(const CLuminaire& lum, const std::string& manufacturer, const CLamp* lamp, std::string& bytes,
                   std::string& error) {
    const double dc = lum.PlaneSpacing;
    const double dg = lum.GammaStep;
    if (lum.Symmetry < 0 || lum.Symmetry > 4) {
        error = "symmetry code outside 0 to 4";
        return false;
    }
    if (!(dc >= 0.1) || !(dg >= 0.1)) {
        error = "plane spacing or gamma step below 0.1 degree";
        return false;
    }
    const int g = static_cast<int>(180.0 / dg + 0.0001);
    // A single stored plane (spacing 10000) still lists one C angle, so
    // that readers find a plane to go with block 30.
    const int mc = std::max(1, static_cast<int>(360.0 / dc + 0.0001));
    const int last = LastPlane(lum.Symmetry, mc);

    LdtText out;
    out.Line(manufacturer);
    out.Line("3");
    out.Line(Format("%d", lum.Symmetry));
    out.Line(Format("%d", mc));
    out.Line(Format("%1.1f", dc));
    out.Line(Format("%d", g + 1));
    out.Line(Format("%1.1f", dg));
    out.Line("");
    out.Line(lum.Name);
    out.Line(lum.Type);
    out.Line(lum.Line11Text);
    out.Line("Korvel");
    const bool round = lum.ShapeFlag != 0;
    out.Line(Format("%1.0lf", lum.Length * 1000));
    out.Line(Format("%1.0lf", round ? 0.0 : lum.Width * 1000));
    out.Line(Format("%1.0lf", lum.Height * 1000));
    out.Line(Format("%1.0lf", lum.LumLength * 1000));
    out.Line(Format("%1.0lf", round ? 0.0 : lum.LumWidth * 1000));
    for (int i = 0; i < 4; ++i) out.Line(Format("%1.0lf", lum.LumHeight * 1000));
    out.Line("0");
    out.Line(Format("%d", static_cast<int>(lum.Efficiency)));
    out.Line("1");
    out.Line("0");
    out.Line("1");
    out.Line(Format("%d", static_cast<int>(lum.LampCount)));
    out.Line(lamp ? Format("%s %ldW", lamp->LampType.c_str(), static_cast<long>(lamp->LampPower)) : std::string());
    out.Line(lamp ? Format("%1.0lf", lum.LampCount * lamp->Flux) : std::string("2000"));
    out.Line("");
    out.Line("");
    out.Line(Format("%1.0lf", lamp ? static_cast<double>(lum.LampCount) * lamp->LampPower : 0.0));
    for (int i = 0; i < 10; ++i) out.Line("");
    for (int i = 0; i < mc; ++i) out.Line(Format("%1.1f", i * dc));
    for (int j = 0; j <= g; ++j) out.Line(Format("%1.1f", j * dg));
    for (int k = 0; k <= last; ++k) {
        int c = static_cast<int>(k * dc + 0.0001);
        if (lum.Symmetry == 3) {
            c += 270;
            if (c > 360) c -= 360;
        }
        c = std::clamp(c, 0, kCPlaneCount - 1);
        for (int j = 0; j <= g; ++j) {
            const int gamma = std::clamp(static_cast<int>(j * dg + 0.0001), 0, kGammaAngleCount - 1);
            out.Line(Format("%ld", static_cast<long>(lum.Intensity[c][gamma])));
        }
    }
    bytes = std::move(out.Bytes());
    return true;
}

bool ExportEulumdat(const CLuminaire& lum, const std::string& manufacturer, const CLamp* lamp,
                    const std::string& path, std::string& error) {
    std::string bytes;
    std::string why;
    bool ok = WriteEulumdat(lum, manufacturer, lamp, bytes, why);
    if (ok) ok = WriteFileAtomic(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), &why);
    if (!ok) error = LoadString(IDS_LDT_WRITE_ERROR) + " (" + path + ": " + why + ")";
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
