// libFuzzer target: any bytes given to the version-3 room reader give a
// room or a refusal, never a crash, a hang or an outsized allocation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/belvan3_reader.h"
#include "import/fuzz/import_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvia::model::CRoom room;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!orvia::import::ReadBelvanV3Room(bytes, "fuzz", room, kFuzzBudgetBytes)) return 0;
    CheckImportedRooms({std::move(room)});
    return 0;
}
