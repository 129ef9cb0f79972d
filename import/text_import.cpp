/*
 * Helpers for text imports: reading lines with a failure that lasts, building path messages, and
 * turning per-axis values into vectors.
 */
#include "import/text_import.h"

#include "import/import_strings.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::import {

Status ReadError(const std::string& path) { return PathError(kIdsReadError, path); }

Status PathError(int messageId, const std::string& path) {
    return Status::Error(messageId, Format(LoadString(messageId).c_str(), path.c_str()));
}

bool TextImportLines::Next(std::string& line) {
    // Failure is sticky: once a read fails, later calls return false with an empty line, so a
    // caller may read several lines and check Failed() once.
    if (failed_ || !lines_.ReadLine(line)) {
        failed_ = true;
        line.clear();
        return false;
    }
    return true;
}

AxisChoice ChooseAxes(const bool present[3]) {
    AxisChoice choice;
    // With x and z present but not y, first is 0 and second stays -1: z is dropped.
    if (present[0]) {
        choice.first = 0;
        if (present[1]) choice.second = 1;
    } else if (present[1]) {
        choice.first = 1;
        if (present[2]) choice.second = 2;
    } else if (present[2]) {
        choice.first = 2;
    }
    return choice;
}

model::CVector AxisVector(int axis, double value) {
    model::CVector v{0, 0, 0};
    if (axis == 0) v.x = value;
    if (axis == 1) v.y = value;
    if (axis == 2) v.z = value;
    return v;
}

bool CountInRange(std::int32_t count) { return count >= 0 && count <= kMaxCountPerDirection; }

}  // namespace orvia::import
