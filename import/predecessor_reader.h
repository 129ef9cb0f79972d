#pragma once
// Reader of the predecessor program's project text files (".inw", first
// line "@KVX"): one room with its calculation settings, isoline levels, one
// task area, regular luminaire arrays and obstacle systems.
//
// Contract: the whole file is given as bytes (Windows-1250, CR LF or LF,
// lines of at most 510 characters, the rest of a longer line being the next
// line); lengths are millimetres and come out in metres. The reader never
// allocates from an unchecked count: points and luminaires per direction
// are at most 1023, a system holds at most model::kMaxLuminairesPerSystem
// luminaires, the number of blocks must fit the lines left, and the grid,
// luminaires and obstacles built from the counts come out of the read
// budget of read_budget.h (a file asking for more is refused with that
// limit named). A file
// that ends before its last block, a header that is not "@KVX" then "@"
// (compared as written), or a count out of range gives a failure with the
// text to show and no room. The luminaire and light-source codes are
// returned beside the room for the resolution through the workbooks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/read_budget.h"
#include "model/room.h"
#include "platform/status.h"

namespace orvia::import {

// The predecessor's numbering of one luminaire system (block line b).
struct PredecessorCodes {
    std::int32_t luminaire = 0;  // manufacturer * 10000 + number in its catalogue
    std::int32_t source = 0;     // light-source code
    std::int32_t power = 0;      // lamp power
};

struct PredecessorProject {
    model::CRoom room;
    // One entry per luminaire system of the room, in the same order.
    std::vector<PredecessorCodes> codes;
};

// `path` names the file in messages; `budgetBytes` is the read budget (the
// fuzz target reads with a smaller one, to run fast).
Status ReadPredecessorProject(std::string_view bytes, const std::string& path, PredecessorProject& out,
                              std::size_t budgetBytes = kImportBudgetBytes);

// An isoline line: the blank-separated fields whose value is above
// 0.00001, kept as written.
std::vector<std::string> ReadIsolineLevels(std::string_view line);

}  // namespace orvia::import
