/*
 * Builds the report as one HTML string and writes it to disk. BuildHtmlReport writes the head,
 * then takes each chosen room through recalculation, marking of its luminaires, and its input and
 * result sections, all appended to one HtmlWriter. The head already announces windows-1250, so the
 * finished page has to pass through HtmlFileBytes before WriteHtmlFile, which stores the bytes as
 * given.
 */
#include "report/core/html_export.h"

#include <filesystem>

#include "platform/archive.h"
#include "platform/cp1250.h"
#include "platform/format.h"
#include "platform/string_table.h"
#include "report/core/html_sections.h"
#include "report/core/report_ids.h"
#include "report/core/report_preparation.h"

namespace orvia::report {

namespace {

// Called inside the room loop, so the block is repeated for every printed room. Project type 2
// selects the roads title, any other value the interior one.
void WriteTitleBlock(document::COrviaDoc& doc, HtmlWriter& w, const HtmlTime& t) {
    const auto& h = doc.Header();
    w.Raw("<p align=\"center\"><b><u>" + LoadString(h.ProjectType == 2 ? ids::kTitleRoads : ids::kTitleInterior) +
          "</u></b></p>\n");
    w.Raw("<p align=\"center\">" + LoadString(ids::kProgramLine) + "</p>\n");
    w.TableStart(100);
    const std::pair<int, std::string> rows[] = {
        {ids::kBuilding, h.BuildingName},
        {ids::kProject, h.ProjectName},
        {ids::kFirm, h.ProjectCompany},
        {ids::kDesigner, h.ProjectDesigner},
        {ids::kFile, HtmlFileLine(doc.PathName())},
        {ids::kDateTime, Format("%ld.%ld.%ld - %ld:%ld", static_cast<long>(t.day), static_cast<long>(t.month),
                                static_cast<long>(t.year), static_cast<long>(t.hour), static_cast<long>(t.minute))},
    };
    for (const auto& [label, value] : rows) {
        w.RowStart();
        w.StringCell(label);
        w.TextCell(value);
        w.RowEnd();
    }
    w.TableEnd();
}

}  // namespace

std::string HtmlFileLine(const std::string& path) {
    const std::size_t cut = path.find_last_of("/\\");
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    // Cuts the last four characters whatever they are: "hala.orv" becomes "hala", while a name of
    // four characters or fewer becomes empty and leaves just the trailing space.
    name = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
    return name + " ";
}

std::string HtmlTitle(const document::COrviaDoc& doc) {
    if (!doc.Header().ProjectName.empty()) return doc.Header().ProjectName;
    if (!doc.PathName().empty()) return std::filesystem::path(doc.PathName()).stem().string();
    return "Orvia";
}

// Keeps the folder and swaps the last extension: "/p/hala.orv" gives "/p/hala.htm".
std::string DefaultHtmlPath(const std::string& projectPath) {
    if (projectPath.empty()) return ".htm";
    std::filesystem::path p(projectPath);
    return (p.parent_path() / (p.stem().string() + ".htm")).string();
}

std::string BuildHtmlReport(document::COrviaDoc& doc, const HtmlExportInput& input) {
    HtmlWriter w(doc.Settings.Unitmm == 1);
    // A valid HTML document: the page's font is a style of its body, not a
    // font element in its head.
    w.Raw("<!DOCTYPE html>\n<html>\n<head>\n");
    w.Raw("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\n");
    w.Raw("<title>" + HtmlEscape(HtmlTitle(doc)) + "</title>\n");
    w.Raw("<style>body { font-family: Arial, sans-serif; }</style>\n");
    w.Raw("</head>\n<body bgcolor=\"#FFFFFF\" text=\"#000000\">\n");
    const int n = static_cast<int>(doc.Rooms().size());
    std::vector<int> order;
    if (input.roomOrder.empty())
        for (int i = 0; i < n; ++i) order.push_back(i);
    // Indices outside the project are dropped and repeated ones are printed again. If none is
    // valid, order stays empty and the page has no rooms; only an empty roomOrder means all rooms.
    for (int i : input.roomOrder)
        if (i >= 0 && i < n) order.push_back(i);
    // A project without rooms: the head and an empty body.
    if (order.empty()) {
        w.Raw("</body>\n</html>\n");
        return w.Text();
    }
    ReportPreparation prep(doc, input.dataFolder);
    for (int index : order) {
        // Excluded rooms are skipped even when roomOrder names them, and before the costly steps;
        // if all are excluded, the body stays empty.
        if (doc.Rooms()[static_cast<std::size_t>(index)].Excluded == 1) continue;
        prep.RecalculateRoom(index);
        // Marked after the recalculation, which may load cache entries.
        MarkUsedLuminaires(doc, index);
        const model::CRoom& room = doc.Rooms()[static_cast<std::size_t>(index)];
        if (doc.Header().PrintHeadprogram != 0) WriteTitleBlock(doc, w, input.time);
        HtmlRoomContext c{doc, room, w, input.dataFolder};
        WriteHtmlRoomInput(c);
        WriteHtmlRoomResults(c);
        w.TextParagraph("", kHtmlHeading);
        w.Raw("<hr>\n");
        w.TextParagraph("", kHtmlHeading);
    }
    w.Raw("</body>\n</html>\n");
    return w.Text();
}

std::string HtmlFileBytes(const std::string& page) { return Utf8ToCp1250(page); }

Status WriteHtmlFile(const std::string& path, const std::string& bytes) {
    // Built before the write because an empty path and a failed write return the same error, with
    // the path set into the table's text.
    const Status failed = Status::Error(ids::kCannotWrite, Format(LoadString(ids::kCannotWrite).c_str(), path.c_str()));
    // A FIFO or a device in the file's place is refused, not replaced.
    if (path.empty() || !WriteFileAtomic(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()))) return failed;
    return Status::Ok();
}

}  // namespace orvia::report
