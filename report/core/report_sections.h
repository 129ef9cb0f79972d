#pragma once
// The sections of the printed report, each laid out into one pass.
#include "report/core/report_context.h"

namespace orvia::report {

// Page header (from page 2 on, "PrintHeadpage") and footer of the requested page.
void PrintPageFrame(ReportContext& c);
// Title page, contents page and the list of the luminaires used.
void PrintTitlePage(ReportContext& c);
void PrintContents(ReportContext& c);
void PrintLuminairesUsed(ReportContext& c);

// A contents entry for the section that starts on the current page.
void AddContentsEntry(ReportContext& c, const std::string& text);

// A room's blocks.
void PrintRoomData(ReportContext& c, const model::CRoom& room);
void PrintMaintenance(ReportContext& c, const model::CRoom& room);
void PrintTaskAreas(ReportContext& c, const model::CRoom& room);
void PrintLampSystems(ReportContext& c, const model::CRoom& room);
void PrintObstacles(ReportContext& c, const model::CRoom& room);
void PrintPointResults(ReportContext& c, const model::CRoom& room);
// The line that says a room's results are not valid, at y.
void PrintResultsNotValid(ReportContext& c);
void PrintGraphicsPages(ReportContext& c, int roomIndex);

// "1 Kancelář", or the name alone when the room has no number.
std::string RoomLabel(const model::CRoom& room);
// The part of a path after its last "/" or "\".
std::string FileNameOf(const std::string& path);

}  // namespace orvia::report
