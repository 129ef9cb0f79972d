// libFuzzer target: the compound-file reader must reject or read any bytes
// without crashing, hanging or reading outside them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dbaccess/xls/compound_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    korvel::xls::CompoundFileReader reader;
    std::string error;
    if (!reader.Open(std::vector<std::uint8_t>(data, data + size), error)) return 0;
    for (const std::string& name : reader.StreamNames()) {
        std::vector<std::uint8_t> stream;
        reader.ReadStream(name, stream, error);
    }
    return 0;
}
