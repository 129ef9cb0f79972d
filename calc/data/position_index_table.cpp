#include "calc/data/position_index_table.h"

#include <cmath>
#include <vector>

#include "calc/data/calc_data_strings.h"
#include "calc/data/data_file.h"
#include "platform/common_string_ids.h"
#include "platform/line_reader.h"

namespace orvia::calc {
namespace {

// The lookup brackets a ratio by multiplying it by 10, so the keys must be
// the multiples of 0.1 from 0; any other grid would be read at wrong cells.
constexpr double kKeyTolerance = 1e-6;

bool IsKeyOfIndex(double key, int index) { return NearlyEqual(key, index * 0.1, kKeyTolerance); }

// Fields 0..20 of a TAB-separated line as numbers; field 0 is skipped when
// it is a label. Nothing when a field is missing or not a number.
std::optional<std::vector<double>> ReadTableLine(const std::string& line, bool labelFirst) {
    std::string_view rest = line;
    if (labelFirst) {
        const std::size_t tab = rest.find('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(tab + 1);
    }
    const std::size_t wanted = labelFirst ? kPositionIndexColumns : kPositionIndexColumns + 1;
    std::vector<double> numbers = ReadNumberFields(rest, '\t', wanted);
    if (numbers.size() < wanted) return std::nullopt;
    return numbers;
}

}  // namespace

std::optional<PositionIndexTable> LoadPositionIndexTable(const std::string& dataFolder, MessageHost& messages) {
    LineReader reader;
    const std::optional<std::string> path = OpenDataFile(dataFolder, kPositionIndexFileName, reader, messages);
    if (!path) return std::nullopt;

    PositionIndexTable table;
    std::string line;
    const auto fail = [&] {
        ShowDataError(messages, kIdsReadError, *path);
        return std::nullopt;
    };

    if (!reader.ReadLine(line)) return fail();
    const auto header = ReadTableLine(line, true);
    if (!header) return fail();
    for (int c = 0; c < kPositionIndexColumns; ++c) {
        table.verticalKeys[c] = (*header)[c];
        if (!IsKeyOfIndex(table.verticalKeys[c], c)) return fail();
    }

    for (int r = 0; r < kPositionIndexRows; ++r) {
        if (!reader.ReadLine(line)) return fail();
        const auto row = ReadTableLine(line, false);
        if (!row) return fail();
        table.lateralKeys[r] = (*row)[0];
        if (!IsKeyOfIndex(table.lateralKeys[r], r)) return fail();
        for (int c = 0; c < kPositionIndexColumns; ++c) table.values[r][c] = (*row)[c + 1];
    }
    return table;
}

double InterpolatePositionIndex(const PositionIndexTable& table, double lateralRatio, double verticalRatio) {
    const double x = lateralRatio;
    const double y = verticalRatio;
    if (!std::isfinite(x) || !std::isfinite(y)) return -1.0;
    if (y <= -1e-9 || x <= -1e-9 || x >= 2.9999 || y >= 1.8999) return -1.0;
    if (x <= 0.0001 && y <= 0.0001) return 1.0;

    // Truncation after a small lift, so that 0.3 read as 0.29999... still
    // lands in its own bracket; the fraction may then be slightly negative.
    const int iy = static_cast<int>(y * 10.0 + 0.00001);
    const int ix = static_cast<int>(x * 10.0 + 0.00001);
    const double fy = (y - table.verticalKeys[iy]) * 10.0;
    const double fx = (x - table.lateralKeys[ix]) * 10.0;
    const auto& p = table.values;
    const double a = p[ix][iy] + (p[ix][iy + 1] - p[ix][iy]) * fy;
    const double b = p[ix + 1][iy] + (p[ix + 1][iy + 1] - p[ix + 1][iy]) * fy;
    return a + (b - a) * fx;
}

}  // namespace orvia::calc
