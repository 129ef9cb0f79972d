/*
 * Cuts separated text into fields and tokens, joins strings, splits backslash paths and marks
 * nested bracket groups. The functions share no state and work on bytes by searching and copying.
 * GetField and SplitToken also change an argument, the separator and the text respectively, so a
 * caller who needs the original again must keep a copy.
 */
#include "tableeditor/core/text_utils.h"

#include <algorithm>

namespace tabulo {

// An empty field and a missing one both return an empty string; only the separator tells them
// apart. In "a;;b" field 1 is empty and the separator stays, while field 3 clears it. Each call
// searches again from the start of the text.
std::string GetField(const std::string& text, int n, std::string& separator) {
    if (n < 0 || separator.empty()) {
        separator.clear();
        return {};
    }
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t next = text.find(separator, start);
        if (next == std::string::npos) {
            separator.clear();
            return {};
        }
        start = next + separator.size();
    }
    const std::size_t end = text.find(separator, start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string SplitToken(std::string& text, const std::string& separator) {
    // An empty separator would be found at position 0 and remove nothing, so a loop running until
    // the text is empty would never end; it counts as not found instead.
    const std::size_t at = separator.empty() ? std::string::npos : text.find(separator);
    if (at == std::string::npos) {
        std::string all = std::move(text);
        // A moved-from string has no guaranteed content, so it is emptied explicitly.
        text.clear();
        return all;
    }
    std::string token = text.substr(0, at);
    text.erase(0, at + separator.size());
    return token;
}

std::string JoinStrings(const std::string& separator, const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

PathParts SplitPath(const std::string& path) {
    PathParts parts;
    std::size_t dirStart = 0;
    if (path.rfind("\\\\", 0) != 0) {
        parts.drive = path.substr(0, std::min<std::size_t>(2, path.size()));
        dirStart = std::min<std::size_t>(2, path.size());
    } else {
        const std::size_t s = path.find('\\', 2);
        const std::size_t t = s == std::string::npos ? std::string::npos : path.find('\\', s + 1);
        // A network root with nothing after the share is all drive.
        if (t == std::string::npos) {
            parts.drive = path;
            return parts;
        }
        parts.drive = path.substr(0, t);
        dirStart = t;
    }
    const std::size_t b = path.rfind('\\');
    // For "C:\data\t.txt" dirStart is 2 and b is 7, which gives the directory "data" without its
    // leading backslash. In "C:\t.txt" b equals dirStart, so the directory stays empty.
    if (b != std::string::npos && b > dirStart) {
        const std::size_t from = path[dirStart] == '\\' ? dirStart + 1 : dirStart;
        parts.directory = path.substr(from, b - from);
    }
    const std::size_t nameStart = (b == std::string::npos || b < dirStart) ? dirStart : b + 1;
    const std::size_t d = path.rfind('.');
    // A dot before the name belongs to a directory: "C:\v1.2\notes" has no extension.
    if (d == std::string::npos || d < nameStart) {
        parts.name = path.substr(nameStart);
    } else {
        parts.name = path.substr(nameStart, d - nameStart);
        parts.extension = path.substr(d + 1);
    }
    return parts;
}

namespace {

struct Group {
    int depth;
    std::size_t open;
    std::size_t close = std::string::npos;
};

// Finds `group` in `built` from position 1 on, passing over occurrences
// already marked (a line feed two places before them).
std::size_t FindUnmarked(const std::string& built, const std::string& group) {
    std::size_t p = built.find(group, 1);
    while (p != std::string::npos && p >= 2 && built[p - 2] == '\n') p = built.find(group, p + 1);
    return p;
}

}  // namespace

// Works in two passes: the first pairs the brackets and counts them, the second builds the marked
// text. "a(b(c))" gives "a\n1(b\n2(c)\n2)\n1".
std::string MarkBracketGroups(const std::string& text, const std::string& brackets, BracketCount& count) {
    count = {};
    if (brackets.size() < 2) return text;
    const char o = brackets[0];
    const char c = brackets[1];
    std::vector<Group> groups;
    int open = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == o) {
            groups.push_back({++open, i});
        } else if (text[i] == c) {
            if (open == 0) {
                ++count.unmatched;
                continue;
            }
            // Groups are stored in the order they open, so the last one still without a close is
            // the innermost.
            for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
                if (it->close == std::string::npos) {
                    it->close = i;
                    break;
                }
            }
            ++count.closed;
            --open;
        }
    }
    count.open = open;
    count.balanced = (open == 0 && count.unmatched == 0) ? 1 : 0;
    if (!count.balanced) return {};

    std::string built;
    std::size_t copy = 0;
    std::size_t lastClose = std::string::npos;
    for (const Group& g : groups) {
        const std::string marker = "\n" + std::to_string(g.depth);
        const std::string group = text.substr(g.open, g.close - g.open + 1);
        // Outer groups come before those inside them, so an outermost group is copied from the
        // text whole and a nested one is then found and marked within that copy.
        if (g.depth == 1) {
            built += text.substr(copy, g.open - copy);
            built += marker + group + marker;
            copy = g.close + 1;
        } else {
            const std::size_t p = FindUnmarked(built, group);
            if (p != std::string::npos) built.replace(p, group.size(), marker + group + marker);
        }
        if (lastClose == std::string::npos || g.close > lastClose) lastClose = g.close;
    }
    // Without any group the text comes back unchanged.
    built += lastClose == std::string::npos ? text : text.substr(lastClose + 1);
    return built;
}

}  // namespace tabulo
