// libFuzzer target: any bytes given to the predecessor project reader give
// a room or a refusal, never a crash, a hang or an outsized allocation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/fuzz/import_fuzz_check.h"
#include "import/predecessor_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvia::import::PredecessorProject project;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!orvia::import::ReadPredecessorProject(bytes, "fuzz", project, kFuzzBudgetBytes)) return 0;
    if (project.codes.size() != project.room.LampSystems.size()) std::abort();
    CheckImportedRooms({std::move(project.room)});
    return 0;
}
