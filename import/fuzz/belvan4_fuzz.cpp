// libFuzzer target: any bytes given to the version-4 archive reader give
// rooms or a refusal, never a crash, a hang or an outsized allocation.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "import/belvan4_reader.h"
#include "import/fuzz/import_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvia::import::BelvanProject project;
    const std::vector<std::uint8_t> bytes(data, data + size);
    if (!orvia::import::ReadBelvanV4Project(bytes, "fuzz", orvia::model::CViewSettings(), project,
                                                 kFuzzBudgetBytes)) return 0;
    CheckImportedRooms(std::move(project.Rooms));
    return 0;
}
