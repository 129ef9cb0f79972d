#include "app/core/command_rules.h"

#include "app/core/shell_string_ids.h"
#include "platform/string_table.h"

namespace orvia::shell {
namespace {

constexpr int kCopiedLampSystem = -101;
constexpr int kCopiedWorkSystem = -102;
constexpr int kCopiedXSystem = -103;

Enable From(bool enabled) { return enabled ? Enable::Enabled : Enable::Disabled; }

bool HasItem(const ShellState& s) { return s.item != ItemKind::None; }

// Paste goes into the folder of the copied kind or next to an element of it.
Enable PasteRule(const ShellState& s) {
    if (!s.copyFileReadable || s.copiedKind == 0) return Enable::Disabled;
    if (!HasItem(s)) return Enable::Unchanged;
    switch (s.copiedKind) {
        case kCopiedLampSystem:
            return From(s.item == ItemKind::LampSystemsFolder || s.item == ItemKind::LampSystem);
        case kCopiedWorkSystem:
            return From(s.item == ItemKind::WorkSystemsFolder || s.item == ItemKind::WorkSystem);
        case kCopiedXSystem:
            return From(s.item == ItemKind::XSystemsFolder || s.item == ItemKind::XSystem);
        default: return Enable::Disabled;
    }
}

// Folders are never deleted; the last lighting mode and linked luminaire
// systems neither.
bool DeleteRule(const ShellState& s) {
    if (!HasItem(s) || IsFolder(s.item)) return false;
    if (s.item == ItemKind::Mode && s.roomModeCount <= 1) return false;
    if (s.item == ItemKind::LampSystem && s.itemSystemLinked) return false;
    return true;
}

// Copy with no item enabled is how the command always behaved: the
// handler then does nothing.
// Without a current item there is nothing to copy: the command stays grey
// rather than doing nothing.
bool CopyRule(const ShellState& s) {
    return s.item == ItemKind::LampSystem || s.item == ItemKind::WorkSystem || s.item == ItemKind::XSystem;
}

Enable RuleVerdict(Rule rule, const ShellState& s) {
    switch (rule) {
        case Rule::Always:
        case Rule::Frame: return Enable::Enabled;
        case Rule::Modified: return From(s.modified);
        case Rule::RoomShown:
        case Rule::ViewDirection:
        case Rule::Draw3D: return From(s.roomShown);
        case Rule::RoomShownAndCad: return From(s.roomShown && s.cadDetected);
        case Rule::Print: return From(s.roomShown || s.catalogueSheet);
        case Rule::NotBusy: return From(!s.busy);
        case Rule::Item: return From(HasItem(s));
        case Rule::ItemIsTaskArea: return From(s.item == ItemKind::WorkSystem);
        case Rule::ItemNotFolder: return From(HasItem(s) && !IsFolder(s.item));
        case Rule::ItemIsLampSystem:
        case Rule::Split: return From(s.item == ItemKind::LampSystem);
        case Rule::ResultsTable: return From(s.item == ItemKind::WorkSystem && s.roomResultsValid);
        case Rule::NewDerived: return From(s.item == ItemKind::LampSystem && !s.itemSystemDerived);
        case Rule::CancelLink: return From(s.item == ItemKind::LampSystem && s.itemSystemDerived);
        case Rule::Copy: return From(CopyRule(s));
        case Rule::Paste: return PasteRule(s);
        case Rule::Delete: return From(DeleteRule(s));
        case Rule::CalcStart:
        case Rule::CalcSettings: return From(!s.busy && s.roomShown);
        case Rule::Stop: return From(s.busy);
        case Rule::LuminaireCache: return From(s.luminaireCacheCount > 0);
        // The view keeps its last room while the tree has no current item:
        // the switch has nothing to switch then.
        case Rule::ViewOpenGl: return From(s.roomShown && s.viewAllowsOpenGlToggle);
        case Rule::ViewTitleBlock: return From(s.viewAllowsTitleBlock);
    }
    return Enable::Enabled;
}

}  // namespace

bool IsFolder(ItemKind kind) {
    return kind == ItemKind::LampSystemsFolder || kind == ItemKind::ModesFolder ||
           kind == ItemKind::WorkSystemsFolder || kind == ItemKind::XSystemsFolder;
}

CommandStatus EvaluateCommand(const CommandInfo& command, const ShellState& state) {
    CommandStatus status;
    status.enable = RuleVerdict(command.rule, state);
    // The lock wins over every rule, wherever the command stands: a toolbar
    // that stays usable during a calculation must not reach the project.
    if (command.editsModel && (state.busy || state.modelessEditorOpen)) status.enable = Enable::Disabled;
    if (command.rule == Rule::ViewDirection) {
        // Ticked only when the tree has a current item.
        status.checkable = true;
        status.checked = HasItem(state) && state.viewCode == command.viewCode;
    } else if (command.rule == Rule::Draw3D) {
        status.checkable = true;
        status.checked = state.draw3D == 1;
    } else if (command.rule == Rule::ViewOpenGl) {
        status.checkable = true;
        status.checked = state.viewAllowsOpenGlToggle && state.viewShowsOpenGl;
    }
    return status;
}

int NextPane(const std::vector<bool>& shown, int current, bool forward) {
    const int n = static_cast<int>(shown.size());
    if (n == 0) return -1;
    if (current < 0 || current >= n) current = forward ? n - 1 : 0;  // so the first step lands on an end
    for (int step = 1; step <= n; ++step) {
        const int i = ((current + (forward ? step : -step)) % n + n) % n;
        if (shown[static_cast<std::size_t>(i)]) return i;
    }
    return -1;
}

CommandTexts CommandTextsIn(const CommandInfo& command, const ShellState& state) {
    const bool drawsIntoCad = command.rule == Rule::RoomShownAndCad || command.rule == Rule::ViewTitleBlock;
    if (drawsIntoCad && !state.cadDetected) {
        const std::string why = LoadString(kIdsNeedsCadProgram);
        return {why, why};
    }
    return {CommandPrompt(command.id), CommandTip(command.id)};
}

CommandStatus EvaluateCommand(int id, const ShellState& state) {
    const CommandInfo* command = FindCommand(id);
    return command ? EvaluateCommand(*command, state) : CommandStatus{};
}

}  // namespace orvia::shell
