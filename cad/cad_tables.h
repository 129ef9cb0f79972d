#pragma once
// The command texts of the two tables the program draws into a CAD
// program: the project's title block and the legend of the luminaire types
// used. Every channel sends the same texts; only the layer command's form
// and the handling of empty values differ. Texts from the project and the
// legend's cells are typed as command arguments: their control characters
// become blanks so that they cannot end the command or answer a prompt.
#include <string>
#include <vector>

#include "cad/point2.h"

namespace orvia::cad {

// "_-layer _n L\n_s L\n\n" (command window, AutoCAD-type automation) or
// "_layer _n L\n_s L\n\n" (IntelliCAD-type automation).
std::string LayerCommand(const std::string& layer, bool dashForm);

// The table's anchor from two picked points: the smaller x, the larger y.
Point2 TableAnchor(Point2 a, Point2 b);

struct TitleBlockTexts {
    std::string program;   // the program's identification
    std::string file;      // the project file's path
    std::string building;
    std::string project;
    std::string company;
    std::string designer;
};

// Layer, six rows (label, then value unless it is empty and
// keepEmptyValues is false), then the three frame lines; s = DxfScale.
std::vector<std::string> TitleBlockCommands(Point2 anchor, int s, const TitleBlockTexts& texts, bool dashLayer,
                                            bool keepEmptyValues);

// One row of the legend: the seven cells in the order of the legend's
// columns (designation, type, name, manufacturer, protection, light source,
// number of luminaires).
using LegendRow = std::vector<std::string>;

// Layer, the seven header texts, the rows (an empty cell typed as one
// blank), the frame, the line under the header and the six column lines;
// h = DxfScale.
std::vector<std::string> LegendCommands(Point2 corner, int h, const std::vector<LegendRow>& rows, bool dashLayer);

}  // namespace orvia::cad
