#include "import/read_budget.h"

#include <limits>

#include "import/import_strings.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::import {

ReadBudget::ReadBudget(std::size_t fileBytes, std::size_t floor) {
    const std::size_t most = std::numeric_limits<std::size_t>::max();
    const std::size_t perBytes = fileBytes > most / kReadBytesPerFileByte ? most : fileBytes * kReadBytesPerFileByte;
    limit_ = perBytes > most - floor ? most : floor + perBytes;
}

bool ReadBudget::Take(std::size_t count, std::size_t bytesEach) {
    const std::size_t left = limit_ - used_;
    if (exceeded_ || (bytesEach != 0 && count > left / bytesEach)) {
        exceeded_ = true;
        return false;
    }
    used_ += count * bytesEach;
    return true;
}

Status ReadBudget::Error(const std::string& path) const {
    const long megabytes = static_cast<long>(limit_ >> 20);
    return Status::Error(kIdsImportTooLarge,
                         Format(LoadString(kIdsImportTooLarge).c_str(), path.c_str(), megabytes));
}

}  // namespace orvia::import
