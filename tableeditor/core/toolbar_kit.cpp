/*
 * Keeps the toolbars of the window and the rules for changing their names, buttons and visibility.
 * FromPack builds the starting state from a language pack: the commands that may be placed on a
 * bar, the pack's own button lists for a later reset, and the two pack bars. The user's bars
 * follow these two in bars_, ordered by id, and the editing methods look a bar up by its id.
 * Restore lays saved bars over a kit that FromPack has already filled, applying the same limits
 * and name checks as the editing methods.
 */
#include "tableeditor/core/toolbar_kit.h"

#include <algorithm>

#include "platform/text.h"

namespace tabulo {

namespace {

constexpr int kDocumentMenu = 1059;
constexpr int kToolbarMenu = 1063;
// Keys two different maps of the pack: CommandText looks it up among the menus, ResourceButtons
// among the toolbars.
constexpr int kStandardResource = 1061;
constexpr int kTableResource = 1064;
constexpr int kStandardName = 1289;
constexpr int kTableName = 1288;
// Texts of the customisation.
constexpr int kMsgTooManyToolbars = 1356;
constexpr int kMsgToolbarNeedsName = 1357;
constexpr int kMsgToolbarNameTaken = 1358;
constexpr int kMsgTooManyButtons = 1359;
constexpr int kMsgToolbarNameTooLong = 1362;
constexpr int kNewToolbarName = 1355;

std::string WithoutMnemonic(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

// Counts characters rather than bytes by skipping UTF-8 continuation bytes, so "č" is one although
// it takes two bytes.
std::size_t Characters(const std::string& utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Flattens nested popups depth first into one list. The caller passes the same seen list for each
// top menu, so a command that appears in several menus is offered just once, under the first.
void CollectItems(const std::vector<MenuItem>& items, std::vector<OfferedCommand>& out, std::vector<int>& seen) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Popup) {
            CollectItems(item.children, out, seen);
        } else if (item.kind == MenuItem::Item && std::find(seen.begin(), seen.end(), item.command) == seen.end()) {
            seen.push_back(item.command);
            out.push_back({item.command, WithoutMnemonic(item.text)});
        }
    }
}

std::vector<int> ResourceButtons(const LanguagePack& pack, int resource) {
    std::vector<int> buttons;
    if (const auto it = pack.toolbars.find(resource); it != pack.toolbars.end()) {
        for (const ToolbarButton& b : it->second) buttons.push_back(b.command);
    }
    return buttons;
}

// An empty result stands for "not found", which is what sends the search on to the next item or,
// in CommandText, to the next menu.
std::string FindText(const std::vector<MenuItem>& items, int command) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Item && item.command == command) return WithoutMnemonic(item.text);
        if (std::string inner = FindText(item.children, command); !inner.empty()) return inner;
    }
    return {};
}

}  // namespace

std::vector<CommandGroup> OfferedCommands(const LanguagePack& pack) {
    std::vector<CommandGroup> groups;
    const auto menu = pack.menus.find(kDocumentMenu);
    if (menu == pack.menus.end()) return groups;
    std::vector<int> seen;
    for (const MenuItem& top : menu->second) {
        if (top.kind != MenuItem::Popup) continue;
        CommandGroup group{WithoutMnemonic(top.text), {}};
        CollectItems(top.children, group.commands, seen);
        // A menu can end up empty here because its commands were all listed under earlier ones.
        if (!group.commands.empty()) groups.push_back(std::move(group));
    }
    return groups;
}

std::string CommandText(const LanguagePack& pack, int command) {
    // The order decides whose wording wins: the other menus are asked only for commands the
    // document menu gives no text for.
    for (int resource : {kDocumentMenu, kStandardResource, kToolbarMenu}) {
        if (const auto it = pack.menus.find(resource); it != pack.menus.end()) {
            if (std::string text = FindText(it->second, command); !text.empty()) return text;
        }
    }
    return {};
}

ToolbarKit ToolbarKit::FromPack(const LanguagePack& pack) {
    ToolbarKit kit;
    for (const CommandGroup& group : OfferedCommands(pack)) {
        for (const OfferedCommand& c : group.commands) kit.offered_.push_back(c.command);
    }
    // Offered uses a binary search, which needs this order.
    std::sort(kit.offered_.begin(), kit.offered_.end());
    kit.packStandard_ = ResourceButtons(pack, kStandardResource);
    kit.packTable_ = ResourceButtons(pack, kTableResource);
    kit.customizeText_ = CommandText(pack, kCmdCustomize);
    kit.newName_ = pack.Text(kNewToolbarName);
    // These two must stay first and in this order: Restore reaches them as bars_[0] and bars_[1].
    kit.bars_.push_back({kCmdStandardToolbar, pack.Text(kStandardName), kit.packStandard_, true});
    kit.bars_.push_back({kCmdTableToolbar, pack.Text(kTableName), kit.packTable_, true});
    return kit;
}

// The pointer leads into bars_, so adding or removing a bar may leave it dangling.
const Toolbar* ToolbarKit::Find(int id) const {
    for (const Toolbar& bar : bars_) {
        if (bar.id == id) return &bar;
    }
    return nullptr;
}

// Casting const away is allowed because Edit itself is not const, so the bars it reaches are
// modifiable.
Toolbar* ToolbarKit::Edit(int id) { return const_cast<Toolbar*>(Find(id)); }

const Toolbar* ToolbarKit::ByToggleCommand(int command) const {
    for (const Toolbar& bar : bars_) {
        if (bar.ToggleCommand() == command) return &bar;
    }
    return nullptr;
}

bool ToolbarKit::Offered(int command) const { return std::binary_search(offered_.begin(), offered_.end(), command); }

// The bar with the given id is left out of the comparison, so a bar may be renamed to the name it
// already has. Names are compared exactly, including case, and after trimming; callers store the
// trimmed form.
orvia::Status ToolbarKit::CheckName(int id, const std::string& name, std::string& trimmed) const {
    trimmed = std::string(orvia::Trim(name));
    if (trimmed.empty()) return Failure(kMsgToolbarNeedsName);
    if (Characters(trimmed) > static_cast<std::size_t>(kMaxToolbarName))
        return Failure(kMsgToolbarNameTooLong, {std::to_string(kMaxToolbarName)});
    for (const Toolbar& bar : bars_) {
        if (bar.id != id && bar.name == trimmed) return Failure(kMsgToolbarNameTaken, {trimmed});
    }
    return {};
}

orvia::Status ToolbarKit::AddUserToolbar(const std::string& name, int* id) {
    // Takes the lowest free slot, so the number of a removed bar is used again. The slots are
    // checked before the name: when they are full, that message comes even if the name is bad too.
    int slot = 0;
    while (slot < kUserToolbarSlots && Find(kFirstUserToolbar + slot)) ++slot;
    if (slot == kUserToolbarSlots) return Failure(kMsgTooManyToolbars, {std::to_string(kUserToolbarSlots)});
    std::string trimmed;
    if (orvia::Status s = CheckName(0, name, trimmed); !s) return s;
    Toolbar bar{kFirstUserToolbar + slot, trimmed, {}, true};
    // The user's bars stay in the order of their numbers.
    const auto at = std::find_if(bars_.begin(), bars_.end(), [&](const Toolbar& b) { return b.User() && b.id > bar.id; });
    // With slots 0 and 2 in use, the new bar gets slot 1 and goes between them. If no user bar has
    // a higher id, it goes to the end.
    bars_.insert(at, bar);
    if (id) *id = bar.id;
    return {};
}

orvia::Status ToolbarKit::Rename(int id, const std::string& name) {
    Toolbar* bar = Edit(id);
    // The pack's bars can be found by id but not renamed, since their names come from the language
    // pack.
    if (!bar || !bar->User()) return orvia::Status::Error("");
    std::string trimmed;
    if (orvia::Status s = CheckName(id, name, trimmed); !s) return s;
    bar->name = trimmed;
    return {};
}

orvia::Status ToolbarKit::Remove(int id) {
    const auto it = std::find_if(bars_.begin(), bars_.end(), [&](const Toolbar& b) { return b.id == id && b.User(); });
    if (it == bars_.end()) return orvia::Status::Error("");
    bars_.erase(it);
    return {};
}

std::string ToolbarKit::FreeName() const {
    // The loop relies on newName_ having a place for the number: each n then gives a different
    // name, and one more try than there are bars is enough.
    for (int n = 1;; ++n) {
        std::string name = FormatText(newName_, {std::to_string(n)});
        if (std::none_of(bars_.begin(), bars_.end(), [&](const Toolbar& b) { return b.name == name; })) return name;
    }
}

orvia::Status ToolbarKit::Insert(int id, int position, int command) {
    Toolbar* bar = Edit(id);
    // Command 0 is accepted although no menu offers it.
    if (!bar || (command != 0 && !Offered(command))) return orvia::Status::Error("");
    if (static_cast<int>(bar->buttons.size()) >= kMaxToolbarButtons)
        return Failure(kMsgTooManyButtons, {std::to_string(kMaxToolbarButtons)});
    // A position out of range is moved to the nearest end, so a large one appends; Erase and Move
    // refuse such a position instead.
    const int at = std::clamp(position, 0, static_cast<int>(bar->buttons.size()));
    bar->buttons.insert(bar->buttons.begin() + at, command);
    return {};
}

bool ToolbarKit::Erase(int id, int position) {
    Toolbar* bar = Edit(id);
    if (!bar || position < 0 || position >= static_cast<int>(bar->buttons.size())) return false;
    bar->buttons.erase(bar->buttons.begin() + position);
    return true;
}

// Exchanges two buttons and leaves those between them alone, so a step of 1 or -1 moves a button
// past its neighbour, while a longer step swaps two distant ones.
bool ToolbarKit::Move(int id, int position, int step) {
    Toolbar* bar = Edit(id);
    const int to = position + step;
    const int size = bar ? static_cast<int>(bar->buttons.size()) : 0;
    if (!bar || position < 0 || position >= size || to < 0 || to >= size) return false;
    std::swap(bar->buttons[static_cast<std::size_t>(position)], bar->buttons[static_cast<std::size_t>(to)]);
    return true;
}

bool ToolbarKit::SetShown(int id, bool shown) {
    Toolbar* bar = Edit(id);
    if (!bar) return false;
    bar->shown = shown;
    return true;
}

// For a user's bar this returns false and leaves the list untouched, so ResetButtons can hand over
// the bar's live buttons directly.
bool ToolbarKit::PackButtons(int id, std::vector<int>& buttons) const {
    if (id != kCmdStandardToolbar && id != kCmdTableToolbar) return false;
    buttons = id == kCmdStandardToolbar ? packStandard_ : packTable_;
    return true;
}

bool ToolbarKit::ResetButtons(int id) {
    Toolbar* bar = Edit(id);
    return bar && PackButtons(id, bar->buttons);
}

// Buttons and visibility go back to the pack's state; the user's bars are not touched.
void ToolbarKit::ResetPackToolbars() {
    for (int id : {kCmdStandardToolbar, kCmdTableToolbar}) {
        ResetButtons(id);
        SetShown(id, true);
    }
}

std::vector<ToolbarMenuEntry> ToolbarKit::MenuEntries() const {
    std::vector<ToolbarMenuEntry> entries;
    for (const Toolbar& bar : bars_) entries.push_back({bar.ToggleCommand(), bar.name, true, bar.shown});
    entries.push_back({kCmdCustomize, customizeText_, false, false});
    return entries;
}

unsigned ToolbarKit::UserToolbarsPresent() const {
    unsigned bits = 0;
    for (const Toolbar& bar : bars_) {
        // The bit number is the slot: bars in slots 0 and 2 give 1 + 4 = 5. The slots must
        // therefore fit into the bits of an unsigned.
        if (bar.User()) bits |= 1u << (bar.id - kFirstUserToolbar);
    }
    return bits;
}

unsigned ToolbarKit::UserToolbarsShown() const {
    unsigned bits = 0;
    for (const Toolbar& bar : bars_) {
        if (bar.User() && bar.shown) bits |= 1u << (bar.id - kFirstUserToolbar);
    }
    return bits;
}

void ToolbarKit::Restore(std::vector<Toolbar> bars) {
    // Also drops the user bars held so far, so the given bars replace them rather than add to
    // them.
    bars_.resize(2);  // the pack's bars keep the language's names
    std::vector<Toolbar> user;
    for (Toolbar& bar : bars) {
        // Commands the current pack does not offer are removed before the length is cut, so they
        // use up none of the allowed buttons. Command 0 stays.
        std::erase_if(bar.buttons, [&](int c) { return c != 0 && !Offered(c); });
        if (bar.buttons.size() > static_cast<std::size_t>(kMaxToolbarButtons)) bar.buttons.resize(kMaxToolbarButtons);
        if (bar.id == kCmdStandardToolbar || bar.id == kCmdTableToolbar) {
            Toolbar& own = bars_[bar.id == kCmdStandardToolbar ? 0 : 1];
            own.buttons = std::move(bar.buttons);
            own.shown = bar.shown;
        } else if (bar.User() && std::none_of(user.begin(), user.end(), [&](const Toolbar& u) { return u.id == bar.id; })) {
            // The first bar with a given id wins. Later duplicates are dropped, as is a bar whose
            // id is neither the pack's nor a user slot.
            user.push_back(std::move(bar));
        }
    }
    // Sorted before the names are checked, because each bar is compared with those already added:
    // when two share a name, the lower id keeps it and the other gets a free one.
    std::sort(user.begin(), user.end(), [](const Toolbar& a, const Toolbar& b) { return a.id < b.id; });
    for (Toolbar& bar : user) {
        // A name the dialog would refuse (edited by hand) gives way to a free one.
        std::string trimmed;
        const bool usable = static_cast<bool>(CheckName(bar.id, bar.name, trimmed));
        bar.name = usable ? trimmed : FreeName();
        bars_.push_back(std::move(bar));
    }
}

}  // namespace tabulo
