/*
 * Builds names for temporaries beside a target file and deletes those left by dead processes. Both
 * name builders embed the process id and a counter shared by the whole process;
 * RemoveStaleTemporaries walks a folder, has WriterOf recover the id from each name, and unlinks a
 * file only when no such process exists. A change to either name format must therefore be made in
 * WriterOf too.
 */
#include "platform/temp_files.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace orvia {
namespace {

constexpr std::string_view kFileMarker = ".tmp-";
constexpr std::string_view kWorkbookMarker = "$tmp-";

std::atomic<unsigned> g_counter{0};

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The process id of a temporary's name, or 0 when the name is none of ours:
// "<target>.tmp-<pid>-<n>-<attempt>" or "<stem>$tmp-<pid>-<n><extension>".
long WriterOf(std::string_view name) {
    // The last marker counts, because the target's own name may contain one: "a.tmp-b.tmp-12-0-1"
    // leaves "12-0-1" and gives 12.
    std::size_t at = name.rfind(kFileMarker);
    std::string_view rest;
    int parts = 3;
    if (at != std::string_view::npos && at > 0) {
        rest = name.substr(at + kFileMarker.size());
    } else if (at = name.rfind(kWorkbookMarker); at != std::string_view::npos && at > 0) {
        rest = name.substr(at + kWorkbookMarker.size());
        // The extension, when there is one, ends the name.
        if (const std::size_t dot = rest.find('.'); dot != std::string_view::npos) rest = rest.substr(0, dot);
        parts = 2;
    } else {
        return 0;
    }
    std::string_view pid;
    for (int i = 0; i < parts; ++i) {
        const std::size_t dash = rest.find('-');
        const std::string_view part = rest.substr(0, dash);
        // At most nine digits keeps the id below 1,000,000,000, which fits a 32-bit pid_t.
        if (!AllDigits(part) || part.size() > 9) return 0;
        if (i == 0) pid = part;
        // Only the last part may lack a following dash, so a name with too few or too many parts
        // is rejected.
        if ((dash == std::string_view::npos) != (i == parts - 1)) return 0;
        if (dash != std::string_view::npos) rest = rest.substr(dash + 1);
    }
    return std::strtol(std::string(pid).c_str(), nullptr, 10);
}

// Signal 0 delivers nothing and only probes. EPERM means the process exists under another user, so
// ESRCH alone counts as gone.
bool ProcessGone(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

std::string TempNameFor(const std::string& target, unsigned attempt) {
    return target + std::string(kFileMarker) + std::to_string(::getpid()) + "-" + std::to_string(g_counter++) + "-" +
           std::to_string(attempt);
}

std::string WorkbookTempNameFor(const std::string& target) {
    const std::size_t slash = target.find_last_of('/');
    const std::size_t dot = target.find_last_of('.');
    // In "/a/.x" the dot directly follows the slash, so the whole name is the stem and there is no
    // extension.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    const std::string stem = hasExtension ? target.substr(0, dot) : target;
    const std::string extension = hasExtension ? target.substr(dot) : std::string();
    for (;;) {
        std::string name = stem + std::string(kWorkbookMarker) + std::to_string(::getpid()) + "-" +
                           std::to_string(g_counter++) + extension;
        struct stat st {};
        // Using lstat makes a dangling symbolic link count as a taken name.
        if (::lstat(name.c_str(), &st) != 0) return name;
    }
}

void RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    const long self = static_cast<long>(::getpid());
    while (const dirent* entry = ::readdir(dir)) {
        const long pid = WriterOf(entry->d_name);
        if (pid == 0 || pid == self || !ProcessGone(pid)) continue;
        const std::string path = (folder.empty() ? std::string(".") : folder) + "/" + entry->d_name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        ::unlink(path.c_str());
    }
    ::closedir(dir);
}

}  // namespace orvia
