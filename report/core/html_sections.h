#pragma once
// The sections the HTML report writes for one room.
#include "document/document.h"
#include "report/core/html_writer.h"

namespace orvia::report {

struct HtmlRoomContext {
    document::COrviaDoc& doc;
    const model::CRoom& room;
    HtmlWriter& w;
    std::string dataFolder;
};

// Input data, reflectances and classes, maintenance, task areas, luminaire
// systems, luminaires and light sources used, obstacles.
void WriteHtmlRoomInput(HtmlRoomContext& c);
// Lumen method, luminance-limit glare, point results.
void WriteHtmlRoomResults(HtmlRoomContext& c);

}  // namespace orvia::report
