/*
 * Keeps settings as text under a section and a name, in memory or backed by an INI file. The
 * integer, real and binary accessors convert to and from the text in one two-level map, values_.
 * The file-backed store parses its file into that map on construction; its setters change the map
 * and raise dirty_, and Flush writes the whole map back, at the latest from the destructor.
 * Escape, Unescape and FindUnescaped share one set of escaping rules, so a change to one must be
 * matched in the others.
 */
#include "platform/settings_store.h"

#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/archive.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace orvia {

namespace {

// Tells binary values from ordinary text: ToHex writes it and FromHex refuses a value without it.
constexpr std::string_view kHexPrefix = "hex:";

// A line's "\r" is cut off before trimming; one inside a value stays.
constexpr std::string_view kIniBlanks = " \t";

// Whole text (blanks aside) as a decimal int; anything else is not an int.
bool ParseInt(std::string_view text, int& value) {
    text = Trim(text, kIniBlanks);
    // from_chars accepts a leading '-' but not a '+', so the plus is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The pointer test refuses trailing characters. For "12a" the result is false although value
    // already holds 12, so callers must look at the result before using value.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Two digits a byte, high half first: the bytes 10 and 255 become "hex:0aff". No bytes at all give
// the bare prefix, which FromHex reads back as an empty vector.
std::string ToHex(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text(kHexPrefix);
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 0x0F];
    }
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes into a local vector and hands it over at the end, so a wrong prefix, an odd digit count
// or a bad digit leaves the caller's bytes as they were.
bool FromHex(std::string_view text, std::vector<std::uint8_t>& bytes) {
    if (text.substr(0, kHexPrefix.size()) != kHexPrefix) return false;
    text.remove_prefix(kHexPrefix.size());
    if (text.size() % 2 != 0) return false;
    std::vector<std::uint8_t> decoded;
    decoded.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        decoded.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    bytes = std::move(decoded);
    return true;
}

// ------------------------------------------------------------ INI escaping
//
// Any text must survive a save and a load. The reader trims blanks around
// names and values (people edit these files by hand), splits at the first
// '=' and treats '[', ';' and '#' at the start of a line specially, so those
// characters are escaped where they would be misread, together with the
// backslash itself and every control character.

enum class IniField { Section, Name, Value };

// Writes exactly two digits, as Unescape expects after "\x"; byte 1 becomes "\x01".
void AppendHexEscape(std::string& out, unsigned char c) {
    static const char digits[] = "0123456789ABCDEF";
    out += "\\x";
    out += digits[c >> 4];
    out += digits[c & 0x0F];
}

// The same text is escaped differently by field: " a=b" becomes "\sa\=b" as a name but "\sa=b" as
// a value, since the reader splits at the first unescaped '=' and leaves later ones in the value.
std::string Escape(std::string_view text, IniField field) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool atEdge = i == 0 || i + 1 == text.size();
        switch (c) {
            case '\\': out += "\\\\"; continue;
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            case '\t': out += "\\t"; continue;
            default: break;
        }
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there
        // and be taken for control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            AppendHexEscape(out, static_cast<unsigned char>(c));
        } else if (c == ' ' && atEdge) {
            // Trimming would remove a blank at either end; blanks in the middle survive as they
            // are.
            out += "\\s";
        } else if ((c == '=' && field == IniField::Name) || (c == ']' && field == IniField::Section) ||
                   (i == 0 && field == IniField::Name && (c == '[' || c == ';' || c == '#'))) {
            // FindUnescaped steps over this pair, and the default case of Unescape drops the
            // backslash again.
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

// Undoes Escape in one pass, so a character that came out of an escape is not examined again. It
// also accepts hand-edited text: an unknown escape yields the character after the backslash.
std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        switch (c) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 's': out += ' '; break;
            case 'x':
                // Both digits must be there: "\x41" gives 'A' (4 * 16 + 1 = 65), while "\x4" falls
                // back to the plain text "x4".
                if (i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
                    out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
                    i += 2;
                } else {
                    out += c;
                }
                break;
            default: out += c; break;
        }
    }
    return out;
}

// Position of the first unescaped occurrence of c, or npos.
std::size_t FindUnescaped(std::string_view text, char c) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            // Skips the escaped character as well: in "a\=b=c" the '=' at index 2 is passed over
            // and index 4 is returned.
            ++i;
        } else if (text[i] == c) {
            return i;
        }
    }
    return std::string_view::npos;
}

using Sections = std::map<std::string, std::map<std::string, std::string>>;

// Lines that are not a section header, a comment or "name=value" are
// ignored, as are values outside any valid section.
void ParseIni(std::string_view text, Sections& sections) {
    // Null until a valid header is met. Adding further sections does not move the entries of a
    // std::map, so the pointer stays good.
    std::map<std::string, std::string>* current = nullptr;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = Trim(line, kIniBlanks);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            const std::size_t close = FindUnescaped(line, ']');
            // A comment may follow the header: "[Main] ; note".
            const std::string_view rest =
                Trim(line.substr(close == std::string_view::npos ? 0 : close + 1), kIniBlanks);
            // A broken header ends the current section too; otherwise the values below it would be
            // filed under the section before.
            if (close == std::string_view::npos || !(rest.empty() || rest.front() == ';' || rest.front() == '#')) {
                current = nullptr;
                continue;
            }
            // In "[Main]" the bracket closes at 5, so the 4 characters from index 1 are the name.
            // A header that occurs twice continues the same section.
            current = &sections[Unescape(Trim(line.substr(1, close - 1), kIniBlanks))];
            continue;
        }
        const std::size_t equals = FindUnescaped(line, '=');
        if (!current || equals == std::string_view::npos) continue;
        // Trimmed before unescaping, here and for the value, so that a blank written as "\s" is
        // kept. When a name is repeated in a section, the last value wins.
        const std::string_view name = Trim(line.substr(0, equals), kIniBlanks);
        if (name.empty()) continue;
        (*current)[Unescape(name)] = Unescape(Trim(line.substr(equals + 1), kIniBlanks));
    }
}

// Sections and names come out in the map's sorted order, with an empty line between sections.
// Comments and ignored lines of a loaded file are not in the map, so saving does not write them
// back.
std::string WriteIni(const Sections& sections) {
    std::string text;
    for (const auto& [section, values] : sections) {
        if (values.empty()) continue;
        if (!text.empty()) text += '\n';
        text += '[' + Escape(section, IniField::Section) + "]\n";
        for (const auto& [name, value] : values)
            text += Escape(name, IniField::Name) + '=' + Escape(value, IniField::Value) + '\n';
    }
    return text;
}

// Characters that some file system or the shell's globbing would not take
// in a file name; the maker and title come from the program, but a name
// must never reach outside the configuration folder.
std::string SafeFileName(const std::string& name) {
    std::string safe;
    for (char c : name) {
        const bool invalid = static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '/' || c == '\\' ||
                             c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
        safe += invalid ? '_' : c;
    }
    // An empty or blank name would be no usable file name, and "." or ".." would point at a folder
    // instead.
    if (Trim(safe, kIniBlanks).empty() || safe == "." || safe == "..") safe = "_";
    return safe;
}

}  // namespace

// ------------------------------------------------------------ SettingsStore

double SettingsStore::GetReal(const std::string& section, const std::string& name, double def) const {
    // The default is for a missing entry; one that is present goes to StrToDouble whatever its
    // text is.
    if (!Has(section, name)) return def;
    return StrToDouble(GetString(section, name, std::string()));
}

// The number is kept as formatted text, so digits beyond the format are lost: with the default
// three decimals, 0.12345 reads back as 0.123.
void SettingsStore::SetReal(const std::string& section, const std::string& name, double value,
                            const char* format) {
    SetString(section, name, Format(format ? format : "%1.3lf", value));
}

// ------------------------------------------------------------ MemorySettingsStore

int MemorySettingsStore::GetInt(const std::string& section, const std::string& name, int def) const {
    int value = 0;
    // A missing entry arrives as empty text, which ParseInt refuses, so it yields the default just
    // as malformed or out-of-range text does.
    return ParseInt(GetString(section, name, std::string()), value) ? value : def;
}

void MemorySettingsStore::SetInt(const std::string& section, const std::string& name, int value) {
    values_[section][name] = std::to_string(value);
}

std::string MemorySettingsStore::GetString(const std::string& section, const std::string& name,
                                           const std::string& def) const {
    const auto s = values_.find(section);
    if (s == values_.end()) return def;
    const auto v = s->second.find(name);
    return v == s->second.end() ? def : v->second;
}

void MemorySettingsStore::SetString(const std::string& section, const std::string& name,
                                    const std::string& value) {
    values_[section][name] = value;
}

// On false, for a missing entry or text that is not valid hex, value is left unchanged.
bool MemorySettingsStore::GetBinary(const std::string& section, const std::string& name,
                                    std::vector<std::uint8_t>& value) const {
    if (!Has(section, name)) return false;
    return FromHex(GetString(section, name, std::string()), value);
}

void MemorySettingsStore::SetBinary(const std::string& section, const std::string& name,
                                    const std::vector<std::uint8_t>& value) {
    values_[section][name] = ToHex(value);
}

// Uses find rather than operator[], which would create the section by asking for it.
bool MemorySettingsStore::Has(const std::string& section, const std::string& name) const {
    const auto s = values_.find(section);
    return s != values_.end() && s->second.count(name) != 0;
}

void MemorySettingsStore::Remove(const std::string& section, const std::string& name) {
    const auto s = values_.find(section);
    if (s == values_.end()) return;
    s->second.erase(name);
    // The last name takes its section with it, so removals leave no empty section behind.
    if (s->second.empty()) values_.erase(s);
}

std::vector<std::string> MemorySettingsStore::Names(const std::string& section) const {
    std::vector<std::string> names;
    const auto s = values_.find(section);
    if (s == values_.end()) return names;
    for (const auto& [name, value] : s->second) names.push_back(name);
    return names;
}

void MemorySettingsStore::RemoveSection(const std::string& section) { values_.erase(section); }

// ------------------------------------------------------------ IniSettingsStore

IniSettingsStore::IniSettingsStore(std::string path) : path_(std::move(path)) { Load(); }

// The result of Flush is not looked at here; a caller that must know whether the settings were
// saved has to call Flush itself.
IniSettingsStore::~IniSettingsStore() {
    if (!dirty_) return;
    try {
        Flush();
    } catch (...) {
        // A destructor must not throw; the settings of this run are lost.
    }
}

// An empty path leaves the store working in memory alone. ParseIni fills values_ directly, not
// through the setters, so loading does not raise dirty_.
void IniSettingsStore::Load() {
    std::vector<std::uint8_t> bytes;
    if (path_.empty()) return;
    if (!ReadFileBytes(path_, bytes)) {
        // A file that exists but cannot be read must not be replaced by the
        // few values this run sets: every other setting would be lost.
        std::error_code ec;
        // An error while asking counts as an existing file, unless it says there is none. Flush
        // then refuses to write for the life of this object, while a file that is simply absent
        // may be created.
        unreadable_ = std::filesystem::exists(path_, ec) || (ec && ec != std::errc::no_such_file_or_directory);
        return;
    }
    ParseIni(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), values_);
}

bool IniSettingsStore::Flush() {
    if (!dirty_) return true;
    if (path_.empty() || unreadable_) return false;
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        // The error is not examined: if the folder is still missing, the write below fails and
        // reports it.
        std::filesystem::create_directories(folder, ec);
    }
    const std::string text = WriteIni(values_);
    if (!WriteFileAtomic(path_, std::vector<std::uint8_t>(text.begin(), text.end()))) return false;
    // Cleared after a successful write and not before, so that after a failure a later Flush, or
    // the destructor, tries again.
    dirty_ = false;
    return true;
}

// Each part is cleaned separately, so a '/' in the maker cannot add a folder level: "A/B" and "C"
// give "A_B/C.ini" below the configuration folder.
std::string IniSettingsStore::PathFor(const std::string& maker, const std::string& appTitle) {
    return JoinPath(JoinPath(UserConfigFolder(), SafeFileName(maker)), SafeFileName(appTitle) + ".ini");
}

void IniSettingsStore::SetInt(const std::string& section, const std::string& name, int value) {
    MemorySettingsStore::SetInt(section, name, value);
    dirty_ = true;
}

// Marks the store as changed even when the value is the same as before. SetReal is stored through
// SetString as well.
void IniSettingsStore::SetString(const std::string& section, const std::string& name,
                                 const std::string& value) {
    MemorySettingsStore::SetString(section, name, value);
    dirty_ = true;
}

void IniSettingsStore::SetBinary(const std::string& section, const std::string& name,
                                 const std::vector<std::uint8_t>& value) {
    MemorySettingsStore::SetBinary(section, name, value);
    dirty_ = true;
}

void IniSettingsStore::Remove(const std::string& section, const std::string& name) {
    // Removing what is not there leaves dirty_ alone, which avoids a needless rewrite of the file.
    if (!Has(section, name)) return;
    MemorySettingsStore::Remove(section, name);
    dirty_ = true;
}

void IniSettingsStore::RemoveSection(const std::string& section) {
    // No names means the section is absent or empty; WriteIni skips empty sections, so the saved
    // text would not change.
    if (Names(section).empty()) return;
    MemorySettingsStore::RemoveSection(section);
    dirty_ = true;
}

}  // namespace orvia
