#include "report/core/report_fonts.h"

#include <cstdlib>

namespace orvia::report {

std::string PrintFace(const std::string& face) {
    if (face.empty() || face == "Arial" || face == "Helvetica" || face == "MS Sans Serif") return "Liberation Sans";
    return face;
}

ReportFonts ReportFontsOfHeight(const std::string& face, int normalHeight) {
    ReportFonts f;
    f.normal.name = PrintFace(face);
    f.normal.height = normalHeight;
    f.bold = f.normal;
    f.bold.bold = true;
    f.largeItalic = f.normal;
    f.largeItalic.italic = true;
    f.largeItalic.height = normalHeight * 15 / 10;
    f.title = f.normal;
    f.title.bold = true;
    f.title.height = normalHeight * 20 / 10;
    return f;
}

ReportFonts MakeReportFonts(const document::LogFont& main) {
    int h = main.Height();
    if (h == 0) h = -13;  // an empty record: the 10 point default
    // Tenths of a point; a positive (cell) height is taken as its size too.
    const int tenthsOfPoint = std::abs(h * (-72) / 10);
    // 1 point = 254 / 72 tenths of a millimetre.
    const int height = tenthsOfPoint * 254 / 720;
    return ReportFontsOfHeight(main.FaceName(), height > 0 ? height : 33);
}

}  // namespace orvia::report
