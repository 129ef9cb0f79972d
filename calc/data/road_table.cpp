/*
 * Turns the file of one road surface class into a table and evaluates it at a given direction.
 * Loading takes caption, header and rows in a single pass, checks the key order, then extracts Q0
 * from the caption, and hands out either a complete result or nothing. Interpolation relies on
 * those load checks instead of repeating them, and does not apply Q0 to what it returns. Reading
 * the caption alone is a separate, silent path that shows no message on failure.
 */
#include "calc/data/road_table.h"

#include <cmath>
#include <vector>

#include "calc/data/calc_data_strings.h"
#include "calc/data/data_file.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/line_reader.h"
#include "platform/paths.h"

namespace orvia::calc {
namespace {

constexpr std::size_t kMinLineLength = 5;
// The row key, or the ignored first number of the header, plus 20 columns: 21.
constexpr std::size_t kNumbersPerLine = kRoadTableColumns + 1;

bool IsCaptionLine(const std::string& line) { return line.rfind("@$", 0) == 0; }

// Characters, not bytes: the captions hold Czech letters.
std::size_t CharacterCount(const std::string& utf8) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are left out, so a two-byte Czech letter
    // counts once.
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Q0 of a caption: the number between the last blank before the last ")"
// and that ")", as in "... (Q0 = 0.07)". 0 when there is none.
double CaptionQ0(const std::string& caption) {
    const std::size_t close = caption.rfind(')');
    if (close == std::string::npos || close == 0) return 0.0;
    // Starting at close - 1 needs close > 0, hence the test above. In "(Q0 = 0.07)" the blank
    // found is the one after "=", which leaves "0.07".
    const std::size_t blank = caption.rfind(' ', close - 1);
    if (blank == std::string::npos) return 0.0;
    double q0 = 0.0;
    if (!ParseDouble(std::string_view(caption).substr(blank + 1, close - blank - 1), q0)) return 0.0;
    return std::isfinite(q0) ? q0 : 0.0;
}

template <std::size_t N>
bool Ascending(const std::array<double, N>& keys) {
    for (std::size_t i = 1; i < N; ++i) {
        // Written as a negation so that a key that is not a number fails too, as do equal keys.
        if (!(keys[i] > keys[i - 1])) return false;
    }
    return true;
}

// Reads the header and rows from the reader; false when the table is short
// or a line lacks numbers. Caption lines met on the way set the caption.
bool ReadTable(LineReader& reader, LoadedRoadTable& loaded) {
    std::string line;
    // Goes from -1 (header pending) to 0 and then counts rows. The loop stops at 29 without
    // reading further, so a caption placed after the last row is not seen.
    int rowsRead = -1;  // the header comes first
    while (rowsRead < kRoadTableRows && reader.ReadLine(line)) {
        if (IsCaptionLine(line)) {
            // A later caption replaces an earlier one.
            loaded.caption = line.substr(2);
            continue;
        }
        // The length test comes first, so front() is not called on an empty line.
        if (CharacterCount(line) < kMinLineLength || line.front() == '@') continue;

        const std::vector<double> numbers = ReadNumberFields(line, ',', kNumbersPerLine);
        if (numbers.size() < kNumbersPerLine) return false;
        if (rowsRead < 0) {
            for (int c = 0; c < kRoadTableColumns; ++c) loaded.table.betaKeys[c] = numbers[c + 1];
        } else {
            loaded.table.tanGammaKeys[rowsRead] = numbers[0];
            for (int c = 0; c < kRoadTableColumns; ++c) {
                if (numbers[c + 1] < 0.0) return false;
                loaded.table.values[rowsRead][c] = numbers[c + 1];
            }
        }
        ++rowsRead;
    }
    // The interpolation divides by key differences, so they must be positive.
    return rowsRead == kRoadTableRows && Ascending(loaded.table.betaKeys) && Ascending(loaded.table.tanGammaKeys);
}

}  // namespace

std::string RoadTableFileName(int roadSurfaceClass) { return Format("KVX_JV%d.dat", roadSurfaceClass); }

std::optional<LoadedRoadTable> LoadRoadTable(const std::string& dataFolder, int roadSurfaceClass,
                                             MessageHost& messages) {
    LineReader reader;
    const auto path = OpenDataFile(dataFolder, RoadTableFileName(roadSurfaceClass), reader, messages);
    if (!path) return std::nullopt;

    LoadedRoadTable loaded;
    if (!ReadTable(reader, loaded)) {
        ShowDataError(messages, kIdsReadError, *path);
        return std::nullopt;
    }
    // Without Q0 every luminance would silently come out as 0.
    loaded.q0 = CaptionQ0(loaded.caption);
    // Checked after the table, so a file with both faults reports the read error.
    if (!(loaded.q0 > 0.0)) {
        ShowDataError(messages, kIdsRoadNoQ0, *path);
        return std::nullopt;
    }
    return loaded;
}

double InterpolateRoadTable(const RoadTable& table, double beta, double tanGamma) {
    if (!std::isfinite(beta) || !std::isfinite(tanGamma)) return 0.0;
    const auto& bk = table.betaKeys;
    const auto& tk = table.tanGammaKeys;
    const auto& r = table.values;

    // Starts at the last column pair, which stays chosen when beta lies above the last key.
    int i = kRoadTableColumns - 2;
    if (beta < bk[0]) {
        i = 0;
    } else {
        for (int k = 0; k < kRoadTableColumns - 1; ++k) {
            if (bk[k] <= beta && beta <= bk[k + 1]) {
                i = k;
                break;
            }
        }
    }
    // The last row has no row after it; this value means "beyond the table" and must be caught
    // before j + 1 is used.
    int j = kRoadTableRows - 1;
    if (tanGamma < tk[0]) {
        j = 0;
    } else {
        for (int k = 0; k < kRoadTableRows - 1; ++k) {
            if (tk[k] <= tanGamma && tanGamma <= tk[k + 1]) {
                j = k;
                break;
            }
        }
    }

    // Not clamped: outside the keys fb is below 0 or above 1 and the line is extended. Between
    // keys 10 and 15, beta 12 gives 0.4.
    const double fb = (beta - bk[i]) / (bk[i + 1] - bk[i]);
    const auto alongBeta = [&](int row) { return r[row][i] + (r[row][i + 1] - r[row][i]) * fb; };
    if (tanGamma >= tk[kRoadTableRows - 1] || j == kRoadTableRows - 1) return alongBeta(kRoadTableRows - 1);
    const double a = alongBeta(j);
    const double b = alongBeta(j + 1);
    return a + (b - a) * (tanGamma - tk[j]) / (tk[j + 1] - tk[j]);
}

// Yields the caption, not a file name. Unlike the loader, which takes a caption from other
// positions as well, this looks at the second line alone.
std::string GetRoadTableFileName(const std::string& dataFolder, int roadSurfaceClass) {
    const auto path = FindFileNoCase(dataFolder, RoadTableFileName(roadSurfaceClass));
    LineReader reader;
    if (!path || !reader.Open(*path)) return {};
    std::string line;
    if (!reader.ReadLine(line) || !reader.ReadLine(line) || !IsCaptionLine(line)) return {};
    return line.substr(2);
}

}  // namespace orvia::calc
