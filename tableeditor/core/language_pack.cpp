/*
 * Parses language packs from text into maps keyed by number, finds the packs lying beside the
 * program, and serves texts from one process-wide pack. Load feeds the file line by line to a
 * PackReader, which remembers the current section, its number and the open popups, so the meaning
 * of a line depends on those before it. The result reaches the caller only once the whole file has
 * parsed. SetCurrentPack installs a pack; Text and Failure then look ids up in it and fill in
 * placeholders through FormatText.
 */
#include "tableeditor/core/language_pack.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <sstream>

#include "platform/archive.h"
#include "platform/text.h"
#include "tableeditor/core/text_utils.h"

namespace tabulo {

const char* const kNoLanguagePackMessage = "Nemohl jsem otevřít jazykovou knihovnu\npotřebnou pro běh programu.";

namespace {

// Reads left to right and consumes the character after a backslash, so an escaped backslash
// followed by "n" stays a backslash and an "n". An unknown escape loses its backslash, and a lone
// backslash at the end is kept.
std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Accepts a number only when it uses up the whole text: "12x" fails, and so does a value too large
// for int, where stoi throws. `value` may have been changed even when the result is false.
bool ParseInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    std::size_t used = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size();
}

// "KEY = value" or "KEY rest": the first word and the rest.
void SplitWord(const std::string& line, std::string& word, std::string& rest) {
    const std::size_t end = line.find_first_of(" \t=");
    word = line.substr(0, end);
    rest = end == std::string::npos ? std::string() : std::string(orvia::Trim(line.substr(end)));
    // Drops one "=" at most: "1137 = text" splits into "1137" and "= text", and this leaves
    // "text".
    if (!rest.empty() && rest[0] == '=') rest = std::string(orvia::Trim(rest.substr(1)));
}

class PackReader {
public:
    explicit PackReader(LanguagePack& pack) : pack_(pack) {}

    orvia::Status Line(std::string line, int number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Picture lines are taken before trimming and the "#" test, because blanks and "#" can be
        // part of an XPM line. Only a "[" in the first column ends the picture.
        if (section_ == "bitmap" && !line.empty() && line[0] != '[') {
            pack_.bitmaps[resource_].push_back(line);
            return {};
        }
        line = std::string(orvia::Trim(line));
        if (line.empty() || line[0] == '#') return {};
        if (line[0] == '[') return Section(line, number);
        std::string word;
        std::string rest;
        SplitWord(line, word, rest);
        int id = 0;
        if (section_ == "pack") {
            if (word == "code") pack_.code = rest;
            if (word == "name") pack_.name = rest;
            return {};
        }
        if (section_ == "strings") {
            if (!ParseInt(word, id)) return Bad(number);
            // A value in double quotes keeps its outer blanks.
            if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
            pack_.strings[id] = Unescape(rest);
            return {};
        }
        if (section_ == "menu") return MenuLine(word, rest, number);
        if (section_ == "accelerators") {
            if (!ParseInt(word, id) || rest.empty()) return Bad(number);
            pack_.accelerators[resource_].push_back({id, rest});
            return {};
        }
        if (section_ == "toolbar") {
            if (word == "separator") {
                pack_.toolbars[resource_].push_back({0});
                return {};
            }
            if (!ParseInt(word, id)) return Bad(number);
            pack_.toolbars[resource_].push_back({id});
            return {};
        }
        // Content before the first section header also ends here, since section_ is still empty.
        return Bad(number);
    }

    orvia::Status Finish() const {
        if (!stack_.empty()) return orvia::Status::Error("menu " + std::to_string(resource_) + ": popup not ended");
        return {};
    }

private:
    orvia::Status Section(const std::string& line, int number) {
        // A popup must be closed within its own section; otherwise stack_ would carry a pointer
        // into the previous menu over to the new one.
        if (!stack_.empty()) return Bad(number);
        // The count is one less than the position of "]" because the copy starts after "[": in
        // "[menu 1061]" the bracket is at 10, so 9 characters are taken.
        const std::string inner(orvia::Trim(line.substr(1, line.find(']') - 1)));
        std::string word;
        std::string rest;
        SplitWord(inner, word, rest);
        section_ = word;
        resource_ = 0;
        if (word == "menu" || word == "accelerators" || word == "toolbar" || word == "bitmap") {
            if (!ParseInt(rest, resource_)) return Bad(number);
        } else if (word != "pack" && word != "strings") {
            return Bad(number);
        }
        return {};
    }

    orvia::Status MenuLine(const std::string& word, const std::string& rest, int number) {
        // New entries go to the innermost open popup, or to the menu itself when none is open.
        // "popup" pushes the entry just added and "end" pops it, so nesting follows the order of
        // the lines.
        std::vector<MenuItem>& into = stack_.empty() ? pack_.menus[resource_] : stack_.back()->children;
        if (word == "popup") {
            into.push_back({MenuItem::Popup, 0, Unescape(rest), {}});
            stack_.push_back(&into.back());
        } else if (word == "end") {
            if (stack_.empty()) return Bad(number);
            stack_.pop_back();
        } else if (word == "separator") {
            into.push_back({MenuItem::Separator, 0, {}, {}});
        } else if (word == "item") {
            std::string idText;
            std::string text;
            SplitWord(rest, idText, text);
            int id = 0;
            if (!ParseInt(idText, id)) return Bad(number);
            into.push_back({MenuItem::Item, id, Unescape(text), {}});
        } else {
            return Bad(number);
        }
        return {};
    }

    orvia::Status Bad(int number) const {
        return orvia::Status::Error("line " + std::to_string(number) + ": not understood");
    }

    LanguagePack& pack_;
    std::string section_;
    int resource_ = 0;
    // Open popups; pointers stay valid because a popup's parent list is
    // not added to while the popup is open.
    std::vector<MenuItem*> stack_;
};

std::mutex& PackMutex() {
    static std::mutex m;
    return m;
}

LanguagePack& ThePack() {
    static LanguagePack pack;
    return pack;
}

}  // namespace

orvia::Status LanguagePack::Load(const std::string& path, LanguagePack& pack) {
    // Cleared first, so that each early return below leaves the caller with an empty pack. Parsing
    // fills the local `read`, which is moved over only at the end.
    pack = LanguagePack();
    // A FIFO or a device named as a pack is refused, not waited on.
    std::vector<std::uint8_t> bytes;
    if (orvia::Status s = orvia::ReadFileBytes(path, bytes); !s) return s;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    LanguagePack read;
    PackReader reader(read);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        orvia::Status s = reader.Line(line, ++number);
        if (!s) return orvia::Status::Error(path + ": " + s.Text());
    }
    if (orvia::Status s = reader.Finish(); !s) return orvia::Status::Error(path + ": " + s.Text());
    if (read.code.empty()) return orvia::Status::Error(path + ": no code");
    pack = std::move(read);
    return {};
}

std::string LanguagePack::Text(int id) const {
    const auto it = strings.find(id);
    return it == strings.end() ? "#" + std::to_string(id) : it->second;
}

std::vector<FoundPack> FindLanguagePacks(const std::string& programPath) {
    namespace fs = std::filesystem;
    const fs::path program(programPath);
    std::string stem = program.filename().string();
    // Cuts the extension but keeps a leading dot: "tabulo.exe" gives "tabulo", while ".tabulo"
    // stays whole.
    if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem.erase(dot);
    const std::string prefix = stem + "-";
    std::vector<FoundPack> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(program.parent_path(), ec)) {
        const std::string file = entry.path().filename().string();
        // The 5 is the length of ".lang"; requiring more than prefix and extension means something
        // stands between them. "tabulo-cs.lang" has 14 characters against a limit of 12.
        if (file.size() <= prefix.size() + 5 || file.rfind(prefix, 0) != 0 || entry.path().extension() != ".lang") {
            continue;
        }
        const std::string name = entry.path().stem().string();
        found.push_back({name.substr(name.rfind('-') + 1), entry.path().string()});
    }
    // Directory order is unspecified; sorting makes the fallback in ChooseLanguage, the first
    // pack, the same on each run.
    std::sort(found.begin(), found.end(), [](const FoundPack& a, const FoundPack& b) { return a.path < b.path; });
    return found;
}

std::string ChooseLanguage(const std::vector<FoundPack>& packs, const std::string& stored) {
    for (const FoundPack& p : packs) {
        if (!stored.empty() && p.code == stored) return stored;
    }
    return packs.empty() ? std::string() : packs.front().code;
}

// Makes one pass over the pattern and never rescans inserted text, so a "%s" inside an argument
// stays as it is. "%s" and "%d" are treated alike: "%s of %d" with "3" and "10" gives "3 of 10". A
// placeholder without an argument vanishes, surplus arguments are ignored, and a "%" before
// another character is copied.
std::string FormatText(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            const char kind = pattern[i + 1];
            if (kind == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (kind == 's' || kind == 'd') {
                if (next < args.size()) out += args[next];
                ++next;
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

const LanguagePack& CurrentPack() {
    std::lock_guard lock(PackMutex());
    return ThePack();
}

void SetCurrentPack(LanguagePack pack) {
    std::lock_guard lock(PackMutex());
    ThePack() = std::move(pack);
}

std::string Text(int id, const std::vector<std::string>& args) { return FormatText(CurrentPack().Text(id), args); }

// The status carries the id as well as the finished text, so a caller can tell failures apart
// whatever the language.
orvia::Status Failure(int id, const std::vector<std::string>& args) { return orvia::Status::Error(id, Text(id, args)); }

}  // namespace tabulo
