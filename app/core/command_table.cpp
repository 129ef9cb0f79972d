#include "app/core/command_table.h"

#include <algorithm>
#include <iterator>

#include "app/core/shell_string_ids.h"
#include "platform/string_table.h"

namespace orvia::shell {
namespace {

using R = Rule;
using H = Handler;
constexpr bool kEdits = true;
constexpr bool kReads = false;

// The commands in menu order, then those that stand only on toolbars, in
// menu 131 or in no place at all (routed from code).
constexpr CommandInfo kCommands[] = {
    // &Soubor
    {57600, "&Nový\tCtrl+N", "", R::Always, kEdits, H::Document},
    {57601, "&Otevřít...\tCtrl+O", "", R::Always, kEdits, H::Document},
    {57603, "&Uložit\tCtrl+S", "", R::Modified, kReads, H::Document},
    {57604, "Uložit &jako...", "", R::Always, kReads, H::Document},
    {32855, "&Import z Orvia 5.x", "I5", R::Always, kEdits, H::Pending},
    {32875, "Import místnosti z Belvan 3.x", "B3", R::Always, kEdits, H::Pending},
    {32878, "Import z Belvan 4.x", "B4", R::Always, kEdits, H::Pending},
    {32861, "Import svítidel z AutoCADu", "IA", R::Cad, kEdits, H::Pending},
    {32857, "DXF soubor pro AutoCAD", "DXF", R::RoomShown, kReads, H::Pending},
    {32856, "Script soubor pro Drafton", "SCR", R::RoomShown, kReads, H::Pending},
    {32860, "Přímé vykreslení do AutoCADu", "EA", R::RoomShownAndCad, kReads, H::Pending},
    {32862, "Export do HTML", "HTM", R::RoomShown, kReads, H::Pending},
    {32892, "&Vlastnosti projektu", "VP", R::Item, kEdits, H::Pending},
    {32920, "Nastavení složek", "SL", R::Always, kReads, H::Pending},
    {57607, "&Tisk...\tCtrl+P", "", R::Print, kReads, H::Pending},
    {57609, "Ná&hled tisku", "", R::Print, kReads, H::Pending},
    {57606, "&Nastavení tisku...", "", R::Always, kReads, H::Pending},
    {32839, "Vlastnosti tisku a dat", "VT", R::Always, kEdits, H::Pending},
    {57616, "Recent File", "", R::Always, kEdits, H::Document},
    {57617, "Recent File", "", R::Always, kEdits, H::Document},
    {57618, "Recent File", "", R::Always, kEdits, H::Document},
    {57619, "Recent File", "", R::Always, kEdits, H::Document},
    {57665, "&Konec", "", R::NotBusy, kReads, H::Shell},
    // Úpr&avy
    {32818, "Nová &místnost", "M", R::Always, kEdits, H::Pending},
    {32882, "Nová vo&zovka", "V", R::Always, kEdits, H::Document},
    {32819, "Nová soustava &svítidel", "S", R::Item, kEdits, H::Pending},
    {32900, "Nová odvozená soustava svítidel", "SO", R::NewDerived, kEdits, H::Pending},
    {32913, "Zrušit vazbu", "ZV", R::CancelLink, kEdits, H::Pending},
    {32902, "Nový režim", "R", R::Item, kEdits, H::Pending},
    {32820, "Nové místo &zrakového úkolu", "Ú", R::Item, kEdits, H::Pending},
    {32887, "Nové okolí úkol&u", "OÚ", R::ItemIsTaskArea, kEdits, H::Pending},
    {32898, "Kopírovat tabulku výsledků", "TV", R::ResultsTable, kReads, H::Document},
    {32821, "Nová soustava &překážek", "P", R::Item, kEdits, H::Pending},
    {32864, "Překážka rohu místnosti tvaru L1", "L1", R::Always, kEdits, H::Pending},
    {32865, "Překážka rohu místnosti tvaru L2", "L2", R::Always, kEdits, H::Pending},
    {32866, "Překážka rohu místnosti tvaru L3", "L3", R::Always, kEdits, H::Pending},
    {32867, "Překážka rohu místnosti tvaru L4", "L4", R::Always, kEdits, H::Pending},
    {32877, "Řada překážek ve tvaru stěny", "ŘP", R::Always, kEdits, H::Pending},
    {32901, "Nový &rastr", "RA", R::Item, kEdits, H::Pending},
    {32889, "Kopírovat soustavu", "KS", R::Copy, kReads, H::Pending},
    {32890, "Vložit soustavu", "VS", R::Paste, kEdits, H::Pending},
    {32823, "&Odstranit", "X", R::Delete, kEdits, H::Pending},
    {32822, "V&lastnosti", "VL", R::ItemNotFolder, kEdits, H::Pending},
    {32868, "Rozložit do řad", "RŘ", R::Split, kEdits, H::Pending},
    {32869, "Rozložit do sloupců", "RS", R::Split, kEdits, H::Pending},
    {57634, "&Kopírovat display\tCtrl+C", "", R::RoomShown, kReads, H::Pending},
    // &Výpočet
    {32834, "Zahájit bodový výpočet", "", R::CalcStart, kEdits, H::Document},
    {32836, "Nastavení bodového výpočtu ...", "NV", R::CalcSettings, kEdits, H::Pending},
    // &Zobrazení
    {59393, "&Status Bar", "", R::Frame, kReads, H::Shell},
    {32826, "Pohled k &podlaze", "PD", R::ViewDirection, kReads, H::Pending, 112},
    {32825, "Pohled na s&trop", "ST", R::ViewDirection, kReads, H::Pending, 113},
    {32830, "Pohled ke stěně &1", "1", R::ViewDirection, kReads, H::Pending, 114},
    {32827, "Pohled ke stěně &2", "2", R::ViewDirection, kReads, H::Pending, 115},
    {32831, "Pohled ke stěně &3", "3", R::ViewDirection, kReads, H::Pending, 116},
    {32829, "Pohled ke stěně &4", "4", R::ViewDirection, kReads, H::Pending, 117},
    {32835, "Vlastnosti zobrazení ...", "VZ", R::Always, kEdits, H::Pending},
    {32837, "Zobrazované hodnoty ...", "ZH", R::RoomShown, kEdits, H::Pending},
    // &Nástroje
    {32816, "Rozpoznat databáze výrobců", "DB", R::Always, kEdits, H::Document},
    {32914, "Legenda použitých svítidel", "LS", R::LuminaireCache, kReads, H::Pending},
    {32921, "Legenda místností", "LM", R::Always, kReads, H::Pending},
    {32925, "Vykreslení razítka", "RZ", R::ViewTitleBlock, kReads, H::Pending},
    {32924, "Třídění místností", "TM", R::Always, kEdits, H::Pending},
    // Nápo&věda
    {57670, "&Nápověda", "", R::Always, kReads, H::Shell},
    {57664, "&O programu Orvia ...", "", R::Always, kReads, H::Shell},
    // Only on toolbars.
    {32870, "", "3D", R::Draw3D, kReads, H::Document},
    {32899, "Zobrazit OGL grafiku", "GL", R::ViewOpenGl, kReads, H::Document},
    {32918, "Načtení pojmenovaného zobrazení", "NZ", R::RoomShown, kEdits, H::Document},
    {32919, "Uložení pojmenovaného zobrazení", "UZ", R::RoomShown, kReads, H::Document},
    {32852, "", "", R::Stop, kReads, H::Shell},
    // Menu 131.
    {59392, "Standard Toolbar", "", R::Frame, kReads, H::Shell},
    {32832, "&Zobrazení", "", R::Frame, kReads, H::Shell},
    {32844, "&Výpočet", "", R::Frame, kReads, H::Shell},
    {32851, "&Úprava dat", "", R::Frame, kReads, H::Shell},
    {32871, "&Import a export", "", R::Frame, kReads, H::Shell},
    {32803, "&Pracovní oblast", "", R::Frame, kReads, H::Shell},
    {32804, "&Informační oblast", "", R::Frame, kReads, H::Shell},
    {32770, "&Upravit...", "", R::Always, kReads, H::Shell},
    // Keys only: the view's zoom, the frame's pane cycle.
    {32883, "Přiblížit pohled", "", R::RoomShown, kReads, H::Document},
    {32884, "Oddálit pohled", "", R::RoomShown, kReads, H::Document},
    {57680, "Další podokno", "", R::Always, kReads, H::Shell},
    {57681, "Předchozí podokno", "", R::Always, kReads, H::Shell},
    // Routed from code only.
    {32879, "S posunem souřadnic", "", R::ItemIsLampSystem, kEdits, H::Pending},
    {32880, "Se zrcadlením podle osy Y", "", R::ItemIsLampSystem, kEdits, H::Pending},
    {32881, "Se zrcadlením podle osy X", "", R::ItemIsLampSystem, kEdits, H::Pending},
    {32886, "Optimalizace rozmístění", "", R::Always, kEdits, H::Pending},
    {32891, "Varianty rozmístění", "", R::Always, kEdits, H::Pending},
    {57669, "", "", R::Always, kReads, H::Shell},
};

MenuNode Cmd(int id) { return {MenuNode::Kind::Command, id, {}, {}}; }
MenuNode Sep() { return {MenuNode::Kind::Separator, 0, {}, {}}; }
MenuNode Sub(const char* title, std::vector<MenuNode> children) {
    return {MenuNode::Kind::Submenu, 0, title, std::move(children)};
}
std::vector<MenuNode> Cmds(std::initializer_list<int> ids) {
    std::vector<MenuNode> nodes;
    for (int id : ids) nodes.push_back(id == 0 ? Sep() : Cmd(id));
    return nodes;
}
void Append(std::vector<MenuNode>& to, std::vector<MenuNode> more) {
    for (auto& node : more) to.push_back(std::move(node));
}

std::vector<MenuNode> EditMenu() {
    std::vector<MenuNode> m = Cmds({32818, 32882, 0, 32819, 32900, 32913, 0, 32902, 0, 32820, 32887,
                                    32898, 0, 32821});
    m.push_back(Sub("Překážka rohu místnosti tvaru L", Cmds({32864, 32865, 32866, 32867})));
    Append(m, Cmds({32877, 32901, 0, 32889, 32890, 0, 32823, 32822, 0, 32868, 32869, 0, 57634}));
    return m;
}

std::vector<MenuNode> BuildMainMenu() {
    std::vector<MenuNode> file = Cmds({57600, 57601, 57603, 57604, 0});
    file.push_back(Sub("&Import", Cmds({32855, 32875, 32878, 32861})));
    file.push_back(Sub("E&xport", Cmds({32857, 32856, 32860, 0, 32862})));
    Append(file, Cmds({0, 32892, 32920, 0, 57607, 57609, 57606, 32839, 0}));
    file.push_back({MenuNode::Kind::RecentFiles, cmd::kRecentFile1, {}, {}});
    Append(file, Cmds({0, 57665}));

    std::vector<MenuNode> view;
    view.push_back(Sub("&Nástrojové panely",
                       {{MenuNode::Kind::ToolbarList, cmd::kToolbarListPlaceholder, {}, {}}}));
    Append(view, Cmds({59393, 0, 32826, 32825, 32830, 32827, 32831, 32829, 0, 32835, 32837}));

    return {
        Sub("&Soubor", std::move(file)),
        Sub("Úpr&avy", EditMenu()),
        Sub("&Výpočet", Cmds({32834, 0, 32836})),
        Sub("&Zobrazení", std::move(view)),
        Sub("&Nástroje", Cmds({32816, 0, 32914, 32921, 32925, 0, 32924})),
        Sub("Nápo&věda", Cmds({57670, 0, 57664})),
    };
}

void CollectIds(const std::vector<MenuNode>& nodes, std::vector<int>& ids) {
    for (const auto& node : nodes) {
        if (node.kind == MenuNode::Kind::Command) ids.push_back(node.id);
        if (node.kind == MenuNode::Kind::RecentFiles)
            for (int i = 0; i < 4; ++i) ids.push_back(cmd::kRecentFile1 + i);
        CollectIds(node.children, ids);
    }
}

}  // namespace

std::span<const CommandInfo> AllCommands() { return kCommands; }

const CommandInfo* FindCommand(int id) {
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [id](const CommandInfo& c) { return c.id == id; });
    return it == std::end(kCommands) ? nullptr : &*it;
}

std::string PlainCaption(const std::string& caption) {
    std::string plain;
    for (std::size_t i = 0; i < caption.size() && caption[i] != '\t'; ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') plain += caption[++i];
            continue;
        }
        plain += caption[i];
    }
    return plain;
}

std::string CommandPrompt(int id) {
    if (HasString(id)) {
        const std::string text = LoadString(id);
        return text.substr(0, text.find('\n'));
    }
    const CommandInfo* info = FindCommand(id);
    return info ? PlainCaption(info->caption) : std::string();
}

std::string CommandTip(int id) {
    if (HasString(id)) {
        const std::string text = LoadString(id);
        const auto nl = text.find('\n');
        return nl == std::string::npos ? text : text.substr(nl + 1);
    }
    const CommandInfo* info = FindCommand(id);
    if (info == nullptr) return {};
    // A button drawn as a picture still names itself: by its short text
    // when it has no caption ("3D").
    const std::string caption = PlainCaption(info->caption);
    return caption.empty() ? std::string(info->glyph) : caption;
}

const std::vector<MenuNode>& MainMenu() {
    static const std::vector<MenuNode> menu = BuildMainMenu();
    return menu;
}

std::vector<MenuNode> ProjectTreeMenu() {
    // The entries of "Úpr&avy" without the display copy and the separator
    // before it.
    std::vector<MenuNode> m = EditMenu();
    m.pop_back();
    m.pop_back();
    return m;
}

const std::vector<MenuNode>& ToolbarListMenu() {
    static const std::vector<MenuNode> menu =
        Cmds({59392, 32832, 32844, 32851, 32871, 0, 32803, 32804, 0, 32770});
    return menu;
}

const std::vector<ToolbarDesc>& Toolbars() {
    static const std::vector<ToolbarDesc> bars = {
        {128, kIdsBarStandard, {57600, 57601, 57603, 0, 57634, 0, 57607, 57609, 32839, 0, 57664},
         true, cmd::kToggleStandard},
        {163, kIdsBarView,
         {32826, 32825, 0, 32830, 32827, 32831, 32829, 0, 32835, 32837, 32870, 32899, 0, 32918, 32919},
         false, cmd::kToggleView},
        {187, kIdsBarCalc, {32834, 32836, 32852}, false, cmd::kToggleCalc},
        {189, kIdsBarEdit,
         {32818, 32882, 0, 32819, 32900, 32913, 0, 32820, 32887, 0, 32821, 32864, 32865, 32866,
          32867, 32877, 32901, 0, 32822, 32823, 0, 32868, 32869, 0, 32889, 32890},
         true, cmd::kToggleEdit},
        {195, kIdsBarTools, {32861, 32860, 0, 32878, 32862}, false, cmd::kToggleTools},
        {239, 0, {32816, 32914, 32921, 32924, 32925}, false, 0},
    };
    return bars;
}

std::span<const Accelerator> FrameAccelerators() {
    static constexpr Accelerator kKeys[] = {
        {"Ctrl+C", 57634}, {"Ctrl+Ins", 57634}, {"Ctrl+N", 57600}, {"Ctrl+O", 57601},
        {"Ctrl+P", 57607}, {"Ctrl+S", 57603},   {"F1", 57670},     {"Shift+F1", 57669},
        // "Num+" is the numeric keypad.
        {"Num++", 32883},  {"Num+-", 32884},    {"F6", 57680},     {"Shift+F6", 57681},
    };
    return kKeys;
}

std::vector<int> PlacedCommandIds() {
    std::vector<int> ids;
    CollectIds(MainMenu(), ids);
    CollectIds(ToolbarListMenu(), ids);
    for (const auto& bar : Toolbars())
        for (int id : bar.buttons)
            if (id != 0) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

}  // namespace orvia::shell
