#pragma once
// The HTML report: every room of the project as one page, written in
// Windows-1250 as the page declares.
#include <string>
#include <vector>

#include "document/document.h"
#include "platform/status.h"

namespace orvia::report {

// The report time, as the clock gave it (local time).
struct HtmlTime {
    int day = 1;
    int month = 1;
    int year = 2000;
    int hour = 0;
    int minute = 0;
};

struct HtmlExportInput {
    HtmlTime time;
    std::string dataFolder;     // road-surface tables
    std::vector<int> roomOrder;  // the tree's top-level rooms; empty: every room in order
};

// The page, UTF-8. Updates each room's luminaire systems as the report
// does (ReportPreparation), and leaves the cache's used flags as the last
// room visited set them.
std::string BuildHtmlReport(document::COrviaDoc& doc, const HtmlExportInput& input);

// The bytes of the file: the page in Windows-1250.
std::string HtmlFileBytes(const std::string& page);

// Writes the bytes to path through a temporary file beside it, so that a
// failure leaves any earlier file as it was. Error 61495 with the path.
Status WriteHtmlFile(const std::string& path, const std::string& bytes);

// The page's title: the project's name, else the project file's title,
// else "Orvia".
std::string HtmlTitle(const document::COrviaDoc& doc);

// The default name of the save dialog: the project's file title with
// ".htm", in the project's folder; ".htm" alone for a project never saved.
std::string DefaultHtmlPath(const std::string& projectPath);

// The "Soubor" line of the title block: the file name after the last "/"
// or "\" less its last four characters, followed by one blank.
std::string HtmlFileLine(const std::string& projectPath);

}  // namespace orvia::report
