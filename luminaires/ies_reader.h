#pragma once
// Reading IES LM-63 (.ies) files of type C photometry into a working
// luminaire and its photometry lists, for the import into a manufacturer
// workbook.
#include <string>
#include <string_view>

#include "luminaires/luminaire.h"
#include "luminaires/photometry_lists.h"

namespace orvia {
class MessageHost;
}

namespace orvia::luminaires {

// Sets in the working luminaire Type ([LAMPCAT]), Name ([LUMINAIRE]),
// LampCount, Symmetry, the body and luminous dimensions in millimetres
// (feet converted; a negative width or length is a round opening: its
// diameter becomes the length and the width 0), PlaneSpacing and
// GammaStep. Photometry other than type C shows "This photometry type
// cannot be read !" when a message host is given.
ReadResult ReadIes(std::string_view bytes, CLuminaire& working, PhotometryLists& lists, MessageHost* messages);

ReadResult ReadIesFile(const std::string& path, CLuminaire& working, PhotometryLists& lists,
                       MessageHost* messages);

}  // namespace orvia::luminaires
