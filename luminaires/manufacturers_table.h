#pragma once
// The manufacturers' workbook ("KVX-VYROBCI.xls"): its first sheet has one
// row per manufacturer, the code `Kód` in the first column, the name in the
// second and the workbook's verification text in "SERIAL".
#include <optional>
#include <string>
#include <vector>

#include "dbaccess/cdata.h"
#include "luminaires/workbook_names.h"
#include "platform/status.h"

namespace orvia::luminaires {

class ManufacturersTable {
public:
    // Opens the workbook read-only with its first sheet; fails with the
    // warning (61446 or 61447) to show when either cannot be opened.
    Status Open(const DataLocation& where);

    // Finds the manufacturer's row; false when there is none.
    bool Find(long code);
    // Cells of the row found last; nullopt when they cannot be read.
    std::optional<std::string> Serial();
    std::optional<std::string> Name();

    // Code and name of every row where both can be read.
    void AllRows(std::vector<std::string>& codes, std::vector<std::string>& names);

private:
    CData db_;
};

}  // namespace orvia::luminaires
