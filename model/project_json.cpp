#include "model/project_json.h"

#include <exception>

#include "model/json_record_io.h"
#include "model/project_repair.h"

namespace orvia::model {

std::string ProjectToJson(const ProjectFile& project) {
    Json root = Json::object();
    root["version"] = project.FileVersion;
    JsonDumpIO io(root);
    // Dumping only reads through the references the records hand out.
    auto& mutableProject = const_cast<ProjectFile&>(project);
    SerializeProject(io, mutableProject.Header, mutableProject.LuminaireLamps, mutableProject.Rooms);
    return root.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

Status ProjectFromJson(const std::string& text, ProjectFile& out) {
    try {
        const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (root.is_discarded() || !root.is_object()) return Status::Error("not a JSON object");
        ProjectFile loaded;
        loaded.OpenTime = out.OpenTime;
        JsonLoadIO io(root);
        SerializeProject(io, loaded.Header, loaded.LuminaireLamps, loaded.Rooms);
        if (!io.Ok()) return Status::Error(io.Error());
        if (Status s = CheckProject(loaded.Rooms, "JSON", text.size()); !s) return s;
        out = std::move(loaded);
        return Status::Ok();
    } catch (const std::exception& e) {
        // Nothing above should throw; a JSON library surprise must not
        // leave the library.
        return Status::Error(e.what());
    }
}

}  // namespace orvia::model
