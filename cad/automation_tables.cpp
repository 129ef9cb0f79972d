/*
 * Sends the title block and the legend to the detected CAD program as command texts. RouteOf picks
 * the channel from the connection state, the draw functions build the texts in the form that
 * channel takes, and Send passes them to automation or to the caller's typed sender.
 */
#include "cad/automation_tables.h"

#include "cad/automation_session.h"
#include "cad/cad_string_ids.h"

namespace orvia::cad {
namespace {

Status Send(const CadConnection& state, WindowSystem& windows, Automation& automation,
            const std::vector<std::string>& commands, const TypedSender& typed) {
    const TableRoute route = RouteOf(state);
    if (route == TableRoute::Typed) {
        if (!typed) return Status::Error(kIdsCadNotAnswering);
        return typed(commands);
    }
    return SendByAutomation(state, route, windows, automation, commands);
}

}  // namespace

// LT is excluded by name because its detection leaves secondFamily unchanged: a 1 from an earlier
// detection would otherwise send an LT window to automation. Kind 4 with secondFamily 1 gives
// AutoCad, kind 2 with the same 1 gives Typed.
TableRoute RouteOf(const CadConnection& state) {
    if (state.kind == kCadIntelliCad) return TableRoute::IntelliCad;
    if (state.kind != kCadLt && state.secondFamily == 1) return TableRoute::AutoCad;
    return TableRoute::Typed;
}

Status SendByAutomation(const CadConnection& state, TableRoute route, WindowSystem& windows,
                        Automation& automation, const std::vector<std::string>& commands) {
    const bool icadType = route == TableRoute::IntelliCad;
    AutomationSession session;
    const Status reached =
        icadType
            ? ConnectCad(automation, state.icadProgId, CadFamily::IntelliCad, WhenNotRunning::StartNew, session)
            : ConnectCad(automation, state.cadProgId, CadFamily::AutoCad, WhenNotRunning::Fail, session);
    if (!reached) return reached;
    // Done only after connecting, so a failed connection does not change the foreground window.
    windows.BringToForeground(state.mainWindow);
    return Guarded([&] {
        // The texts go out in order; a failure stops the loop, and those already sent keep their
        // effect.
        for (const std::string& c : commands) session.SendCommand(c);
    });
}

Status DrawTitleBlock(const CadConnection& state, WindowSystem& windows, Automation& automation, Point2 a,
                      Point2 b, int dxfScale, const TitleBlockTexts& texts, const TypedSender& typed) {
    const bool keepEmpty = RouteOf(state) == TableRoute::IntelliCad;
    return Send(state, windows, automation,
                TitleBlockCommands(TableAnchor(a, b), dxfScale, texts, true, keepEmpty), typed);
}

Status DrawLegend(const CadConnection& state, WindowSystem& windows, Automation& automation, Point2 a, Point2 b,
                  int dxfScale, const std::vector<LegendRow>& rows, const TypedSender& typed) {
    const bool dash = RouteOf(state) != TableRoute::IntelliCad;
    return Send(state, windows, automation, LegendCommands(TableAnchor(a, b), dxfScale, rows, dash), typed);
}

}  // namespace orvia::cad
