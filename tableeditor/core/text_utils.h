#pragma once
// Small text operations of the table editor: fields of a separated text,
// tokens, joining, path parts and nested bracket groups.
#include <string>
#include <vector>

namespace tabulo {

// Field n (0-based) of a text whose fields are separated by `separator`.
// When the text has no field n the result is empty and `separator` is
// emptied: callers take an emptied separator as "no more fields".
std::string GetField(const std::string& text, int n, std::string& separator);

// The part before the first `separator`; `text` keeps what follows it.
// Without a separator the whole text is returned and `text` becomes empty.
std::string SplitToken(std::string& text, const std::string& separator);

// The strings with `separator` between each two of them.
std::string JoinStrings(const std::string& separator, const std::vector<std::string>& parts);

// Drive, directory, name and extension of a Windows-style path (backslash
// separated, "C:" drive or "\\server\share" network root).
struct PathParts {
    std::string drive;
    std::string directory;
    std::string name;
    std::string extension;
};
PathParts SplitPath(const std::string& path);

struct BracketCount {
    int balanced = 0;   // 1 when every group closed and no closing character stood alone
    int open = 0;       // groups left open
    int closed = 0;     // groups closed
    int unmatched = 0;  // closing characters without a group
};

// Wraps every group opened by brackets[0] and closed by brackets[1] in
// depth markers "\n<depth>"; empty when the brackets do not balance.
std::string MarkBracketGroups(const std::string& text, const std::string& brackets, BracketCount& count);

}  // namespace tabulo
