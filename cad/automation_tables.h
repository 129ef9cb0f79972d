#pragma once
// The title block and the used-luminaires legend sent to a CAD program:
// the same command texts (cad_tables.h) through the channel the detected
// program takes. IntelliCAD-type automation (a new instance when none runs)
// and AutoCAD-type automation of the second family send them by
// automation; every other program gets them typed into its command window
// by the caller's typed sender.
#include <functional>
#include <string>
#include <vector>

#include "cad/cad_detection.h"
#include "cad/cad_tables.h"
#include "platform/status.h"

namespace orvia::cad {

// How the commands travel for the detected program.
enum class TableRoute { Typed, IntelliCad, AutoCad };
TableRoute RouteOf(const CadConnection& state);

// Every command sent by automation after connecting (61856, 61857 or 61858
// when the program cannot be reached: nothing is sent). A failure of the
// program while sending ends it with the program's text.
Status SendByAutomation(const CadConnection& state, TableRoute route, WindowSystem& windows,
                        Automation& automation, const std::vector<std::string>& commands);

// Types the commands into the command window; the channel's own status.
using TypedSender = std::function<Status(const std::vector<std::string>& commands)>;

// The title block hung from the top-left corner of the two picked points:
// the IntelliCAD-type route keeps empty values as empty texts, the others
// leave them out.
Status DrawTitleBlock(const CadConnection& state, WindowSystem& windows, Automation& automation, Point2 a,
                      Point2 b, int dxfScale, const TitleBlockTexts& texts, const TypedSender& typed);

// The legend table with its top-left corner at the two picked points'
// smaller x and larger y; the IntelliCAD-type route takes the layer command
// without the hyphen.
Status DrawLegend(const CadConnection& state, WindowSystem& windows, Automation& automation, Point2 a, Point2 b,
                  int dxfScale, const std::vector<LegendRow>& rows, const TypedSender& typed);

}  // namespace orvia::cad
