#include "calc/data/utilisation_table.h"

#include <algorithm>
#include <vector>

#include "calc/data/calc_data_strings.h"
#include "calc/data/data_file.h"
#include "platform/common_string_ids.h"
#include "platform/line_reader.h"

namespace orvia::calc {
namespace {

// The spacing brackets and their reciprocal width are single-precision
// constants in the method; kept so, results match it to the last digit.
constexpr double kSpacing0 = static_cast<double>(0.4f);
constexpr double kSpacing1 = static_cast<double>(0.7f);
constexpr double kSpacing2 = 1.0;
constexpr double kPerSpacingStep = 3.3333332008785725;

// Share of one spacing line at a room cavity ratio.
double AlongCavityRatio(const std::array<double, kUtilisationRatios>& line, double cavityRatio) {
    // Compared as doubles before any conversion, so that a huge or undefined
    // ratio never reaches an integer conversion.
    if (!(cavityRatio >= 1.0)) return line[0];
    if (cavityRatio >= kUtilisationRatios) return line[kUtilisationRatios - 1];
    const int k0 = static_cast<int>(cavityRatio);
    return line[k0 - 1] + (line[k0] - line[k0 - 1]) * (cavityRatio - k0);
}

}  // namespace

std::optional<UtilisationTable> LoadUtilisationTable(const std::string& dataFolder, MessageHost& messages) {
    LineReader reader;
    const auto path = OpenDataFile(dataFolder, kUtilisationFileName, reader, messages);
    if (!path) return std::nullopt;

    UtilisationTable table;
    std::string line;
    for (int n = 0; n < kUtilisationZones * kUtilisationSpacings; ++n) {
        bool found = false;
        while (!found && reader.ReadLine(line)) found = !IsDataCommentLine(line);
        const std::vector<double> numbers = found ? ReadNumberFields(line, ',', kUtilisationRatios) : std::vector<double>{};
        bool valid = numbers.size() == kUtilisationRatios;
        for (const double share : numbers) valid = valid && share >= 0.0 && share <= 1.0;
        if (!valid) {
            ShowDataError(messages, kIdsReadError, *path);
            return std::nullopt;
        }
        auto& target = table.shares[n % kUtilisationSpacings][n / kUtilisationSpacings];
        std::copy(numbers.begin(), numbers.end(), target.begin());
    }
    return table;
}

double ZonalShare(const UtilisationTable& table, int zone, double spacingRatio, double cavityRatio) {
    if (zone < 0 || zone >= kUtilisationZones) return 0.0;
    const double t0 = AlongCavityRatio(table.shares[0][zone], cavityRatio);
    const double t1 = AlongCavityRatio(table.shares[1][zone], cavityRatio);
    const double t2 = AlongCavityRatio(table.shares[2][zone], cavityRatio);
    const double s = spacingRatio;
    if (s < kSpacing0) return t0;
    if (s < kSpacing1) return t0 + (s - kSpacing0) * (t1 - t0) * kPerSpacingStep;
    if (s < kSpacing2) return t1 + (s - kSpacing1) * (t2 - t1) * kPerSpacingStep;
    return t2;
}

}  // namespace orvia::calc
