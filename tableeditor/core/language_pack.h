#pragma once
// Language packs: every text, menu, accelerator table, toolbar and the
// language's flag come from a pack beside the program, named after it:
// "<program>-<code>.lang" (tabulo-cs.lang). The code is the part after the
// name's last "-" and must equal the pack's own "code". The program builds
// in only the message shown when no pack loads.
//
// The file is UTF-8 text of sections:
//   [pack]              code = cs / name = Čeština
//   [strings]           1137 = text   (\n, \t and \\ are escapes)
//   [menu 1061]         popup TEXT / item ID TEXT / separator / end
//   [accelerators 1061] ID KEYS       (KEYS as "Ctrl+S")
//   [toolbar 1061]      ID / separator    (pictures are the program's; a
//                       word after the ID, from older packs, is ignored)
//   [bitmap 1003]       the lines of an XPM picture
// Blank lines and lines starting with "#" are skipped.
#include <map>
#include <string>
#include <vector>

#include "platform/status.h"

namespace tabulo {

struct MenuItem {
    enum Kind { Item, Separator, Popup } kind = Item;
    int command = 0;
    std::string text;
    std::vector<MenuItem> children;  // of a popup
};

struct Accelerator {
    int command = 0;
    std::string keys;
};

struct ToolbarButton {
    int command = 0;  // 0: separator
};

// The pictures a pack carries.
inline constexpr int kFlagBitmap = 1003;       // the language's flag
inline constexpr int kEmptyViewBitmap = 1007;  // a table view without columns

class LanguagePack {
public:
    std::string code;
    std::string name;
    std::map<int, std::string> strings;
    std::map<int, std::vector<MenuItem>> menus;
    std::map<int, std::vector<Accelerator>> accelerators;
    std::map<int, std::vector<ToolbarButton>> toolbars;
    std::map<int, std::vector<std::string>> bitmaps;  // XPM lines by number

    // Reads a pack; on failure the pack is left empty and the status says
    // where the file went wrong.
    static orvia::Status Load(const std::string& path, LanguagePack& pack);

    // The text of a string id; "#<id>" when the pack has none.
    std::string Text(int id) const;
    bool HasText(int id) const { return strings.count(id) != 0; }
};

// The message shown when no pack can be loaded (built in).
extern const char* const kNoLanguagePackMessage;

struct FoundPack {
    std::string code;
    std::string path;
};

// Packs beside the program file, sorted by file name. The program name is
// cut at its last "." (when it has one) and "-*.lang" is looked for.
std::vector<FoundPack> FindLanguagePacks(const std::string& programPath);

// The code to use: the stored "lang" when a pack of that code was found,
// else the first pack's; empty when there is none.
std::string ChooseLanguage(const std::vector<FoundPack>& packs, const std::string& stored);

// The text with its "%s" and "%d" placeholders replaced in order by the
// arguments ("%%" is a percent sign). Never interprets the arguments.
std::string FormatText(const std::string& pattern, const std::vector<std::string>& args);

// The pack in use by the program; an empty pack until one is set.
const LanguagePack& CurrentPack();
void SetCurrentPack(LanguagePack pack);
// CurrentPack().Text(id), formatted with the arguments.
std::string Text(int id, const std::vector<std::string>& args = {});
// A failure with pack string `id` formatted with the arguments.
orvia::Status Failure(int id, const std::vector<std::string>& args = {});

}  // namespace tabulo
