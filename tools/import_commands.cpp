// orvia-tool command that converts an older project (the predecessor's
// ".inw", the daylight program's version-3 ".inw" or version-4 ".blv") into
// a new project file, the kind told by the file's first bytes.
#include <iostream>

#include "import/project_import.h"
#include "model/project_file.h"
#include "platform/archive.h"
#include "tools/tool_command.h"
#include "tools/tool_document.h"

namespace orvia::tool {
namespace {

int RunImportOld(const std::vector<std::string>& args) {
    if (args.size() != 4 || args[1] != "--data") {
        std::cerr << "usage: orvia-tool import-old FILE --data DIR OUT.orv\n";
        return 2;
    }
    const std::string& path = args[0];
    std::vector<std::uint8_t> bytes;
    if (const Status read = ReadFileBytes(path, bytes); !read) {
        std::cerr << read.Text() << "\n";
        return 1;
    }
    ToolDocument tool(model::CurrentTime());
    document::COrviaDoc& doc = tool.Doc();
    if (!doc.NewDocument(model::kProjectInterior)) return 1;
    StderrLog log;
    Host host = doc.HostServices();
    host.log = &log;
    Status status;
    switch (import::DetectImportKind(bytes)) {
        case import::ImportKind::Predecessor:
            status = import::ImportPredecessorProject(path, doc, host, {args[2], luminaires::kDataFilePrefix});
            break;
        case import::ImportKind::BelvanV3: status = import::ImportBelvanV3Room(path, doc, host); break;
        case import::ImportKind::BelvanV4: status = import::ImportBelvanV4Project(path, doc, host); break;
    }
    // The message was shown (printed) by the import itself.
    if (!status) return 1;
    return doc.OnSaveDocument(args[3]) ? 0 : 1;
}

}  // namespace

std::vector<ToolCommand> ImportCommands() {
    return {{"import-old", "import-old FILE --data DIR OUT.orv",
             "convert an older project (.inw of the predecessor or of Belvan 3, .blv of Belvan 4) into a project",
             RunImportOld}};
}

}  // namespace orvia::tool
