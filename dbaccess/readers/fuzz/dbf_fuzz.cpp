// libFuzzer target: the dBASE reader must read or refuse any table and memo
// bytes without a crash, a hang or an outsized allocation. The input is the
// table; its last quarter doubles as the memo file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dbaccess/readers/dbf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    korvel::DbTable table;
    (void)korvel::ParseDbf(bytes, bytes.substr(size - size / 4), table);
    return 0;
}
