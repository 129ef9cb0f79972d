/*
 * Reads start scripts of eight tagged lines and hands the programs they name to the host.
 * RunStartScripts opens the main script for the language, which is either a script itself or a
 * list of others, and RunOne takes each through parsing, disabling, asking and starting.
 * ScriptFile keeps one descriptor open from reading to rewriting. Questions and starts go through
 * the host's callbacks; SpawnProgram is a way to start an argument list like the one
 * ScriptArguments builds.
 */
#include "tableeditor/core/start_scripts.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// POSIX leaves this declaration to the program; SpawnProgram passes it on so that the child gets
// the same environment.
extern char** environ;

namespace tabulo {

namespace {

// The order is the order of the lines in a script: kTags[i] must stand on line i, and the indexes
// below rely on it.
constexpr const char* kTags[8] = {"<Run>",           "<RunOnce>",           "<WaitForExit>", "<Dialog>",
                                  "<DialogMessage>", "<DialogButtonsYesNo>", "<AppPath>",     "<AppCommandLine>"};

// Removes every occurrence of the tag; false when there is none.
bool TakeTag(const std::string& line, const std::string& tag, std::string& value) {
    // The text on both sides of the tag is kept, so "<Run>1" gives "1".
    if (line.find(tag) == std::string::npos) return false;
    value = line;
    for (std::size_t p = value.find(tag); p != std::string::npos; p = value.find(tag, p)) value.erase(p, tag.size());
    return true;
}

// Text that does not start with a number gives 0, so such a flag counts as off.
int Number(const std::string& value) { return static_cast<int>(std::strtol(value.c_str(), nullptr, 10)); }

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search goes on behind the inserted text, so a replacement that contains `what` is not
    // expanded again without end.
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + with.size())) {
        text.replace(p, what.size(), with);
    }
}

// An open script: its descriptor (read and write) and its lines.
struct ScriptFile {
    // Stays -1 when the script cannot be used; callers test it before they go on.
    int fd = -1;
    std::vector<std::string> lines;
    std::string eol = "\n";

    explicit ScriptFile(const std::string& path) {
        struct stat st {};
        // The owner write bit is the read-only attribute, whoever runs us.
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR) == 0) return;
        // Opened for writing at once, so a file that cannot be rewritten is not run either.
        // O_CLOEXEC keeps the descriptor, still open while a program is started, out of that
        // program.
        fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) return;
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
                // The first line alone decides which line ending a rewritten script gets.
                if (lines.empty()) eol = "\r\n";
            }
            lines.push_back(line);
            start = end + 1;
        }
    }
    ~ScriptFile() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same descriptor a second time.
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    // Writes over the old text from the start and cuts the file last, which removes what is left
    // of a longer old text. A short write counts as a failure.
    bool Rewrite(const std::string& text) const {
        if (::lseek(fd, 0, SEEK_SET) != 0) return false;
        if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return false;
        return ::ftruncate(fd, static_cast<off_t>(text.size())) == 0;
    }
};

void RunOne(const ScriptFile& file, const std::string& programFolder, const StartScriptHost& host) {
    StartScript script;
    if (!ParseStartScript(file.lines, script)) return;
    // A run-once script is disabled on disk before anything is asked or run.
    if (script.runOnce != 0 && !file.Rewrite(DisabledScriptText(script, file.eol))) return;
    if (script.dialog != 0) {
        std::string message = script.message;
        // Each value is one line of the file, so a line break in the message is written there as a
        // backslash and an "n". Only the copy is changed.
        ReplaceAll(message, "\\n", "\n");
        // A host without `ask` counts as a No.
        if (!host.ask || !host.ask(message, script.yesNo != 0)) return;
    }
    if (host.start) host.start(ScriptArguments(script, programFolder), script.waitForExit != 0);
}

}  // namespace

bool ParseStartScript(const std::vector<std::string>& lines, StartScript& script) {
    std::string values[8];
    if (lines.empty() || !TakeTag(lines[0], kTags[0], values[0])) return false;
    script.run = Number(values[0]);
    // A script that is switched off ends here, with its other lines unchecked and `script.run`
    // already set.
    if (script.run == 0) return false;
    for (int i = 1; i < 8; ++i) {
        // A missing line or a tag out of order rejects the whole script.
        if (static_cast<std::size_t>(i) >= lines.size() || !TakeTag(lines[static_cast<std::size_t>(i)], kTags[i], values[i])) {
            return false;
        }
    }
    script.runOnce = Number(values[1]);
    script.waitForExit = Number(values[2]);
    script.dialog = Number(values[3]);
    script.message = values[4];
    script.yesNo = Number(values[5]);
    script.appPath = values[6];
    script.commandLine = values[7];
    return true;
}

std::string DisabledScriptText(const StartScript& s, const std::string& eol) {
    auto flag = [](int n) { return n != 0 ? "1" : "0"; };
    // Run and RunOnce values of 1 are written as 0 and 1, so the next ParseStartScript stops at
    // the first line.
    return std::string(kTags[0]) + (s.runOnce != 0 ? "0" : "1") + eol + kTags[1] + flag(s.runOnce) + eol + kTags[2] +
           flag(s.waitForExit) + eol + kTags[3] + flag(s.dialog) + eol + kTags[4] + s.message + eol + kTags[5] +
           flag(s.yesNo) + eol + kTags[6] + s.appPath + eol + kTags[7] + s.commandLine + eol;
}

std::vector<std::string> ScriptArguments(const StartScript& script, const std::string& programFolder) {
    auto expand = [&](std::string text) {
        ReplaceAll(text, "%TAMSEL_APP_PATH%", programFolder);
        // Both placeholders stand for the same folder.
        ReplaceAll(text, "%TAMSEL_DATA_PATH%", programFolder);
        return text;
    };
    std::vector<std::string> argv;
    std::string program = expand(script.appPath);
    const std::size_t first = program.find_first_not_of(' ');
    const std::size_t last = program.find_last_not_of(' ');
    // A path of blanks only becomes an empty program name, which SpawnProgram refuses.
    program = first == std::string::npos ? std::string() : program.substr(first, last - first + 1);
    // Takes off one outer pair of quotes; the size test keeps a single quote character from
    // matching itself.
    if (program.size() >= 2 && program.front() == '"' && program.back() == '"') program = program.substr(1, program.size() - 2);
    argv.push_back(program);
    // Expanded before it is split, so a folder with a space stays one argument only where the line
    // puts quotes around it.
    const std::string line = expand(script.commandLine);
    std::string arg;
    bool inQuotes = false;
    // Tells an argument that has begun from none at all, so that "" still gives an empty argument:
    // -a "b c" "" becomes -a, b c and an empty one. Runs of blanks add nothing.
    bool any = false;
    for (char c : line) {
        if (c == '"') {
            inQuotes = !inQuotes;
            any = true;
        } else if ((c == ' ' || c == '\t') && !inQuotes) {
            if (any) argv.push_back(arg);
            arg.clear();
            any = false;
        } else {
            arg += c;
            any = true;
        }
    }
    // The last argument has no blank after it; an unclosed quote runs to the end of the line.
    if (any) argv.push_back(arg);
    return argv;
}

bool SpawnProgram(const std::vector<std::string>& argv, bool wait) {
    if (argv.empty() || argv[0].empty()) return false;
    std::vector<char*> args;
    // The pointers borrow from `argv`, which must not change until the call returns; the list has
    // to end with a null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // A name without a slash is looked up in PATH. Errors come back as the result, not in errno.
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    int status = 0;
    if (wait) {
        // A signal can interrupt the wait, which is then taken up again. The exit status does not
        // affect the result.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    return true;
}

void RunStartScripts(const std::string& programFolder, const std::string& language, const StartScriptHost& host) {
    // The name is appended directly, so `programFolder` must end with its separator.
    ScriptFile main(programFolder + "Start-" + language + ".ini");
    if (main.fd < 0 || main.lines.empty()) return;
    if (main.lines[0].find("<Include>") == std::string::npos) {
        RunOne(main, programFolder, host);
        return;
    }
    // The lines after the first are file names relative to the folder. They go straight to RunOne,
    // so includes do not nest, and one that cannot be opened does not stop the next.
    for (std::size_t i = 1; i < main.lines.size(); ++i) {
        if (main.lines[i].empty()) continue;  // would name the folder itself
        ScriptFile included(programFolder + main.lines[i]);
        if (included.fd >= 0) RunOne(included, programFolder, host);
    }
}

}  // namespace tabulo
