#pragma once
// The position-index table of the unified glare rating, file "KVX-PI.dat":
// P by lateral ratio T/R (rows) and vertical ratio H/R (columns).
#include <array>
#include <optional>
#include <string>

#include "platform/host.h"

namespace orvia::calc {

inline constexpr const char* kPositionIndexFileName = "KVX-PI.dat";
inline constexpr int kPositionIndexRows = 31;     // T/R 0.0, 0.1, ... 3.0
inline constexpr int kPositionIndexColumns = 20;  // H/R 0.0, 0.1, ... 1.9

// The document's `PositionIndices`.
struct PositionIndexTable {
    std::array<double, kPositionIndexColumns> verticalKeys{};  // H/R
    std::array<double, kPositionIndexRows> lateralKeys{};      // T/R
    std::array<std::array<double, kPositionIndexColumns>, kPositionIndexRows> values{};
};

// Reads "KVX-PI.dat" from the data folder: a header line (a corner label,
// then the 20 H/R keys), then 31 lines of a T/R key and 20 indices, fields
// separated by one TAB; later lines are ignored. A missing file shows
// "Nelze otevřít soubor %s ! (existuje ?)"; a file that ends early, a line
// without field 20, a field that is not a number, or keys other than the
// multiples of 0.1 that the lookup assumes show "Chyba při čtení ze souboru
// %s !". Either way nothing is returned.
std::optional<PositionIndexTable> LoadPositionIndexTable(const std::string& dataFolder, MessageHost& messages);

// Position index at lateral ratio x = T/R and vertical ratio y = H/R:
// -1 outside the table (a negative ratio, x >= 2.9999 or y >= 1.8999, or a
// ratio that is not a number), 1 on the line of sight (both ratios 0.0001 or
// less), otherwise bilinear between the four surrounding cells.
double InterpolatePositionIndex(const PositionIndexTable& table, double lateralRatio, double verticalRatio);

}  // namespace orvia::calc
