// libFuzzer target: the JSON project loader must give a project or a
// refusal for any text, never a crash, a hang or an outsized allocation; a
// loaded project must store as JSON and load again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/project_file.h"
#include "model/project_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    orvia::model::ProjectFile project;
    if (!orvia::model::ProjectFromJson(text, project)) return 0;
    const std::string stored = orvia::model::ProjectToJson(project);
    orvia::model::ProjectFile again;
    if (!orvia::model::ProjectFromJson(stored, again)) std::abort();
    if (orvia::model::ProjectToJson(again) != stored) std::abort();
    return 0;
}
