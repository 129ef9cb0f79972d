// libFuzzer target: any bytes given to the project loader must give a
// project or a refusal, never a crash, a hang or an outsized allocation.
// A loaded project must also store and load again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "model/project_file.h"
#include "model/project_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using orvia::model::ProjectFile;
    const std::vector<std::uint8_t> bytes(data, data + size);
    ProjectFile project;
    if (!project.LoadBytes(bytes, "fuzz")) return 0;
    const auto stored = project.Store(project.OpenTime);
    ProjectFile again;
    if (!again.LoadBytes(stored, "fuzz")) std::abort();
    if (again.Store(again.OpenTime) != stored) std::abort();
    ProjectFile fromJson;
    if (!orvia::model::ProjectFromJson(orvia::model::ProjectToJson(project), fromJson)) std::abort();
    return 0;
}
