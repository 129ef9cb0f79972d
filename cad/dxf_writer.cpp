/*
 * Appends DXF groups to a string the caller owns, each value passing through Text, Int or Real so
 * that the two-line form holds everywhere. Nothing here checks the order of calls; the caller has
 * to keep it. A file is the header, the BLOCKS section, the ENTITIES section and the end mark.
 * Within them, a block start needs its block end, and an insert needs its attributes and then the
 * sequence end.
 */
#include "cad/dxf_writer.h"

#include <cmath>

#include "cad/command_text.h"
#include "platform/cp1250.h"
#include "platform/format.h"

namespace orvia::cad {
namespace {

constexpr const char* kEol = "\r\n";
// Degrees to radians as earlier files were written with it.
constexpr double kDegToRad = 0.01745328888888889;

// Padded to three places: 0 gives two blanks and "0", while 210 fills the width.
void Code(std::string& out, int code) { out += Format("%3d", code) + kEol; }

// A line break inside a value would shift every later group.
void Text(std::string& out, int code, const std::string& value) {
    Code(out, code);
    out += Utf8ToCp1250(BlankControls(value)) + kEol;
}

void Int(std::string& out, int code, const char* format, int value) {
    Code(out, code);
    out += Format(format, value) + kEol;
}

void Real(std::string& out, int code, double value, const char* format = "%f") {
    Code(out, code);
    out += Format(format, value) + kEol;
}

// Characters as the reading program counts them: one per Windows-1250 byte.
double TextLength(const std::string& text) { return static_cast<double>(Utf8ToCp1250(text).size()); }

}  // namespace

// The variable's name in group 9 must come directly before its value, as a reader ties the value
// to the last name seen.
void DxfWriteHeader(std::string& out, int units) {
    DxfWriteSectionStart(out, "HEADER");
    Text(out, 9, "$ACADVER");
    Text(out, 1, "AC1009");
    Text(out, 9, "$INSUNITS");
    Int(out, 70, "%6d", units);
    Text(out, 9, "$MEASUREMENT");
    Int(out, 70, "%6d", 1);
    DxfWriteSectionEnd(out);
}

void DxfWriteSectionStart(std::string& out, const std::string& name) {
    Text(out, 0, "SECTION");
    Text(out, 2, name);
}

void DxfWriteSectionEnd(std::string& out) { Text(out, 0, "ENDSEC"); }

void DxfWriteEndOfFile(std::string& out) { Text(out, 0, "EOF"); }

void DxfWriteBlockStart(std::string& out, const std::string& name) {
    Text(out, 0, "BLOCK");
    Text(out, 8, "0");
    Text(out, 2, name);
    Int(out, 70, "%6d", 2);  // the block has attributes
    Real(out, 10, 0.0);
    Real(out, 20, 0.0);
    Real(out, 30, 0.0);
    Text(out, 3, name);
}

void DxfWriteBlockEnd(std::string& out) {
    Text(out, 0, "ENDBLK");
    Text(out, 8, "0");
}

// The tag also serves as the prompt (group 3), and the default text is empty. Group 70 is 1 for a
// hidden attribute, so `visible` is turned round.
void DxfWriteAttributeDefinition(std::string& out, const std::string& tag, double height, bool visible,
                                 const std::string& layer) {
    Text(out, 0, "ATTDEF");
    Text(out, 8, layer);
    Real(out, 10, 0.0);
    Real(out, 20, 0.0);
    Real(out, 30, 0.0);
    Real(out, 40, height);
    Text(out, 1, "");
    Text(out, 3, tag);
    Text(out, 2, tag);
    Int(out, 70, "%6d", visible ? 0 : 1);
}

namespace {

void Placement(std::string& out, const DxfPlacement& at) {
    Real(out, 10, at.x);
    Real(out, 20, at.y);
    Real(out, 30, at.z);
}

void Normal(std::string& out, const DxfPlacement& at) {
    // Compared exactly, so the caller must set 0, 0, 1 itself for the plain case. A reader takes
    // the z axis when the groups are missing, as DrawingBlock does.
    if (at.nx == 0 && at.ny == 0 && at.nz == 1) return;
    Real(out, 210, at.nx);
    Real(out, 220, at.ny);
    Real(out, 230, at.nz);
}

}  // namespace

void DxfWriteInsert(std::string& out, const std::string& block, const DxfPlacement& at, const std::string& layer) {
    Text(out, 0, "INSERT");
    Text(out, 8, layer);
    // Without this group the drawing reader would not take the ATTRIB entities that follow as part
    // of the insert.
    Int(out, 66, "%6d", 1);  // attributes follow
    Text(out, 2, block);
    Placement(out, at);
    Real(out, 50, at.rotation);
    Normal(out, at);
}

// Takes the same placement as its insert, so the text stands at the insertion point and turns with
// the block. The drawing reader looks at the first attribute only, so the identification has to be
// written before the others.
void DxfWriteAttribute(std::string& out, const std::string& tag, const std::string& value, double height,
                       bool visible, const DxfPlacement& at, const std::string& layer) {
    Text(out, 0, "ATTRIB");
    Text(out, 8, layer);
    Placement(out, at);
    Real(out, 40, height);
    Text(out, 1, value);
    Text(out, 2, tag);
    Int(out, 70, "%6d", visible ? 0 : 1);
    Real(out, 50, at.rotation);
    Normal(out, at);
}

// Ends the attribute list opened by group 66 of the insert.
void DxfWriteSequenceEnd(std::string& out, const std::string& layer) {
    Text(out, 0, "SEQEND");
    Text(out, 8, layer);
}

void DxfWriteLine(std::string& out, double x1, double y1, double x2, double y2, int colour,
                  const std::string& layer) {
    DxfWriteLine3D(out, x1, y1, 0.0, x2, y2, 0.0, colour, layer);
}

void DxfWriteLine3D(std::string& out, double x1, double y1, double z1, double x2, double y2, double z2,
                    int colour, const std::string& layer) {
    Text(out, 0, "LINE");
    Text(out, 8, layer);
    Int(out, 62, "%d", colour);
    Real(out, 10, x1);
    Real(out, 20, y1);
    Real(out, 30, z1);
    Real(out, 11, x2);
    Real(out, 21, y2);
    Real(out, 31, z2);
}

void DxfWriteText(std::string& out, int justification, double x, double y, double height, double rotation,
                  const std::string& text, const std::string& layer) {
    double factor = 0;
    if (justification == kDxfCentre) factor = 0.375;
    if (justification == kDxfRight) factor = 0.75;
    // Half of 0.75 for centred text, all of it for right-aligned. Four characters of height 2,
    // centred, give 0.375 * 4 * 2 = 3.
    const double shift = factor * TextLength(text) * height;
    const double r = rotation * kDegToRad;
    Text(out, 0, "TEXT");
    Text(out, 8, layer);
    Int(out, 62, "%d", 7);
    // The start point lies back along the text's own direction: with a shift of 3 and x = 10 it is
    // at x = 7 for rotation 0, while at 90 degrees y drops by 3 instead.
    Real(out, 10, x - shift * std::cos(r));
    Real(out, 20, y - shift * std::sin(r));
    Real(out, 30, 0.0);
    Real(out, 40, height, "%1.1f");
    Real(out, 50, rotation);
    Text(out, 1, text);
    // Left-aligned text is placed by its first point alone. The others add the justification and
    // the true alignment point, from which a reader can set the text by its own font widths
    // instead of the estimate.
    if (justification == kDxfLeft) return;
    Int(out, 72, "%6d", justification);
    Real(out, 11, x);
    Real(out, 21, y);
    Real(out, 31, 0.0);
}

}  // namespace orvia::cad
