/*
 * Holds the main window's commands as one constant table and arranges their ids into menus,
 * toolbars and accelerator keys. Menus, bars and keys carry ids only, and FindCommand leads from
 * an id back to its row with the caption, short text, rule, editing flag and handler. Prompts and
 * tips come from the string table first and fall back to that row. Menus are put together from
 * small node helpers in which 0 stands for a separator. The main menu, the toolbar list and the
 * bars are built on first use and then shared, while the project tree's menu is made anew for each
 * call.
 */
#include "app/core/command_table.h"

#include <algorithm>
#include <iterator>

#include "app/core/shell_string_ids.h"
#include "platform/string_table.h"

namespace orvia::shell {
namespace {

using R = Rule;
using H = Handler;
// Value of the table's editsModel column. EvaluateCommand disables such a command while a
// calculation runs or a modeless editor is open, whatever its rule says: kFileNew has the rule
// Always, yet it is Disabled while busy is true. A new command that changes the project must carry
// this flag, or it stays usable during a calculation.
constexpr bool kEdits = true;
// Leaves the verdict to the rule alone: kFileSave stays enabled during a calculation as long as
// the project is modified. The number that ends the view direction rows, 112 to 117, is the
// viewCode that EvaluateCommand compares with the shown view to tick the command.
constexpr bool kReads = false;

// The commands in menu order, then those that stand only on toolbars, in
// menu 131 or in no place at all (routed from code).
constexpr CommandInfo kCommands[] = {
    // &Soubor
    {cmd::kFileNew, "&Nový\tCtrl+N", "", R::Always, kEdits, H::Document},
    {cmd::kFileOpen, "&Otevřít...\tCtrl+O", "", R::Always, kEdits, H::Document},
    {cmd::kFileSave, "&Uložit\tCtrl+S", "", R::Modified, kReads, H::Document},
    {cmd::kFileSaveAs, "Uložit &jako...", "", R::Always, kReads, H::Document},
    {cmd::kImportPredecessor, "&Import z Orvia 5.x", "I5", R::Always, kEdits, H::Document},
    {cmd::kImportBelvan3Room, "Import místnosti z Belvan 3.x", "B3", R::Always, kEdits, H::Document},
    {cmd::kImportBelvan4, "Import z Belvan 4.x", "B4", R::Always, kEdits, H::Document},
    {cmd::kImportCadLuminaires, "Import svítidel z výkresu", "IA", R::Item, kEdits, H::Document},
    {cmd::kSaveExtractionTemplate, "Uložit šablonu pro extrakci", "SE", R::Always, kReads, H::Document},
    {cmd::kExportDxf, "DXF soubor pro AutoCAD", "DXF", R::RoomShown, kReads, H::Document},
    {cmd::kExportScript, "Script soubor pro Drafton", "SCR", R::RoomShown, kReads, H::Document},
    {cmd::kDrawInCad, "Přímé vykreslení do AutoCADu", "EA", R::RoomShownAndCad, kReads, H::Document},
    {cmd::kExportHtml, "Export do HTML", "HTM", R::RoomShown, kReads, H::Document},
    {cmd::kProjectProperties, "&Vlastnosti projektu", "VP", R::Item, kEdits, H::Document},
    {cmd::kFolderSettings, "Nastavení složek", "SL", R::Always, kReads, H::Document},
    {cmd::kPrint, "&Tisk...\tCtrl+P", "", R::Print, kReads, H::Document},
    {cmd::kPrintPreview, "Ná&hled tisku", "", R::Print, kReads, H::Document},
    {cmd::kPrintSetup, "&Nastavení tisku...", "", R::Always, kReads, H::Document},
    {cmd::kPrintDataProperties, "Vlastnosti tisku a dat", "VT", R::Item, kEdits, H::Document},
    {cmd::kRecentFile1, "Naposledy otevřený soubor", "", R::Always, kEdits, H::Document},
    {cmd::kRecentFile1 + 1, "Naposledy otevřený soubor", "", R::Always, kEdits, H::Document},
    {cmd::kRecentFile1 + 2, "Naposledy otevřený soubor", "", R::Always, kEdits, H::Document},
    {cmd::kRecentFile1 + 3, "Naposledy otevřený soubor", "", R::Always, kEdits, H::Document},
    {cmd::kExit, "&Konec", "", R::NotBusy, kReads, H::Shell},
    // Úpr&avy
    {cmd::kNewRoom, "Nová &místnost", "M", R::Always, kEdits, H::Document},
    {cmd::kNewRoad, "Nová vo&zovka", "V", R::Always, kEdits, H::Document},
    {cmd::kNewLampSystem, "Nová soustava &svítidel", "S", R::Item, kEdits, H::Document},
    {cmd::kNewDerivedSystem, "Nová odvozená soustava svítidel", "SO", R::NewDerived, kEdits, H::Document},
    {cmd::kCancelLink, "Zrušit vazbu", "ZV", R::CancelLink, kEdits, H::Document},
    {cmd::kNewMode, "Nový režim", "R", R::Item, kEdits, H::Document},
    {cmd::kNewWorkSystem, "Nové místo &zrakového úkolu", "Ú", R::Item, kEdits, H::Document},
    {cmd::kNewSurroundings, "Nové okolí úkol&u", "OÚ", R::ItemIsTaskArea, kEdits, H::Document},
    {cmd::kCopyResultsTable, "Kopírovat tabulku výsledků", "TV", R::ResultsTable, kReads, H::Document},
    {cmd::kNewXSystem, "Nová soustava &překážek", "P", R::Item, kEdits, H::Document},
    {cmd::kCornerObstacleL1, "Překážka rohu místnosti tvaru L1", "L1", R::Item, kEdits, H::Document},
    {cmd::kCornerObstacleL2, "Překážka rohu místnosti tvaru L2", "L2", R::Item, kEdits, H::Document},
    {cmd::kCornerObstacleL3, "Překážka rohu místnosti tvaru L3", "L3", R::Item, kEdits, H::Document},
    {cmd::kCornerObstacleL4, "Překážka rohu místnosti tvaru L4", "L4", R::Item, kEdits, H::Document},
    {cmd::kObstacleWallRow, "Řada překážek ve tvaru stěny", "ŘP", R::Item, kEdits, H::Document},
    {cmd::kNewRaster, "Nový &rastr", "RA", R::Item, kEdits, H::Document},
    {cmd::kCopySystem, "Kopírovat soustavu", "KS", R::Copy, kReads, H::Document},
    {cmd::kPasteSystem, "Vložit soustavu", "VS", R::Paste, kEdits, H::Document},
    {cmd::kDelete, "&Odstranit", "X", R::Delete, kEdits, H::Document},
    {cmd::kProperties, "V&lastnosti", "VL", R::ItemNotFolder, kEdits, H::Document},
    {cmd::kSplitRows, "Rozložit do řad", "RŘ", R::Split, kEdits, H::Document},
    {cmd::kSplitColumns, "Rozložit do sloupců", "RS", R::Split, kEdits, H::Document},
    {cmd::kCopyDisplay, "&Kopírovat display\tCtrl+C", "", R::RoomShown, kReads, H::Document},
    // &Výpočet
    {cmd::kStartCalc, "Zahájit bodový výpočet", "", R::CalcStart, kEdits, H::Document},
    {cmd::kCalcSettings, "Nastavení bodového výpočtu ...", "NV", R::CalcSettings, kEdits, H::Document},
    // &Zobrazení
    {cmd::kStatusBar, "&Status Bar", "", R::Frame, kReads, H::Shell},
    {cmd::kViewFloor, "Pohled k &podlaze", "PD", R::ViewDirection, kReads, H::Document, 112},
    {cmd::kViewCeiling, "Pohled na s&trop", "ST", R::ViewDirection, kReads, H::Document, 113},
    {cmd::kViewWall1, "Pohled ke stěně &1", "1", R::ViewDirection, kReads, H::Document, 114},
    {cmd::kViewWall2, "Pohled ke stěně &2", "2", R::ViewDirection, kReads, H::Document, 115},
    {cmd::kViewWall3, "Pohled ke stěně &3", "3", R::ViewDirection, kReads, H::Document, 116},
    {cmd::kViewWall4, "Pohled ke stěně &4", "4", R::ViewDirection, kReads, H::Document, 117},
    {cmd::kViewProperties, "Vlastnosti zobrazení ...", "VZ", R::Item, kEdits, H::Document},
    {cmd::kShownValues, "Zobrazované hodnoty ...", "ZH", R::RoomShown, kEdits, H::Document},
    // &Nástroje
    {cmd::kRebuildIndex, "Rozpoznat databáze výrobců", "DB", R::Always, kEdits, H::Document},
    {cmd::kLuminaireLegend, "Legenda použitých svítidel", "LS", R::LuminaireCache, kReads, H::Document},
    {cmd::kRoomLegend, "Legenda místností", "LM", R::Always, kReads, H::Document},
    {cmd::kTitleBlock, "Vykreslení razítka", "RZ", R::ViewTitleBlock, kReads, H::Document},
    {cmd::kSortRooms, "Třídění místností", "TM", R::Always, kEdits, H::Document},
    // Nápo&věda
    {cmd::kHelp, "&Nápověda", "", R::Always, kReads, H::Shell},
    {cmd::kAbout, "&O programu Orvia ...", "", R::Always, kReads, H::Shell},
    // Only on toolbars.
    {cmd::kDraw3D, "", "3D", R::Draw3D, kReads, H::Document},
    {cmd::kToggleOpenGL, "Zobrazit OGL grafiku", "GL", R::ViewOpenGl, kReads, H::Document},
    {cmd::kLoadNamedView, "Načtení pojmenovaného zobrazení", "NZ", R::RoomShown, kEdits, H::Document},
    {cmd::kSaveNamedView, "Uložení pojmenovaného zobrazení", "UZ", R::RoomShown, kReads, H::Document},
    {cmd::kStopCalc, "", "", R::Stop, kReads, H::Shell},
    // Menu 131.
    {cmd::kToggleStandard, "Standard Toolbar", "", R::Frame, kReads, H::Shell},
    {cmd::kToggleView, "&Zobrazení", "", R::Frame, kReads, H::Shell},
    {cmd::kToggleCalc, "&Výpočet", "", R::Frame, kReads, H::Shell},
    {cmd::kToggleEdit, "&Úprava dat", "", R::Frame, kReads, H::Shell},
    {cmd::kToggleTools, "&Import a export", "", R::Frame, kReads, H::Shell},
    {cmd::kToggleWorkspace, "&Pracovní oblast", "", R::Frame, kReads, H::Shell},
    {cmd::kToggleInfo, "&Informační oblast", "", R::Frame, kReads, H::Shell},
    {cmd::kCustomize, "&Upravit...", "", R::Always, kReads, H::Shell},
    // Keys only: the view's zoom, the frame's pane cycle.
    {cmd::kZoomIn, "Přiblížit pohled", "", R::RoomShown, kReads, H::Document},
    {cmd::kZoomOut, "Oddálit pohled", "", R::RoomShown, kReads, H::Document},
    {cmd::kNextPane, "Další podokno", "", R::Always, kReads, H::Shell},
    {cmd::kPreviousPane, "Předchozí podokno", "", R::Always, kReads, H::Shell},
    // Routed from code only.
    {cmd::kDeriveShift, "S posunem souřadnic", "", R::ItemIsLampSystem, kEdits, H::Document},
    {cmd::kDeriveMirrorY, "Se zrcadlením podle osy Y", "", R::ItemIsLampSystem, kEdits, H::Document},
    {cmd::kDeriveMirrorX, "Se zrcadlením podle osy X", "", R::ItemIsLampSystem, kEdits, H::Document},
    {cmd::kOptimiseLayout, "Optimalizace rozmístění", "", R::Always, kEdits, H::Document},
    {cmd::kLayoutVariants, "Varianty rozmístění", "", R::Always, kEdits, H::Document},
    {cmd::kContextHelp, "", "", R::Always, kReads, H::Shell},
};

// A leaf: its empty children end the recursion in CollectIds.
MenuNode Cmd(int id) { return {MenuNode::Kind::Command, id, {}, {}}; }
MenuNode Sep() { return {MenuNode::Kind::Separator, 0, {}, {}}; }
// The children are taken by value and moved into the node, so a caller that passes a temporary or
// a std::move hands over the whole subtree without a copy.
MenuNode Sub(const char* title, std::vector<MenuNode> children) {
    return {MenuNode::Kind::Submenu, 0, title, std::move(children)};
}
// Because 0 means a separator here, no command may have the id 0. The list {kStartCalc, 0,
// kCalcSettings} becomes three nodes: command, separator, command. The ids are not checked against
// the table.
std::vector<MenuNode> Cmds(std::initializer_list<int> ids) {
    std::vector<MenuNode> nodes;
    for (int id : ids) nodes.push_back(id == 0 ? Sep() : Cmd(id));
    return nodes;
}
// Joins the pieces of a menu that mixes plain entries with submenus. The nodes are moved out of
// more, which is this call's own vector, so the caller loses nothing it still holds.
void Append(std::vector<MenuNode>& to, std::vector<MenuNode> more) {
    for (auto& node : more) to.push_back(std::move(node));
}

// Shared by the main menu and ProjectTreeMenu. The last two nodes must stay the separator and
// kCopyDisplay, because ProjectTreeMenu cuts exactly two nodes off the end. A new entry therefore
// belongs before that separator; placed last, it would vanish from the tree's menu and leave the
// separator hanging there.
std::vector<MenuNode> EditMenu() {
    std::vector<MenuNode> m = Cmds({cmd::kNewRoom, cmd::kNewRoad, 0, cmd::kNewLampSystem, cmd::kNewDerivedSystem,
                                    cmd::kCancelLink, 0, cmd::kNewMode, 0, cmd::kNewWorkSystem,
                                    cmd::kNewSurroundings, cmd::kCopyResultsTable, 0, cmd::kNewXSystem});
    // Cmds makes only commands and separators, so the list is cut here to set the submenu right
    // after kNewXSystem, inside the same group.
    m.push_back(Sub("Překážka rohu místnosti tvaru L", Cmds({cmd::kCornerObstacleL1, cmd::kCornerObstacleL2,
                                                             cmd::kCornerObstacleL3, cmd::kCornerObstacleL4})));
    Append(m,
           Cmds({cmd::kObstacleWallRow, cmd::kNewRaster, 0, cmd::kCopySystem, cmd::kPasteSystem, 0, cmd::kDelete,
                 cmd::kProperties, 0, cmd::kSplitRows, cmd::kSplitColumns, 0, cmd::kCopyDisplay}));
    return m;
}

std::vector<MenuNode> BuildMainMenu() {
    // The 0 at the end of this list, and those at the start of the later ones, close a group where
    // the pieces meet. The order of the push_back and Append calls is the order of the entries in
    // the menu.
    std::vector<MenuNode> file = Cmds({cmd::kFileNew, cmd::kFileOpen, cmd::kFileSave, cmd::kFileSaveAs, 0});
    file.push_back(Sub("&Import", Cmds({cmd::kImportPredecessor, cmd::kImportBelvan3Room, cmd::kImportBelvan4,
                                        cmd::kImportCadLuminaires, cmd::kSaveExtractionTemplate})));
    file.push_back(
        Sub("E&xport", Cmds({cmd::kExportDxf, cmd::kExportScript, cmd::kDrawInCad, 0, cmd::kExportHtml})));
    Append(file, Cmds({0, cmd::kProjectProperties, cmd::kFolderSettings, 0, cmd::kPrint, cmd::kPrintPreview,
                       cmd::kPrintSetup, cmd::kPrintDataProperties, 0}));
    // One node stands for four entries. Its id is the first of them; the table has a row for each,
    // from kRecentFile1 to kRecentFile1 + 3, and CollectIds expands the node in the same way.
    file.push_back({MenuNode::Kind::RecentFiles, cmd::kRecentFile1, {}, {}});
    Append(file, Cmds({0, cmd::kExit}));

    std::vector<MenuNode> view;
    // The single child is a placeholder of its own kind. Its id has no row in the table, so
    // FindCommand gives nullptr for it; the toggles themselves are listed in ToolbarListMenu.
    view.push_back(Sub("&Nástrojové panely",
                       {{MenuNode::Kind::ToolbarList, cmd::kToolbarListPlaceholder, {}, {}}}));
    Append(view, Cmds({cmd::kStatusBar, 0, cmd::kViewFloor, cmd::kViewCeiling, cmd::kViewWall1, cmd::kViewWall2,
                       cmd::kViewWall3, cmd::kViewWall4, 0, cmd::kViewProperties, cmd::kShownValues}));

    // file and view are moved from here and must not be read afterwards. kStopCalc is absent from
    // the calculation menu, as it stands on the calculation toolbar only.
    return {
        Sub("&Soubor", std::move(file)),
        Sub("Úpr&avy", EditMenu()),
        Sub("&Výpočet", Cmds({cmd::kStartCalc, 0, cmd::kCalcSettings})),
        Sub("&Zobrazení", std::move(view)),
        Sub("&Nástroje", Cmds({cmd::kRebuildIndex, 0, cmd::kLuminaireLegend, cmd::kRoomLegend, cmd::kTitleBlock, 0,
                               cmd::kSortRooms})),
        Sub("Nápo&věda", Cmds({cmd::kHelp, 0, cmd::kAbout})),
    };
}

// Walks the nodes depth first, in menu order, and appends to ids, so that several menus can be
// gathered into one list. Separators, submenu titles and the toolbar placeholder add nothing
// themselves. Duplicates are kept for the caller to remove.
void CollectIds(const std::vector<MenuNode>& nodes, std::vector<int>& ids) {
    for (const auto& node : nodes) {
        if (node.kind == MenuNode::Kind::Command) ids.push_back(node.id);
        // Gives 57616, 57617, 57618 and 57619. The bound 4 must agree with the recent file rows of
        // the table.
        if (node.kind == MenuNode::Kind::RecentFiles)
            for (int i = 0; i < 4; ++i) ids.push_back(cmd::kRecentFile1 + i);
        CollectIds(node.children, ids);
    }
}

}  // namespace

// The span looks into the constant table, which lives as long as the program, so it and pointers
// to its rows may be kept.
std::span<const CommandInfo> AllCommands() { return kCommands; }

// Searches from the top and stops at the first match, so a second row with the same id would never
// be found. An id without a row gives nullptr, which the caller has to test; EvaluateCommand
// answers it with a default status, that is, enabled.
const CommandInfo* FindCommand(int id) {
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [id](const CommandInfo& c) { return c.id == id; });
    return it == std::end(kCommands) ? nullptr : &*it;
}

// Removes the menu markup: the text from the tab on is the shortcut, and a single "&" marks the
// access key. "&Nový\tCtrl+N" becomes "Nový". Working byte by byte keeps accented letters whole,
// as in UTF-8 neither sign occurs inside a longer character.
std::string PlainCaption(const std::string& caption) {
    std::string plain;
    for (std::size_t i = 0; i < caption.size() && caption[i] != '\t'; ++i) {
        if (caption[i] == '&') {
            // A doubled "&" is a literal one: ++i steps to the second and copies it, so "A && B"
            // becomes "A & B". The size test keeps a "&" at the very end from looking past the
            // text; it is simply dropped.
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
        // A string of the table may hold two parts, the prompt and the tip, with a newline between
        // them. Without a newline find returns npos, and substr then yields the whole text.
        return text.substr(0, text.find('\n'));
    }
    const CommandInfo* info = FindCommand(id);
    // An id that has neither a string nor a row gives an empty prompt, and so does a row with an
    // empty caption, such as kDraw3D, when no string exists for it.
    return info ? PlainCaption(info->caption) : std::string();
}

std::string CommandTip(int id) {
    if (HasString(id)) {
        const std::string text = LoadString(id);
        const auto nl = text.find('\n');
        // The + 1 skips the newline itself. A text without one serves as prompt and tip alike,
        // while a text that ends in the newline gives an empty tip.
        return nl == std::string::npos ? text : text.substr(nl + 1);
    }
    const CommandInfo* info = FindCommand(id);
    if (info == nullptr) return {};
    // A button drawn as a picture still names itself: by its short text
    // when it has no caption ("3D").
    const std::string caption = PlainCaption(info->caption);
    // Every row sets the short text, if only to "", so the conversion never meets a null pointer.
    // kStopCalc and kContextHelp have neither text, so without a string of their own their tip is
    // empty.
    return caption.empty() ? std::string(info->glyph) : caption;
}

// The static is built by the first call, and the language guards that step against concurrent
// callers. Later calls return the same object, so the reference stays good for the rest of the
// run.
const std::vector<MenuNode>& MainMenu() {
    static const std::vector<MenuNode> menu = BuildMainMenu();
    return menu;
}

std::vector<MenuNode> ProjectTreeMenu() {
    // The entries of "Úpr&avy" without the display copy and the separator
    // before it.
    std::vector<MenuNode> m = EditMenu();
    // The first pop_back takes kCopyDisplay, the second its separator, which leaves kSplitColumns
    // as the last entry. The shared main menu is untouched, since EditMenu builds a new vector
    // each time.
    m.pop_back();
    m.pop_back();
    return m;
}

// The five toggles before the first separator are those that Toolbars names as the last field of
// its bars. A bar added there with a toggle needs its entry here to stand in this menu.
const std::vector<MenuNode>& ToolbarListMenu() {
    static const std::vector<MenuNode> menu =
        Cmds({cmd::kToggleStandard, cmd::kToggleView, cmd::kToggleCalc, cmd::kToggleEdit, cmd::kToggleTools, 0,
              cmd::kToggleWorkspace, cmd::kToggleInfo, 0, cmd::kCustomize});
    return menu;
}

// In the button lists 0 parts the groups, as in Cmds, so a reader must not look it up as a
// command. The last bar also has 0 as its string id and as its toggle, so both fields need a test
// before use.
const std::vector<ToolbarDesc>& Toolbars() {
    static const std::vector<ToolbarDesc> bars = {
        {bar::kStandard,
         kIdsBarStandard,
         {cmd::kFileNew, cmd::kFileOpen, cmd::kFileSave, 0, cmd::kCopyDisplay, 0, cmd::kPrint, cmd::kPrintPreview,
          cmd::kPrintDataProperties, 0, cmd::kAbout},
         true,
         cmd::kToggleStandard},
        {bar::kView,
         kIdsBarView,
         {cmd::kViewFloor, cmd::kViewCeiling, 0, cmd::kViewWall1, cmd::kViewWall2, cmd::kViewWall3,
          cmd::kViewWall4, 0, cmd::kViewProperties, cmd::kShownValues, cmd::kDraw3D, cmd::kToggleOpenGL, 0,
          cmd::kLoadNamedView, cmd::kSaveNamedView},
         false,
         cmd::kToggleView},
        {bar::kCalc, kIdsBarCalc, {cmd::kStartCalc, cmd::kCalcSettings, cmd::kStopCalc}, false, cmd::kToggleCalc},
        {bar::kEdit,
         kIdsBarEdit,
         {cmd::kNewRoom,
          cmd::kNewRoad,
          0,
          cmd::kNewLampSystem,
          cmd::kNewDerivedSystem,
          cmd::kCancelLink,
          0,
          cmd::kNewWorkSystem,
          cmd::kNewSurroundings,
          0,
          cmd::kNewXSystem,
          cmd::kCornerObstacleL1,
          cmd::kCornerObstacleL2,
          cmd::kCornerObstacleL3,
          cmd::kCornerObstacleL4,
          cmd::kObstacleWallRow,
          cmd::kNewRaster,
          0,
          cmd::kProperties,
          cmd::kDelete,
          0,
          cmd::kSplitRows,
          cmd::kSplitColumns,
          0,
          cmd::kCopySystem,
          cmd::kPasteSystem},
         true,
         cmd::kToggleEdit},
        {bar::kTools,
         kIdsBarTools,
         {cmd::kImportCadLuminaires, cmd::kDrawInCad, 0, cmd::kImportBelvan4, cmd::kExportHtml},
         false,
         cmd::kToggleTools},
        {bar::kUtilities,
         0,
         {cmd::kRebuildIndex, cmd::kLuminaireLegend, cmd::kRoomLegend, cmd::kSortRooms, cmd::kTitleBlock},
         false,
         0},
    };
    return bars;
}

// The array is static because the returned span only points to it; an ordinary local would be gone
// on return. The Ctrl keys also appear after the tab in captions such as "&Nový\tCtrl+N", so a
// changed key must be changed in both places. One command may have several keys, as kCopyDisplay
// does.
std::span<const Accelerator> FrameAccelerators() {
    static constexpr Accelerator kKeys[] = {
        {"Ctrl+C", cmd::kCopyDisplay},
        {"Ctrl+Ins", cmd::kCopyDisplay},
        {"Ctrl+N", cmd::kFileNew},
        {"Ctrl+O", cmd::kFileOpen},
        {"Ctrl+P", cmd::kPrint},
        {"Ctrl+S", cmd::kFileSave},
        {"F1", cmd::kHelp},
        {"Shift+F1", cmd::kContextHelp},
        // "Num+" is the numeric keypad.
        {"Num++", cmd::kZoomIn},
        {"Num+-", cmd::kZoomOut},
        {"F6", cmd::kNextPane},
        {"Shift+F6", cmd::kPreviousPane},
    };
    return kKeys;
}

// Lists the ids that stand in a menu or on a toolbar, ascending and without repeats. Commands that
// have only a key, such as kZoomIn, or are only routed from code, such as kDeriveShift, are left
// out. ProjectTreeMenu needs no visit, because its entries are all part of the main menu.
std::vector<int> PlacedCommandIds() {
    std::vector<int> ids;
    CollectIds(MainMenu(), ids);
    // The main menu holds only the placeholder for this list, so its toggles and kCustomize have
    // to be collected separately.
    CollectIds(ToolbarListMenu(), ids);
    for (const auto& bar : Toolbars())
        for (int id : bar.buttons)
            if (id != 0) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    // unique drops only equal neighbours, so the sort has to come first. Repeats are normal:
    // kFileNew stands in the file menu and on the standard bar.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

}  // namespace orvia::shell
