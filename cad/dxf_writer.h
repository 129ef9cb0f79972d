#pragma once
// The DXF text that the drawing exchange writes: an ENTITIES section of
// LINE and TEXT entities only, no header, tables or blocks (the reading
// program makes the layers from the entities' layer names).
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

// The writers append to `out`, which holds the file's bytes.
void DxfWriteSectionStart(std::string& out);
void DxfWriteSectionEnd(std::string& out);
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

}  // namespace orvia::cad
