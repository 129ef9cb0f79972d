#include "luminaires/import_record.h"

#include <cmath>
#include <filesystem>

#include "luminaires/text_fields.h"
#include "platform/cp1250.h"
#include "platform/format.h"

namespace orvia::luminaires {
namespace {

int LastPlaneIndex(int symmetry, double deltaC) {
    const int whole = static_cast<int>(360.0 / deltaC);
    switch (symmetry) {
    case 0: return whole;
    case 1: return 0;
    case 2:
    case 3: return whole / 2;
    case 4: return whole / 4;
    default: return -1;
    }
}

// G + 1 values "v;" of list plane `plane` at gamma 0, Δγ, 2Δγ, ..., 180.
// Angles outside the listed range have no light, so a range that starts
// above 0 is padded with zeros instead of being shifted down to gamma 0.
std::string PlaneText(const PhotometryLists& lists, int plane, int intervals) {
    std::string text;
    const double first = lists.GammaAngles.front();
    const double last = lists.GammaAngles.back();
    for (int j = 0; j <= intervals; ++j) {
        const double gamma = j * lists.DeltaGamma;
        double value = 0;
        if (plane >= 0 && gamma >= first - 0.00001 && gamma <= last + 0.00001) {
            value = InterpolateIntensity(lists, lists.CAngles[static_cast<std::size_t>(plane)], gamma);
        }
        text += Format("%ld;", static_cast<long>(ClampToInt(value + 0.5)));
    }
    return text;
}

std::string Dimensions(double a, double b, double c) { return Format("%1.0lf;%1.0lf;%1.0lf", a, b, c); }

}  // namespace

std::optional<std::string> ImportRecord::Cell(std::string_view column) const {
    for (const auto& [name, text] : row) {
        if (name == column) return text;
    }
    return std::nullopt;
}

ImportRecord BuildImportRecord(const CLuminaire& working, const PhotometryLists& lists, std::int32_t recordNo,
                               const std::string& filePath, bool eulumdat) {
    ImportRecord record;
    const std::string fileName = std::filesystem::path(filePath).filename().string();
    const std::string type = Utf8ToCp1250(working.Type).size() > 1 ? working.Type : fileName;
    // The per-lamp power divides by the lamp count; without lamps the
    // luminaire's power stands for the one lamp.
    const long power = working.LampCount > 0 ? working.Power / working.LampCount : working.Power;
    auto& row = record.row;
    row.emplace_back("Věta", Format("%ld", static_cast<long>(recordNo)));
    row.emplace_back("Skupina", "20");
    row.emplace_back("Podskupina", "34");
    row.emplace_back("Typ", type);
    row.emplace_back("Název", working.Name);
    row.emplace_back("Datum", working.Line11Text);
    row.emplace_back("Výkon", Format("%ld", power));
    row.emplace_back("Zdrojů", Format("%ld", static_cast<long>(working.LampCount)));
    row.emplace_back("Symetrie", Format("%d", working.Symmetry));
    row.emplace_back("Účinnost", Format("%ld", static_cast<long>(working.Efficiency)));
    row.emplace_back("RozmCelkové", Dimensions(working.Length, working.Width, working.Height));
    row.emplace_back("RozmSvítící", Dimensions(working.LumLength, working.LumWidth, working.LumHeight));

    const double deltaC = lists.DeltaC;
    const double deltaGamma = lists.DeltaGamma;
    record.table = Format("Tab%d_%1.0lf_%1.0lf", working.Symmetry, deltaC * 10, deltaGamma * 10);
    row.emplace_back("Table", record.table);
    if (eulumdat) {
        row.emplace_back("ImportLamp", lists.LampTypeText);
        row.emplace_back("ImportFile", filePath);
    }

    if (!(deltaC > 0) || !(deltaGamma > 0) || lists.GammaAngles.empty()) return record;
    const int last = LastPlaneIndex(working.Symmetry, deltaC);
    const int intervals = static_cast<int>(180.0 / deltaGamma + 0.0001);
    for (int k = 0; k <= last; ++k) {
        double c = k * deltaC;
        if (working.Symmetry == 3) {
            c += 270;
            if (c > 361) c -= 360;
        }
        int plane = k < lists.PlaneCount ? k : -1;
        // C360 is C0: a table without its own C360 plane closes the circle
        // with C0, or the planes just below 360 would fade to zero.
        if (plane < 0 && working.Symmetry == 0 && std::fabs(c - 360) < 0.00001 && lists.PlaneCount > 0) plane = 0;
        // The column is named by the table row its plane lands in (whole
        // degrees, as the export samples it), so C7.5 is not read back as C8.
        const double row360 = std::floor(c + 0.0001);
        const std::string text = PlaneText(lists, plane, intervals);
        record.cells.push_back({Format("I%1.0lf_0_180_%1.0lf", row360, deltaGamma), text});
        if (working.Symmetry == 3 && std::fabs(c - 360) < 0.00001) {
            record.cells.push_back({Format("I%1.0lf_0_180_%1.0lf", 0.0, deltaGamma), text});
        }
    }
    return record;
}

LoadStatus LoadImportRecord(CLuminaire& lum, const ImportRecord& record, std::int32_t workbookNo,
                            const std::string& file) {
    const RowLookup lookup = [&record](std::string_view column) { return record.Cell(column); };
    CatalogueTexts texts;
    const std::int32_t recordNo = ParseLeadingInt(record.Cell("Věta").value_or("0"));
    LoadStatus status = LoadLuminaireCatalogue(lum, lookup, workbookNo, recordNo, file, texts);
    if (!status.ok) return status;
    status = LoadIntensitySheet(lum, texts.table, record.cells, file);
    if (!status.ok) return status;
    lum.ComputeLuminances(texts.c0Luminances, texts.c90Luminances);
    return LoadStatus::Ok();
}

}  // namespace orvia::luminaires
