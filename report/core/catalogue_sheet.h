#pragma once
// The catalogue sheet: one page with a luminaire's type and description,
// its table of intensities and luminances, its polar diagram, the
// supplier's logo and address and the luminaire's picture. Drawn in the
// report's coordinates (0.1 mm, y up) with lengths in millimetres.
#include <string>

#include "document/document.h"
#include "luminaires/luminaire.h"
#include "report/core/report_context.h"
#include "report/core/report_fonts.h"
#include "view/core/canvas.h"

namespace orvia::report {

// The protection class as a number: a leading "IP" is dropped, then the
// leading digits are read (0 when there are none).
long ProtectionNumber(const std::string& protection);

// "name, IP54, Účinnost 70/63.2 %, 2 x 36 W".
std::string CatalogueDescription(const luminaires::CLuminaire& luminaire);

// The supplier's logo: 65 x 15 pixels, black on white.
view::Image SupplierLogo();

// Where the value row of gamma (0, 5, ... 180) lies below the frame's top y2.
inline int CatalogueRowY(int y2, int gamma) { return y2 - 180 - gamma / 5 * 40; }

// Draws the sheet; the margins are the document's.
void PrintCatalogueSheet(view::Canvas& canvas, const document::COrviaDoc& doc, const luminaires::CLuminaire& luminaire,
                         const ReportServices& services, const ReportFonts& fonts);

}  // namespace orvia::report
