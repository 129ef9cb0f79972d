#pragma once
// Reduced luminance coefficient tables of the road surface classes, files
// "KVX_JV<class>.dat": r by tan gamma (rows) and beta (columns), in the
// file's unit (r normalised to Q0, times 1000), and the class's Q0.
#include <array>
#include <optional>
#include <string>

#include "platform/host.h"

namespace orvia::calc {

inline constexpr int kRoadTableRows = 29;     // tan gamma keys
inline constexpr int kRoadTableColumns = 20;  // beta keys

// The document's `RoadTable`.
struct RoadTable {
    std::array<double, kRoadTableColumns> betaKeys{};      // degrees, ascending
    std::array<double, kRoadTableRows> tanGammaKeys{};     // ascending
    std::array<std::array<double, kRoadTableColumns>, kRoadTableRows> values{};
};

// A table as loaded, with the Q0 of its caption and the caption itself
// (the caption line without "@$", its leading blank included).
struct LoadedRoadTable {
    RoadTable table;
    double q0 = 0.0;
    std::string caption;
};

// "KVX_JV<class>.dat".
std::string RoadTableFileName(int roadSurfaceClass);

// Reads the table of a road surface class from the data folder.
// Lines: "@$..." is the caption, whose Q0 is the number between the last
// blank and the last ")"; other "@" lines and lines of fewer than 5
// characters are skipped; the first other line is the header (a number that
// is ignored, then 20 beta keys), the next 29 are rows (tan gamma key, then
// 20 values), all comma-separated; later lines are not read.
// A missing file shows "Nelze otevřít soubor %s ! (existuje ?)"; a file with
// fewer rows or numbers than that, keys that do not ascend, or a value that is
// negative or not a number shows "Chyba při čtení ze souboru %s !"; a file
// without a positive Q0 shows its own message. Nothing is returned then, so
// that no zero or earlier table takes its place.
std::optional<LoadedRoadTable> LoadRoadTable(const std::string& dataFolder, int roadSurfaceClass,
                                             MessageHost& messages);

// r at angle beta (degrees) and tan gamma: straight-line along beta within
// the bracketing columns (the first pair below the first key, the last pair
// above the last), then along tan gamma between the bracketing rows; at or
// beyond the last tan gamma key along beta in the last row only. A value
// that is not a number gives 0.
double InterpolateRoadTable(const RoadTable& table, double beta, double tanGamma);

// The caption of a class's file: its second line without "@$", or an empty
// text when the file is missing or its second line does not begin with "@$".
std::string GetRoadTableFileName(const std::string& dataFolder, int roadSurfaceClass);

}  // namespace orvia::calc
