#pragma once
// What the two text imports share: lines of at most 510 characters from a
// file read into memory (Windows-1250, CR LF or LF), the failure that ends a
// read early, the axis rule that turns three per-axis values into the
// model's two vectors, and the bound on counts.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/geometry.h"
#include "platform/line_reader.h"
#include "platform/status.h"

namespace orvia::import {

inline constexpr std::size_t kMaxLineBytes = 510;
// Lengths in the files are millimetres.
inline constexpr double kMillimetre = 0.001;
// The most points, luminaires or obstacles along one direction that the
// editors allow; a larger count is a damaged file.
inline constexpr std::int32_t kMaxCountPerDirection = 1023;

// "Chyba při čtení ze souboru %s !" with the path.
Status ReadError(const std::string& path);
// A string-table text with the path filled in.
Status PathError(int messageId, const std::string& path);

class TextImportLines {
public:
    TextImportLines(std::string_view bytes, std::string path)
        : lines_(bytes, kMaxLineBytes), path_(std::move(path)) {}

    // The next line; false (and Failed()) when the file ends first.
    bool Next(std::string& line);
    // A line read and ignored.
    bool Skip() {
        std::string ignored;
        return Next(ignored);
    }
    // True when at least n more lines may follow (a cheap upper bound).
    bool MayHoldLines(std::uint64_t n) const { return n <= lines_.LinesLeftAtMost(); }
    bool Failed() const { return failed_; }
    Status Error() const { return ReadError(path_); }
    const std::string& Path() const { return path_; }

private:
    MemoryLineReader lines_;
    std::string path_;
    bool failed_ = false;
};

// Which axes a regular array uses: the first present axis gives the first
// vector; after x the second is y (z is not used), after y it is z.
// -1 where there is none.
struct AxisChoice {
    int first = -1;
    int second = -1;
};
AxisChoice ChooseAxes(const bool present[3]);
// The vector of length `value` along axis 0, 1 or 2.
model::CVector AxisVector(int axis, double value);

// A count read from a file: 0 to kMaxCountPerDirection.
bool CountInRange(std::int32_t count);

}  // namespace orvia::import
