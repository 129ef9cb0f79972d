#pragma once
// Reading EULUMDAT (.ldt) files into a working luminaire and its
// photometry lists, for the import into a manufacturer workbook.
#include <string>
#include <string_view>

#include "luminaires/luminaire.h"
#include "luminaires/photometry_lists.h"

namespace orvia {
class MessageHost;
}

namespace orvia::luminaires {

// Reads the file's bytes (Windows-1250 texts, CR LF or LF). Sets in the
// working luminaire Symmetry, Name, Type, Line11Text, the dimensions in
// millimetres as written, Efficiency, LampCount, Power, PlaneSpacing,
// GammaStep and zero luminances; the lists get the stored planes in cd per
// 1000 lm (line 24's conversion factor applied; absolute photometry, a
// negative lamp count, scaled by the first lamp set's flux).
ReadResult ReadEulumdat(std::string_view bytes, CLuminaire& working, PhotometryLists& lists);

// The same from a file; a file that cannot be read shows 61446 with the
// path when a message host is given.
ReadResult ReadEulumdatFile(const std::string& path, CLuminaire& working, PhotometryLists& lists,
                            MessageHost* messages);

}  // namespace orvia::luminaires
