#include "report/core/print_report.h"

#include <algorithm>

#include "report/core/report_preparation.h"
#include "report/core/report_sections.h"

namespace orvia::report {

int PrintReport(ReportContext& c, int requestedPage, bool countOnly) {
    ViewStateScope keep(c.view);
    const auto& h = c.doc.Header();
    c.BeginPass(requestedPage, countOnly);
    c.view.unitFactor = 1.0;
    if (h.PrintHeadprogram != 0) c.counter = 1;
    c.output = !countOnly;
    PrintPageFrame(c);
    c.UpdateOutput();
    if (h.PrintHeadprogram != 0) PrintTitlePage(c);
    const bool listPage = h.PrintLuminaires != 0 || h.PrintContent != 0;
    if (listPage) {
        c.NewPage(c.g.y0 - 7 * c.Line());
        if (h.PrintContent != 0) PrintContents(c);
    }
    // Refilled by this pass for the next one.
    c.contents.texts.clear();
    c.contents.pages.clear();
    if (listPage && h.PrintLuminaires != 0) PrintLuminairesUsed(c);
    const std::vector<int> rooms = ReportRoomOrder(c.doc, c.services);
    for (int index : rooms) {
        if (c.doc.Rooms()[static_cast<std::size_t>(index)].Excluded != 0) continue;
        MarkUsedLuminaires(c.doc, index);
        const model::CRoom& room = c.doc.Rooms()[static_cast<std::size_t>(index)];
        c.view.roomIndex = index;
        c.view.settingsIndex = -1;
        c.view.selection = {};
        c.NewPage(c.g.y0);
        AddContentsEntry(c, RoomLabel(room));
        PrintRoomData(c, room);
        if (h.PrintRoomz != 0) PrintMaintenance(c, room);
        if (h.PrintWork != 0) PrintTaskAreas(c, room);
        if (h.PrintLamps != 0) PrintLampSystems(c, room);
        if (h.PrintX != 0) PrintObstacles(c, room);
        PrintPointResults(c, room);
        PrintGraphicsPages(c, index);
    }
    // A project without rooms still has its one page (the footer); one
    // whose rooms are all unchecked may have none.
    if (rooms.empty()) return std::max(1, c.counter);
    return c.counter;
}

int CountReportPages(ReportContext& c) {
    int pages = -1;
    // Each pass writes the contents of the one before; a handful of passes
    // settle any project (the contents change only through their own length).
    for (int pass = 0; pass < 8; ++pass) {
        const ReportContents before = c.contents;
        const int n = PrintReport(c, 1, true);
        if (n == pages && c.contents == before) break;
        pages = n;
    }
    return pages;
}

}  // namespace orvia::report
