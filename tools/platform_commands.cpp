// orvia-tool commands that exercise the platform layer.
#include <cstdio>
#include <iostream>

#include "platform/cp1250.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/string_table.h"
#include "tools/tool_command.h"

namespace orvia::tool {

// Exit status 1 means the id could not be read or has no text, 2 a wrong number of arguments.
static int RunString(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: orvia-tool string ID\n";
        return 2;
    }
    double id = 0;
    // The parse comes first, so HasString is not asked about text that is no number, and
    // LoadString below runs only for an id that has a string.
    if (!ParseDouble(args[0], id) || !HasString(static_cast<int>(id))) {
        std::cerr << "no string with id " << args[0] << "\n";
        return 1;
    }
    std::cout << LoadString(static_cast<int>(id)) << "\n";
    return 0;
}

// Arguments are ignored. Each folder is one key=value line; the config folder comes from its own
// call, not from the DefaultFolders structure.
static int RunFolders(const std::vector<std::string>&) {
    const DefaultFolders f = GetDefaultFolders();
    std::cout << "data=" << f.data << "\nprogram=" << f.program << "\ndocuments=" << f.documents
              << "\npictures=" << f.pictures << "\nconfig=" << UserConfigFolder() << "\n";
    return 0;
}

std::vector<ToolCommand> PlatformCommands() {
    return {
        {"string", "string ID", "print the string-table text of an id", RunString},
        {"folders", "folders", "print the default folders", RunFolders},
    };
}

}  // namespace orvia::tool
