/*
 * Loads a whole photometric file into a string as raw bytes, without decoding any text. When
 * reading fails it returns false, leaves the caller's string unchanged and shows a warning if a
 * message host was given.
 */
#include "luminaires/file_bytes.h"

#include <cstdint>
#include <vector>

#include "luminaires/luminaire_strings.h"
#include "platform/archive.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/host.h"
#include "platform/string_table.h"

namespace orvia::luminaires {

bool ReadPhotometricFile(const std::string& path, std::string& bytes, MessageHost* messages) {
    std::vector<std::uint8_t> data;
    if (!ReadFileBytes(path, data)) {
        if (messages) {
            messages->ShowMessage(Format(LoadString(kIdsCannotOpenFile).c_str(), path.c_str()), MsgIcon::Warning,
                                  MsgButtons::Ok);
        }
        return false;
    }
    bytes.assign(data.begin(), data.end());
    return true;
}

}  // namespace orvia::luminaires
