// orvia-tool commands for project files: make a new one, dump one as JSON,
// and write one back from JSON.
#include <iostream>

#include "document/document.h"
#include "model/project_file.h"
#include "model/project_json.h"
#include "platform/archive.h"
#include "platform/settings_store.h"
#include "tools/tool_command.h"
#include "tools/tool_document.h"

namespace orvia::tool {
namespace {

// The tool's own runs add no editing time: the session "begins" at the save.
bool SaveProject(const model::ProjectFile& project, const std::string& path) {
    const Status saved = project.Save(path, project.OpenTime);
    if (!saved) std::cerr << saved.Message() << "\n";
    return saved.ok();
}

int RunNew(const std::vector<std::string>& args) {
    if (args.size() != 2 || (args[0] != "interior" && args[0] != "outdoor")) {
        std::cerr << "usage: orvia-tool new interior|outdoor OUT.orv\n";
        return 2;
    }
    const int type = args[0] == "interior" ? model::kProjectInterior : model::kProjectOutdoor;
    // The tool's own runs add no editing time: the clock stands still.
    ToolDocument tool(model::CurrentTime());
    document::COrviaDoc& doc = tool.Doc();
    if (!doc.NewDocument(type)) return 1;
    return doc.OnSaveDocument(args[1]) ? 0 : 1;
}

int RunDump(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: orvia-tool dump FILE.orv\n";
        return 2;
    }
    model::ProjectFile project;
    model::LoadOptions options;
    options.asStored = true;
    if (const Status loaded = project.Load(args[0], options); !loaded) {
        std::cerr << loaded.Message() << "\n";
        return 1;
    }
    std::cout << model::ProjectToJson(project);
    return std::cout.good() ? 0 : 1;
}

int RunLoadJson(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::cerr << "usage: orvia-tool load-json FILE.json OUT.orv\n";
        return 2;
    }
    // A regular file only: a FIFO would hang the tool.
    std::vector<std::uint8_t> bytes;
    if (const Status read = ReadFileBytes(args[0], bytes); !read) {
        std::cerr << read.Text() << "\n";
        return 1;
    }
    const std::string text(bytes.begin(), bytes.end());
    model::ProjectFile project;
    if (const Status read = model::ProjectFromJson(text, project); !read) {
        std::cerr << args[0] << ": " << read.Message() << "\n";
        return 1;
    }
    return SaveProject(project, args[1]) ? 0 : 1;
}

}  // namespace

std::vector<ToolCommand> ModelCommands() {
    return {
        {"new", "new interior|outdoor OUT.orv", "write a new project made with default settings", RunNew},
        {"dump", "dump FILE.orv", "print every stored field of a project as JSON", RunDump},
        {"load-json", "load-json FILE.json OUT.orv", "write a project from the JSON of dump",
         RunLoadJson},
    };
}

}  // namespace orvia::tool
