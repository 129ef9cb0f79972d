#pragma once
// The four fonts of a report, made from the document's main font record.
#include <string>

#include "document/log_font.h"
#include "view/core/canvas.h"

namespace orvia::report {

struct ReportFonts {
    view::Font normal;       // rows, header, footer, tables
    view::Font bold;         // first rows of blocks, table headings, statistics
    view::Font largeItalic;  // section headings
    view::Font title;        // title page heading, room headings
};

// The face the report prints with: Arial and Helvetica, which Linux
// desktops rarely have, become the metric-compatible Liberation Sans.
std::string PrintFace(const std::string& face);

// The record's height h (pixels of a 96 dpi screen, negative for the
// character height) becomes h x (-72) / 10 tenths of a point in integer
// arithmetic, that is a normal font of that many points / 10; the other
// three are made from the normal one (bold 700, italic x 15 / 10, bold
// x 20 / 10). Heights are in 0.1 mm, whole units.
ReportFonts MakeReportFonts(const document::LogFont& main);

// The same from a normal font height in 0.1 mm.
ReportFonts ReportFontsOfHeight(const std::string& face, int normalHeight);

}  // namespace orvia::report
