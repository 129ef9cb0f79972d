#pragma once
// The workbook globals that name sheets by their position, rewritten for
// the places the sheets of a patched workbook get: the sheet ranges of
// EXTERNSHEET (which formulas and names use), the sheet of a local NAME,
// the internal SUPBOOK's sheet count and the selected sheets of WINDOW1.
// A formula or name that would point at a deleted sheet, or at a range of
// sheets that would not stay together in order, cannot be carried: the
// write is refused with the reason.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dbaccess/xls/workbook_source.h"

namespace korvel::xls {

// placeOf[k]: the new position of the source's sheet k, -1 when it is
// deleted; count: the sheets written. Fills payloads with the new payload
// of each globals record (by its index in source.globals) that changes.
bool SheetPositionRecords(const WorkbookSource& source, const std::vector<int>& placeOf, std::size_t count,
                          std::map<std::size_t, std::vector<std::uint8_t>>& payloads, std::string& error);

}  // namespace korvel::xls
