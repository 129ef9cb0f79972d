/*
 * Tests imported rooms against the model's value limits and strips NUL bytes from their texts. The
 * test only reads the rooms and words its finding as an error; the stripping changes names in
 * place and leaves the numbers alone.
 */
#include "import/imported_values.h"

#include <algorithm>

#include "import/import_strings.h"
#include "model/project_values.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::import {

Status CheckImportedValues(const std::vector<model::CRoom>& rooms, const std::string& path) {
    const auto found = model::FindValueOutOfRange(rooms);
    if (!found) return Status::Ok();
    return Status::Error(kIdsImportValueOutOfRange,
                         Format(LoadString(kIdsImportValueOutOfRange).c_str(), path.c_str(), found->field.c_str(),
                                Format("%g m", found->value).c_str(), found->allowed.c_str()));
}

// std::remove only moves the kept characters forward, so the erase is what shortens the string; a
// text without NUL bytes stays as it is.
void RemoveNulBytes(std::string& text) { text.erase(std::remove(text.begin(), text.end(), '\0'), text.end()); }

void RemoveNulBytes(std::vector<model::CRoom>& rooms) {
    for (auto& room : rooms) {
        RemoveNulBytes(room.Name);
        RemoveNulBytes(room.RoomNumber);
        for (auto& s : room.LampSystems) RemoveNulBytes(s.Name);
        for (auto& a : room.WorkSystems) RemoveNulBytes(a.Name);
        for (auto& x : room.XSystems) RemoveNulBytes(x.Name);
    }
}

}  // namespace orvia::import
