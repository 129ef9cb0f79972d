#pragma once
// Legend lamps of the companion module: marks used in drawing legends, each
// tied to a luminaire of a manufacturer workbook. The module keeps them in
// its own INI file, section "Settings", key "LegLamps", as entries
// "mark;workbook-code" separated by single blanks.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvia {
class SettingsStore;
}

namespace orvia::luminaires {

// Where the companion module says it is installed: the settings value that
// stands in for the maker's registry key "Folder\Module", value "Path-1".
inline constexpr const char* kCompanionSection = "Module";
inline constexpr const char* kCompanionPathKey = "Path-1";
inline constexpr int kIdsCompanionIni = 4495;  // "MVKD0037Xpkn.ini"
inline constexpr std::size_t kLegendValueLimit = 511;

// A value of an INI text by the usual rules: "[section]" and "key=value"
// lines, section and key names compared without regard to ASCII case and
// with surrounding blanks ignored, the first occurrence wins, lines
// starting with ';' or '#' are comments, blanks around the value are
// dropped and one pair of enclosing quotes is removed. The rest of the
// line after the '=' is the value: a ';' inside it is not a comment (the
// legend entries contain ';'). nullopt when there is no such key.
std::optional<std::string> FindIniValue(std::string_view text, std::string_view section, std::string_view key);

// The same from a file; the file's bytes are Windows-1250 (UTF-8 when it
// starts with a byte-order mark) and the value is returned in UTF-8,
// limited to `limit` bytes of the file's text. nullopt when the file or the
// key is missing.
std::optional<std::string> ReadIniValue(const std::string& path, std::string_view section, std::string_view key,
                                        std::size_t limit = kLegendValueLimit);

// The INI file of the companion module: "<Path-1>/PKN/MVKD0037Xpkn.ini",
// with `defaultFolder` in place of Path-1 when the settings lack the value
// (the program passes its data folder, which ships a sample file); empty
// when the folder is empty.
std::string CompanionIniPath(const SettingsStore& settings, const std::string& defaultFolder = {});

struct LegendLamps {
    std::vector<std::string> codes;  // "%ld-%ld": workbook number and `Tamsel` code
    std::vector<std::string> names;  // the marks, parallel to codes
};

// Splits a "LegLamps" value: entries at single blanks (an empty entry is
// skipped), each split at ';' into mark and reference; an entry is kept
// unless both are empty.
LegendLamps ParseLegendLamps(std::string_view value);

// The legend lamps of the companion module whose folder the settings name
// (or `defaultFolder`, as above); empty lists when the folder, the file,
// the section or the key is missing.
LegendLamps ReadLegendLamps(const SettingsStore& settings, const std::string& defaultFolder = {});

}  // namespace orvia::luminaires
