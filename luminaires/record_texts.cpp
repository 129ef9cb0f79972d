#include "luminaires/record_texts.h"

#include <algorithm>
#include <cmath>

#include "luminaires/luminaire_strings.h"
#include "luminaires/text_fields.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::luminaires {
namespace {

// Finer steps than this cannot be written in a table name ("%1.0lf" of ten
// times the step) and would only make the sampling loops long.
// Compared with a tolerance: 0.1 read from a name is not exactly 0.1.
constexpr double kSmallestGammaStep = 0.1 - 1e-6;

std::string Cell(const RowLookup& row, std::string_view column) {
    return row(column).value_or(std::string());
}

double FieldOrZero(const std::vector<std::string_view>& fields, std::size_t index) {
    return index < fields.size() ? StrToDouble(fields[index]) : 0.0;
}

void ReadDimensions(const std::string& text, double& a, double& b, double& c) {
    const auto fields = SplitFields(text, ';');
    a = FieldOrZero(fields, 0) * 0.001;
    b = FieldOrZero(fields, 1) * 0.001;
    c = FieldOrZero(fields, 2) * 0.001;
}

void ApplyShapeRules(CLuminaire& lum) {
    lum.ShapeFlag = 0;
    if (lum.Width <= 0.0001) {
        lum.Width = lum.Length;
        lum.ShapeFlag = 1;
    }
    if (lum.Height <= 0.0001) {
        lum.Height = lum.Length;
        if (lum.ShapeFlag == 1) lum.ShapeFlag = 2;
    }
    if (lum.LumWidth <= 0.0001) {
        lum.LumWidth = lum.LumLength;
        if (lum.LumWidth <= 0.0001) lum.LumWidth = 0.0001;
    }
    if (lum.LumHeight <= 0.0001) lum.LumHeight = 0.0001;
}

std::string ColumnMessage(int columnNumber, const std::string& name) {
    return Format(LoadString(kIdsIntensityColumnName).c_str(), columnNumber, name.c_str());
}

// Angles within this of a whole degree are that degree (names and steps
// are written with one decimal).
constexpr double kAngleTolerance = 0.01;

// An angle snapped to the whole degree it lies within the tolerance of.
double Snapped(double angle) {
    const double whole = std::round(angle);
    return std::fabs(angle - whole) <= kAngleTolerance ? whole : angle;
}

bool IsWholeDegree(double angle) { return angle == std::round(angle); }

// One stored C plane: its angle and its samples (gamma, value x ScaleFactor)
// from every column of that plane, in column order.
struct StoredPlane {
    double c = 0;
    std::vector<std::pair<double, double>> samples;
    int row[kGammaAngleCount] = {};  // the plane at every whole degree of gamma
};

// The samples of one column, from gamma g0 to g1 by s.
void ReadColumnSamples(CLuminaire& lum, double g0, double g1, double s, const std::string& cell,
                       StoredPlane& plane) {
    const auto fields = SplitFields(cell, ';');
    const int firstField = static_cast<int>(g0 / s + 0.01);
    // Stepping by multiplication keeps the count of samples exact however
    // long the column is.
    for (int step = 0;; ++step) {
        const double g = g0 + step * s;
        if (!(g <= g1 + 0.01)) break;
        const int field = static_cast<int>(g / s + 0.01) - firstField;
        const int raw = (field >= 0 && field < static_cast<int>(fields.size())) ? ParseLeadingInt(fields[field]) : 0;
        const double value = raw * lum.ScaleFactor;
        lum.MaxIntensity = std::max(lum.MaxIntensity, ClampToInt(value));
        plane.samples.emplace_back(Snapped(g), value);
    }
}

// The plane's row at every whole degree between its first and last sample:
// a sample at a whole degree is stored as it is (whole candelas, towards
// zero); a degree between two samples is interpolated linearly between
// them and rounded. Samples at fractions of a degree are never moved onto
// a neighbouring degree. Outside the sampled range the row stays 0.
void BuildPlaneRow(StoredPlane& plane) {
    auto& samples = plane.samples;
    // A later column for the same angles replaces the earlier values.
    std::stable_sort(samples.begin(), samples.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<double, double>> unique;
    for (const auto& sample : samples) {
        if (!unique.empty() && std::fabs(unique.back().first - sample.first) <= 1e-9) {
            unique.back() = sample;
        } else {
            unique.push_back(sample);
        }
    }
    samples = std::move(unique);
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const auto [g, value] = samples[k];
        if (IsWholeDegree(g) && g >= 0 && g < kGammaAngleCount) plane.row[static_cast<int>(g)] = ClampToInt(value);
        if (k == 0) continue;
        const double ga = samples[k - 1].first;
        // The lower end as stored when it lies on a whole degree, so that
        // whole-degree tables fill exactly as they always did.
        const double p = IsWholeDegree(ga) && ga >= 0 && ga < kGammaAngleCount ? plane.row[static_cast<int>(ga)]
                                                                              : samples[k - 1].second;
        const int from = std::max(0, static_cast<int>(std::floor(ga)) + 1);
        const int to = std::min(kGammaAngleCount - 1, static_cast<int>(std::ceil(g)) - 1);
        for (int j = from; j <= to; ++j) {
            plane.row[j] = ClampToInt(p + (value - p) * (j - ga) / (g - ga) + 0.5);
        }
    }
}

// Writes the stored planes into the table: a plane at a whole degree is
// that row; the whole degrees between two consecutive planes a < b are
// interpolated between them (towards zero between two whole-degree planes,
// as the stored tables were always filled; rounded when a plane lies at a
// fraction of a degree). Degrees outside the first and last plane stay 0.
void WritePlanes(CLuminaire& lum, const std::vector<StoredPlane>& planes) {
    for (const StoredPlane& plane : planes) {
        if (IsWholeDegree(plane.c)) std::copy(plane.row, plane.row + kGammaAngleCount, lum.Intensity[static_cast<int>(plane.c)]);
    }
    if (lum.Symmetry == 0) std::copy(lum.Intensity[0], lum.Intensity[0] + kGammaAngleCount, lum.Intensity[360]);
    for (std::size_t k = 0; k + 1 < planes.size(); ++k) {
        const StoredPlane& a = planes[k];
        const StoredPlane& b = planes[k + 1];
        if (!(a.c < b.c)) continue;
        const bool whole = IsWholeDegree(a.c) && IsWholeDegree(b.c);
        const int from = static_cast<int>(std::floor(a.c)) + 1;
        const int to = static_cast<int>(std::ceil(b.c)) - 1;
        for (int c = from; c <= to; ++c) {
            int* row = lum.Intensity[c];
            for (int j = 0; j < kGammaAngleCount; ++j) {
                if (whole) {
                    const int ia = lum.Intensity[static_cast<int>(a.c)][j];
                    const std::int64_t diff = static_cast<std::int64_t>(lum.Intensity[static_cast<int>(b.c)][j]) - ia;
                    row[j] = static_cast<int>(ia + (c - static_cast<int>(a.c)) * diff / static_cast<int>(b.c - a.c));
                } else {
                    row[j] = ClampToInt(a.row[j] + (b.row[j] - a.row[j]) * (c - a.c) / (b.c - a.c) + 0.5);
                }
            }
        }
    }
}

// The planes as stored, on the table's gamma step; samples off that step
// (a column starting between two steps) are left to the expanded table.
std::vector<SheetPlane> SheetPlanesOf(const std::vector<StoredPlane>& planes, double step) {
    const long intervals = static_cast<long>(180.0 / step + 0.0001);
    std::vector<SheetPlane> out;
    out.reserve(planes.size());
    for (const StoredPlane& plane : planes) {
        SheetPlane sheet{plane.c, std::vector<double>(static_cast<std::size_t>(intervals + 1), std::nan(""))};
        for (const auto& [gamma, value] : plane.samples) {
            const double index = gamma / step;
            const long j = std::lround(index);
            if (std::fabs(index - static_cast<double>(j)) < 1e-3 && j >= 0 && j <= intervals) {
                sheet.values[static_cast<std::size_t>(j)] = value;
            }
        }
        out.push_back(std::move(sheet));
    }
    return out;
}

}  // namespace

void TableSteps(std::string_view table, double& planeSpacing, double& gammaStep) {
    const auto fields = SplitFields(table, '_');
    planeSpacing = fields.size() >= 2 ? 0.1 * StrToDouble(fields[1]) : 30.0;
    gammaStep = fields.size() >= 3 ? 0.1 * StrToDouble(fields[2]) : 5.0;
}

LoadStatus LoadLuminaireCatalogue(CLuminaire& lum, const RowLookup& row, std::int32_t workbookNo,
                                  std::int32_t recordNo, const std::string& file, CatalogueTexts& texts) {
    lum.RecordNo = recordNo;
    lum.WorkbookNo = workbookNo;
    lum.Type = Cell(row, "Typ");
    lum.Name = Cell(row, "Název");
    lum.Protection = Cell(row, "Krytí");
    lum.Block = Cell(row, "Blok");
    const std::string code = Cell(row, "Tamsel");
    lum.Code = ParseLeadingInt(code);
    lum.CodeValue = StrToDouble(code);
    lum.Power = ParseLeadingInt(Cell(row, "Výkon"));
    lum.Source = Cell(row, "Zdroj");
    lum.LampCount = ParseLeadingInt(Cell(row, "Zdrojů"));
    lum.SourceSubgroup = ParseLeadingInt(Cell(row, "PodskupinaZdroje"));
    lum.Efficiency = ParseLeadingInt(Cell(row, "Účinnost"));
    lum.Picture = Cell(row, "Picture");
    lum.LampSets = ParseLampSets(Cell(row, "ImportLamp"));

    lum.ScaleFactor = StrToDouble(row("Prepocet").value_or("1.0"));
    if (!(lum.ScaleFactor > 0.001)) lum.ScaleFactor = 1.0;

    ReadDimensions(Cell(row, "RozmCelkové"), lum.Length, lum.Width, lum.Height);
    ReadDimensions(Cell(row, "RozmSvítící"), lum.LumLength, lum.LumWidth, lum.LumHeight);
    lum.CatalogueOverall = {lum.Length, lum.Width, lum.Height};
    lum.CatalogueLuminous = {lum.LumLength, lum.LumWidth, lum.LumHeight};
    ApplyShapeRules(lum);

    lum.Symmetry = ParseLeadingInt(Cell(row, "Symetrie"));
    lum.MaintenanceCategory = ParseLeadingInt(Cell(row, "KatÚdržby"));

    // The fields are views into the cell's text, which must outlive them.
    const std::string anglesCell = Cell(row, "ÚhlyClonění");
    const auto angles = SplitFields(anglesCell, ';');
    lum.ShieldingAngle1 = ParseLeadingInt(angles[0]);
    lum.ShieldingAngle2 = angles.size() > 1 ? ParseLeadingInt(angles[1]) : 0;
    if (lum.ShieldingAngle1 > 0 && lum.ShieldingAngle2 < 1) lum.ShieldingAngle2 = lum.ShieldingAngle1;

    const auto table = row("Table");
    if (!table) {
        return LoadStatus::Failed(kIdsIntensityTableUnknown,
                                  Format(LoadString(kIdsIntensityTableUnknown).c_str(), "Table",
                                         static_cast<long>(recordNo), file.c_str()));
    }
    texts.table = *table;
    texts.c0Luminances = Cell(row, "J0_45_85");
    texts.c90Luminances = Cell(row, "J9_45_85");
    return LoadStatus::Ok();
}

LoadStatus LoadIntensitySheet(CLuminaire& lum, const std::string& table, const std::vector<SheetCell>& cells,
                              const std::string& file) {
    TableSteps(table, lum.PlaneSpacing, lum.GammaStep);
    const double s = lum.GammaStep;
    // A step of 0 would never end the sampling loop; a plane spacing of 0
    // breaks every later export of the luminaire.
    if (!(s >= kSmallestGammaStep) || !(lum.PlaneSpacing > 0)) {
        return LoadStatus::Failed(kIdsIntensityTableUnknown,
                                  Format(LoadString(kIdsIntensityTableUnknown).c_str(), table.c_str(),
                                         static_cast<long>(lum.RecordNo), file.c_str()));
    }

    lum.MaxIntensity = 0;
    lum.Intensity.Clear();
    lum.SheetPlanes.clear();
    std::vector<StoredPlane> planes;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const int columnNumber = static_cast<int>(k) + 1;
        std::string name = cells[k].column;
        std::replace(name.begin(), name.end(), '_', ' ');
        const auto fields = SplitFields(name, ' ');
        if (fields.size() < 3 || fields[0].size() < 2 || fields[1].empty() || fields[2].empty()) {
            return LoadStatus::Failed(kIdsIntensityColumnName, ColumnMessage(columnNumber, name));
        }
        const double c = Snapped(StrToDouble(fields[0].substr(1)));
        const double g0 = StrToDouble(fields[1]);
        const double g1 = StrToDouble(fields[2]);
        if (!(c >= 0 && c <= 360) || !(g0 >= 0) || !(g1 <= 180)) {
            return LoadStatus::Failed(kIdsIntensityColumnName, ColumnMessage(columnNumber, name));
        }
        if (planes.empty() || planes.back().c != c) planes.emplace_back().c = c;
        if (!cells[k].text) {
            return LoadStatus::Failed(kIdsIntensityCellUnreadable,
                                      Format(LoadString(kIdsIntensityCellUnreadable).c_str(),
                                             cells[k].column.c_str(), table.c_str(), file.c_str()));
        }
        ReadColumnSamples(lum, g0, g1, s, *cells[k].text, planes.back());
    }
    for (StoredPlane& plane : planes) BuildPlaneRow(plane);
    WritePlanes(lum, planes);
    lum.SheetPlanes = SheetPlanesOf(planes, s);
    lum.ExpandSymmetry();
    return LoadStatus::Ok();
}

void LoadLampRow(CLamp& lamp, const RowLookup& row, std::int32_t workbookNo, std::int32_t recordNo) {
    lamp.LampWorkbookNo = workbookNo;
    lamp.LampRecordNo = recordNo;
    lamp.LampGroup = ParseLeadingInt(Cell(row, "Skupina"));
    lamp.LampSubgroup = ParseLeadingInt(Cell(row, "Podskupina"));
    lamp.LampPower = ParseLeadingInt(Cell(row, "Výkon"));
    lamp.Life = ParseLeadingInt(Cell(row, "Život"));
    lamp.LampType = Cell(row, "Typ");
    lamp.LampName = Cell(row, "Název");
    lamp.Tau = StrToDouble(Cell(row, "Tau"));
    lamp.Gamma = StrToDouble(Cell(row, "Gama"));
    lamp.Flux = StrToDouble(Cell(row, "SvTok"));
    lamp.Ppr = StrToDouble(Cell(row, "Ppr"));
    lamp.Clear = ParseLeadingInt(Cell(row, "Čirý"));
    lamp.ColourRendering = StrToDouble(Cell(row, "PodBarev"));
}

}  // namespace orvia::luminaires
