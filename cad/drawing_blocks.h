#pragma once
// Reader of the luminaire blocks of a DXF drawing: the file route of the
// luminaire import, for a drawing that any CAD program has edited.
//
// Contract:
// - Input: the bytes of an ASCII DXF file of any release (groups as
//   dxf_groups.h reads them; a binary DXF is refused with message 63940).
// - HEADER: $INSUNITS (group 70) gives the drawing's unit; 0 when the file
//   has none.
// - ENTITIES: every INSERT of the model space (group 67 not 1) that its
//   attributes follow (group 66 1): the ATTRIB entities up to SEQEND. A
//   block counts when its first attribute has the tag "SVITIDLO" (letter
//   case kept); the attribute's text, the insertion point (10, 20, 30, in
//   the plane of the block's normal), the rotation (50, degrees) and the
//   normal (210, 220, 230; the z axis when missing) are read. Block
//   definitions (BLOCKS) and every other entity are passed over.
// - A coordinate, rotation or normal that is not a finite number, or a
//   normal of length 0, refuses the whole file with 63940 and the line's
//   number; nothing is read from a refused file.
// - Files: missing, unreadable, a FIFO or a device, or above 256 MB:
//   message 61446 with the path.
#include <string>
#include <vector>

#include "platform/status.h"

namespace orvia::cad {

inline constexpr std::size_t kMaxDrawingBytes = 256u << 20;

struct DrawingBlock {
    std::string text;            // the "SVITIDLO" attribute
    double x = 0, y = 0, z = 0;  // the insertion point in the block's plane (OCS), drawing units
    double rotation = 0;         // degrees, in that plane
    double nx = 0, ny = 0, nz = 1;
};

struct DrawingBlocks {
    int units = 0;  // $INSUNITS: 4 millimetres, 6 metres, ...; 0 unknown
    std::vector<DrawingBlock> blocks;
};

// `name` is the file's name in messages.
Status ParseDrawingBlocks(const std::string& bytes, const std::string& name, DrawingBlocks& out);
Status ReadDrawingBlocks(const std::string& path, DrawingBlocks& out);

// Whether the bytes begin as a DXF file does (a group code 0 and
// "SECTION", or a comment group 999), as opposed to an extraction output.
bool LooksLikeDxf(const std::string& firstBytes);

}  // namespace orvia::cad
