// libFuzzer target: taking a workbook apart record by record and writing
// it back unchanged, and with changed cells and hidden rows, must reject or
// handle any bytes without crashing, hanging or reading outside them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dbaccess/xls/workbook_update.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    korvel::xls::WorkbookSource source;
    std::string error;
    if (!korvel::xls::ReadWorkbookSource(std::vector<std::uint8_t>(data, data + size), source, error)) return 0;
    std::vector<korvel::xls::SheetChange> plan;
    for (std::size_t i = 0; i < source.sheets.size(); ++i)
        plan.push_back({static_cast<int>(i), source.sheets[i].name, {}, {}});
    std::vector<std::uint8_t> out;
    korvel::xls::BuildUpdatedFile(source, plan, out, error);
    if (!plan.empty()) {
        plan[0].cells[{3, 2}] = {korvel::DbValue::Text("fuzz"), {}};
        plan[0].cells[{70000 % 65536, 1}] = {korvel::DbValue::Real(1.5), {}};
        plan[0].hiddenRows = {0, 3, 4, 65535};
        korvel::xls::BuildUpdatedFile(source, plan, out, error);
    }
    return 0;
}
