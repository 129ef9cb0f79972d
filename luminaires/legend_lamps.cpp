/*
 * Finds the companion module's INI file, takes one value from it and splits that into two parallel
 * lists of marks and references. ReadLegendLamps runs the whole chain: path, file bytes, key
 * lookup, conversion to UTF-8, splitting. A failure at an early step travels on as an empty path
 * or nullopt and ends as empty lists, without a message.
 */
#include "luminaires/legend_lamps.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "luminaires/text_fields.h"
#include "platform/archive.h"
#include "platform/cp1250.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "platform/string_table.h"
#include "platform/text.h"

namespace orvia::luminaires {
namespace {

std::string_view Unquote(std::string_view value) {
    // The size test keeps a lone quote from serving as both its opening and closing mark.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The lines of a text without their line breaks (LF or CR LF).
std::vector<std::string_view> Lines(std::string_view text) {
    // The views point into the caller's text, which must outlive them.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // With <= the text after the last break also forms a line, even when empty: "a\n" gives "a"
    // and "". Setting start to end + 1 then passes the size and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::optional<std::string> FindIniValue(std::string_view text, std::string_view section, std::string_view key) {
    bool inSection = false;
    for (std::string_view line : Lines(text)) {
        line = Trim(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close == std::string_view::npos) continue;
            // Each header decides anew, so a section that appears twice is searched in both
            // places. A header without ']' leaves the current state as it was.
            inSection = EqualsNoCase(Trim(line.substr(1, close - 1)), Trim(section));
            continue;
        }
        if (!inSection) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        if (!EqualsNoCase(Trim(line.substr(0, equals)), Trim(key))) continue;
        return std::string(Unquote(Trim(line.substr(equals + 1))));
    }
    return std::nullopt;
}

std::optional<std::string> ReadIniValue(const std::string& path, std::string_view section, std::string_view key,
                                        std::size_t limit) {
    std::vector<std::uint8_t> bytes;
    if (path.empty() || !ReadFileBytes(path, bytes)) return std::nullopt;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const bool utf8 = text.substr(0, 3) == "\xEF\xBB\xBF";
    if (utf8) text.remove_prefix(3);
    auto value = FindIniValue(text, section, key);
    if (!value) return std::nullopt;
    // Cut before the conversion because the limit counts bytes of the file; the UTF-8 result can
    // be longer.
    if (value->size() > limit) value->resize(limit);
    return utf8 ? *value : Cp1250ToUtf8(*value);
}

std::string CompanionIniPath(const SettingsStore& settings, const std::string& defaultFolder) {
    // Presence decides, not content: a stored but empty folder gives an empty path and does not
    // fall back to defaultFolder.
    const std::string folder = settings.Has(kCompanionSection, kCompanionPathKey)
                                   ? settings.GetString(kCompanionSection, kCompanionPathKey, "")
                                   : defaultFolder;
    if (folder.empty()) return {};
    return JoinPath(JoinPath(folder, "PKN"), LoadString(kIdsCompanionIni));
}

LegendLamps ParseLegendLamps(std::string_view value) {
    LegendLamps lamps;
    for (const std::string_view entry : SplitFields(value, ' ')) {
        const auto parts = SplitFields(entry, ';');
        // Read without a size check, so SplitFields has to return at least one field even for an
        // empty entry.
        const std::string_view mark = parts[0];
        const std::string_view reference = parts.size() > 1 ? parts[1] : std::string_view();
        // "A;1-25  B" has an empty entry between its two blanks, which is skipped; B stays with an
        // empty reference. Both lists grow together to keep their indexes matched.
        if (mark.empty() && reference.empty()) continue;
        lamps.names.emplace_back(mark);
        lamps.codes.emplace_back(reference);
    }
    return lamps;
}

LegendLamps ReadLegendLamps(const SettingsStore& settings, const std::string& defaultFolder) {
    const auto value = ReadIniValue(CompanionIniPath(settings, defaultFolder), "Settings", "LegLamps");
    return value ? ParseLegendLamps(*value) : LegendLamps();
}

}  // namespace orvia::luminaires
