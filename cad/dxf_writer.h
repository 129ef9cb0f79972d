#pragma once
// The DXF text that the drawing exchange writes, in the form of release 12
// (no handles or class markers, which every reader accepts): a HEADER that
// names the drawing's unit, the BLOCKS of the luminaires and an ENTITIES
// section of LINE, TEXT and INSERT entities (the reading program makes the
// layers from the entities' layer names).
//
// Every group is two lines, the code printed as "%3d" and the value by its
// kind: texts as they are (Windows-1250 in the file, UTF-8 here), colour
// numbers as "%d", the justification as "%6d", the text height as "%1.1f"
// and every other real as "%f". Lines end with CR LF. Numbers never depend
// on the process locale.
#include <string>

namespace orvia::cad {

inline constexpr int kDxfLeft = 0;
inline constexpr int kDxfCentre = 1;
inline constexpr int kDxfRight = 2;

// $INSUNITS of the drawing's unit.
inline constexpr int kDxfMillimetres = 4;
inline constexpr int kDxfMetres = 6;

// The writers append to `out`, which holds the file's bytes.
// The HEADER section: $ACADVER AC1009, $INSUNITS `units` and $MEASUREMENT 1
// (metric), so that a reader takes the coordinates in the right unit.
void DxfWriteHeader(std::string& out, int units);
// "SECTION" with its name ("BLOCKS", "ENTITIES"); the end of one section;
// the end of the file.
void DxfWriteSectionStart(std::string& out, const std::string& name = "ENTITIES");
void DxfWriteSectionEnd(std::string& out);
void DxfWriteEndOfFile(std::string& out);
// A 2D line: z is 0 at both ends.
void DxfWriteLine(std::string& out, double x1, double y1, double x2, double y2, int colour,
                  const std::string& layer);
void DxfWriteLine3D(std::string& out, double x1, double y1, double z1, double x2, double y2, double z2,
                    int colour, const std::string& layer);
// A text of colour 7 aligned on (x, y) by the justification (left, centre,
// right). The first alignment point is estimated from the text's length,
// a character taken as 0.75 of the height wide.
void DxfWriteText(std::string& out, int justification, double x, double y, double height, double rotation,
                  const std::string& text, const std::string& layer);

// A block definition with attributes, based at its origin, on layer 0: its
// entities follow, then DxfWriteBlockEnd.
void DxfWriteBlockStart(std::string& out, const std::string& name);
void DxfWriteBlockEnd(std::string& out);
// An attribute definition at the block's origin: its tag, its text height
// and whether it is shown.
void DxfWriteAttributeDefinition(std::string& out, const std::string& tag, double height, bool visible,
                                 const std::string& layer);

// An entity's placement: the point in the coordinates of the entity's plane
// (its OCS), the rotation in that plane in degrees, and the plane's normal
// (written only when it is not the z axis).
struct DxfPlacement {
    double x = 0, y = 0, z = 0;
    double rotation = 0;
    double nx = 0, ny = 0, nz = 1;
};
// An INSERT of the block that its attributes follow (DxfWriteAttribute for
// each, then DxfWriteSequenceEnd).
void DxfWriteInsert(std::string& out, const std::string& block, const DxfPlacement& at, const std::string& layer);
void DxfWriteAttribute(std::string& out, const std::string& tag, const std::string& value, double height,
                       bool visible, const DxfPlacement& at, const std::string& layer);
void DxfWriteSequenceEnd(std::string& out, const std::string& layer);

}  // namespace orvia::cad
