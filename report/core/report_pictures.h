#pragma once
// Pictures, the polar intensity diagram and the two-line split of texts on
// report pages.
#include <string>

#include "luminaires/luminaire.h"
#include "view/core/canvas.h"
#include "view/core/pens.h"

namespace orvia::report {

// Where a picture of pictureWidth x pictureHeight pixels lands when hung
// from (x, y) into a box of boxWidth x boxHeight (the report's boxes have a
// negative height: downwards). A landscape picture takes the box width, a
// portrait or square one the box height, both keeping their proportions;
// the other side of the box is not looked at.
view::Rect FitPictureRect(int x, int y, int pictureWidth, int pictureHeight, int boxWidth, int boxHeight);

// A JPEG or Windows bitmap picture file ("JPG" or "BMP" at the end of its
// name, any case); an empty image for any other name or a file that cannot
// be decoded.
view::Image LoadReportPicture(const std::string& path);

// An uncompressed 24- or 32-bit Windows bitmap; an empty image for any
// other or a damaged one.
view::Image DecodeBitmap(const std::string& bytes);

// Draws the picture file at (x, y) fitted into the box; nothing for a
// missing or undecodable file.
void DrawPictureFile(view::Canvas& canvas, const std::string& path, int x, int y, int boxWidth, int boxHeight);

// The luminaire's own picture from the pictures folder.
std::string LuminairePicture(const std::string& picturesFolder, const luminaires::CLuminaire& luminaire);

// Radius of the polar diagram in a rectangle: 90 % of its smaller side.
int PolarRadius(int left, int top, int right, int bottom);

// The luminaire's polar diagram: circles of R and R / 2, radial lines every
// 30 degrees in the outline pen, and the curves of C0 and C180 (`curveA`)
// and of C90 and C270 (`curveB`) scaled by the stored maximum intensity;
// gamma 0 points downwards. A maximum of 0 draws the frame without curves.
void DrawPolarDiagram(view::Canvas& canvas, const luminaires::CLuminaire& luminaire, int cx, int cy, int radius,
                      const view::Pen& outline, const view::Pen& curveA, const view::Pen& curveB);

// The text before and after its second comma (the comma belongs to
// neither); false and the outputs untouched when it has fewer than two.
bool SplitAtSecondComma(const std::string& text, std::string& first, std::string& rest);

}  // namespace orvia::report
