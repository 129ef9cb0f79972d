#include "app/core/command_line.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace orvia::shell {
namespace {

bool IsSwitchPrefix(char c) { return c == '/' || c == '-'; }

// "/opt/x.orv" is a path, "/o" and "/iIcad.Application" are switches.
bool LooksLikePath(const std::string& arg) {
    return arg[0] == '/' && arg.find('/', 1) != std::string::npos;
}

void TakeFile(CommandLine& line, const std::string& arg) {
    if (line.fileToOpen.empty())
        line.fileToOpen = arg;
    else if (line.render3d && line.render3dOutput.empty())
        line.render3dOutput = arg;
    else if (line.printPdf && line.printPdfOutput.empty())
        line.printPdfOutput = arg;
    else
        line.ignored.push_back(arg);
}

// The whole argument as a number; none for "12a" or an empty text.
std::optional<int> WholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::size_t used = 0;
    try {
        const int v = std::stoi(text, &used);
        if (used == text.size()) return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

bool PathExistsOnDisk(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, const PathExists& exists) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.empty()) continue;
        if (arg == "--smoke-test") {
            line.smokeTest = true;
            continue;
        }
        if (arg == "--calculate") {
            line.calculateFirst = true;
            continue;
        }
        if (arg == "--command" || arg == "--select") {
            if (i + 1 < args.size()) {
                if (arg == "--command")
                    line.commands.push_back(args[++i]);
                else
                    line.selectPath = args[++i];
            } else {
                line.ignored.push_back(arg);
            }
            continue;
        }
        if (arg == "--render-3d") {
            line.render3d = true;
            continue;
        }
        if (arg == "--print-pdf") {
            line.printPdf = true;
            continue;
        }
        if ((arg == "--room" || arg == "--view") && i + 1 < args.size()) {
            if (const std::optional<int> v = WholeNumber(args[i + 1])) {
                (arg == "--room" ? line.render3dRoom : line.render3dView) = *v;
                ++i;
                continue;
            }
        }
        if (arg == "--screenshot") {
            if (i + 1 < args.size())
                line.screenshotFile = args[++i];
            else
                line.ignored.push_back(arg);
            continue;
        }
        if (!IsSwitchPrefix(arg[0]) || exists(arg) || LooksLikePath(arg)) {
            TakeFile(line, arg);
            continue;
        }
        const char kind = arg.size() >= 2 ? arg[1] : '\0';
        if (kind == 'o') {
            line.registerAutomation = true;
        } else if (kind == 'i') {
            line.icadKey = arg.substr(2);
        } else {
            line.ignored.push_back(arg);
        }
    }
    return line;
}

}  // namespace orvia::shell
