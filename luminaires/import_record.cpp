#include "luminaires/import_record.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

#include "luminaires/text_fields.h"
#include "platform/cp1250.h"
#include "platform/format.h"

namespace orvia::luminaires {
namespace {

int LastPlaneIndex(int symmetry, double deltaC) {
    const int whole = static_cast<int>(360.0 / deltaC + 0.0001);
    switch (symmetry) {
    case 0: return whole;
    case 1: return 0;
    case 2:
    case 3: return whole / 2;
    case 4: return whole / 4;
    default: return -1;
    }
}

// G + 1 values "v;" of the plane at `c` (in the lists' orientation) at
// gamma 0, step, 2 step, ..., 180, sampled from the lists; no plane gives
// zeros. Angles outside the listed range have no light, so a range that
// starts above 0 is padded with zeros instead of being shifted down to
// gamma 0.
std::string PlaneText(const PhotometryLists& lists, const PlaneSampler& sampler, std::optional<double> c, double step,
                      int intervals) {
    std::string text;
    const double first = lists.GammaAngles.front();
    const double last = lists.GammaAngles.back();
    std::vector<double> values;
    if (c) sampler.Sample(*c, values);
    for (int j = 0; j <= intervals; ++j) {
        const double gamma = j * step;
        double value = 0;
        if (c && gamma >= first - 0.00001 && gamma <= last + 0.00001) value = values[static_cast<std::size_t>(j)];
        text += Format("%ld;", static_cast<long>(ClampToInt(value + 0.5)));
    }
    return text;
}

// The stored plane that holds C (lists' orientation), or none when C lies
// outside the stored planes. C360 is C0: a table without its own C360
// plane closes the circle with C0, or the planes just below 360 would fade
// to zero.
std::optional<double> ListPlane(const PhotometryLists& lists, int symmetry, double c) {
    const double first = lists.CAngles.front();
    const double last = lists.CAngles.back();
    if (lists.CAngles.size() == 1 || (c >= first - 0.00001 && c <= last + 0.00001)) return c;
    if (symmetry == 0 && std::fabs(c - 360) < 0.00001 && first < 0.00001) return first;
    return std::nullopt;
}

// "15", "7.5": the C angle as a column name carries it.
std::string AngleText(double c) {
    return std::fabs(c - std::round(c)) < 0.00001 ? Format("%1.0lf", std::round(c)) : Format("%1.1f", c);
}

std::string DimensionsText(double a, double b, double c) { return Format("%1.0lf;%1.0lf;%1.0lf", a, b, c); }

}  // namespace

double StepTheNameHolds(double step) {
    const double tenths = step * 10;
    const double nearest = std::round(tenths);
    // Halfway between two tenths the finer step is taken.
    const double held = std::fabs(tenths - nearest) < 1e-4 ? nearest : std::ceil(tenths - 0.5);
    return std::max(1.0, held) / 10;
}

std::optional<std::string> ImportRecord::Cell(std::string_view column) const {
    for (const auto& [name, text] : row) {
        if (name == column) return text;
    }
    return std::nullopt;
}

namespace {

// The planes of the intensity sheet, sampled from the lists on the steps
// the table name holds.
void BuildIntensityCells(const PhotometryLists& lists, int symmetry, ImportRecord& record) {
    const double deltaC = StepTheNameHolds(lists.DeltaC);
    const double deltaGamma = StepTheNameHolds(lists.DeltaGamma);
    if (!(lists.DeltaC > 0) || !(lists.DeltaGamma > 0) || lists.GammaAngles.empty() || lists.CAngles.empty())
        return;
    const int last = LastPlaneIndex(symmetry, deltaC);
    const int intervals = static_cast<int>(180.0 / deltaGamma + 0.0001);
    std::vector<double> gammas;
    for (int j = 0; j <= intervals; ++j) gammas.push_back(j * deltaGamma);
    const PlaneSampler sampler(lists, std::move(gammas));
    for (int k = 0; k <= last; ++k) {
        // The lists run from 270 to 450 for a table mirrored about C90-C270.
        const double listC = k * deltaC + (symmetry == 3 ? 270 : 0);
        const double c = listC > 360.00001 ? listC - 360 : listC;
        const std::string text = PlaneText(lists, sampler, ListPlane(lists, symmetry, listC), deltaGamma, intervals);
        // The column carries the plane's own angle (C7.5 stays 7.5): the
        // loader interpolates the whole degrees around it.
        record.cells.push_back({Format("I%s_0_180_%1.0lf", AngleText(c).c_str(), deltaGamma), text});
        if (symmetry == 3 && std::fabs(c - 360) < 0.00001) {
            record.cells.push_back({Format("I%1.0lf_0_180_%1.0lf", 0.0, deltaGamma), text});
        }
    }
}

}  // namespace

ImportRecord BuildImportRecord(const CLuminaire& working, const PhotometryLists& lists, std::int32_t recordNo,
                               const std::string& filePath, bool eulumdat) {
    ImportRecord record;
    // The table name holds ten times each step as a whole number: a step it
    // cannot hold is replaced by the nearest one it can, and the planes are
    // sampled on that step from the file's values.
    record.table = Format("Tab%d_%1.0lf_%1.0lf", working.Symmetry, StepTheNameHolds(lists.DeltaC) * 10,
                          StepTheNameHolds(lists.DeltaGamma) * 10);
    BuildIntensityCells(lists, working.Symmetry, record);
    // The lists are in cd per 1000 lm of lamp flux: their flux in lm is the
    // light output ratio in tenths of a per cent.
    record.integratedEfficiency = IntegrateListFlux(lists, working.Symmetry) / 10;
    const long efficiency = eulumdat ? static_cast<long>(working.Efficiency)
                                     : static_cast<long>(std::lround(record.integratedEfficiency));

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
    row.emplace_back("Účinnost", Format("%ld", efficiency));
    row.emplace_back("RozmCelkové", DimensionsText(working.Length, working.Width, working.Height));
    row.emplace_back("RozmSvítící", DimensionsText(working.LumLength, working.LumWidth, working.LumHeight));
    row.emplace_back("Table", record.table);
    row.emplace_back("ImportLamp", LampSetsText(lists.LampSets));
    row.emplace_back("ImportFile", filePath);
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
