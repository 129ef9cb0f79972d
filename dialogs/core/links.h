#pragma once
// Derived luminaire systems: the values the link dialog offers for each
// kind, where a kind puts a point, and the two rebuilds that keep linked
// systems in step (the systems derived from an edited source, and the
// source of an edited derived system).
//
// Kinds: 0 mirror about y = Y, 1 mirror about x = X, 2 point symmetry
// (X - x, Y - y), 3 shift by (X, Y, Z). The copies themselves are the
// document's; a rebuilt system is replaced as a whole but for its own
// name and, for a derived system, its link fields.
#include <string>
#include <vector>

#include "document/document.h"
#include "model/room.h"

namespace orvia::dialogs {

inline constexpr int kLinkMirrorX = 0;
inline constexpr int kLinkMirrorY = 1;
inline constexpr int kLinkPoint = 2;
inline constexpr int kLinkShift = 3;

// What choosing a kind does to the three edits of "Definice vazby".
struct LinkPreset {
    bool setX = false, setY = false;  // the text is replaced
    std::string x, y;
    bool xEnabled = true, yEnabled = true, zEnabled = true;
};
LinkPreset PresetForKind(int kind, double length, double width, bool millimetres);

// The name suffix of a new derived system: " sx", " sy", " sd", " sm".
std::string DerivedNameSuffix(int kind);

// Where a kind puts a position, and back.
model::CVector TransformPoint(int kind, const model::CVector& vector, const model::CVector& p);
model::CVector InverseTransformPoint(int kind, const model::CVector& vector, const model::CVector& p);

// The copy of `system` under (vector, kind) made by the document; inverse
// for the way back from a derived system to its source.
model::CLampSystem TransformedCopy(document::COrviaDoc& doc, const model::CLampSystem& system,
                                   const model::CVector& vector, int kind, bool inverse);

// Rebuilds every system of the room derived from system `source` (link
// kind 0..3) from `content`, the source's present state (the sheet's
// working copy while the sheet edits it). Other systems are left alone.
void UpdateDerivedSystems(document::COrviaDoc& doc, model::CRoom& room, int source,
                          const model::CLampSystem& content);

// Rebuilds the source of `derived` from it by the inverse of its link;
// nothing for a system that is not derived or names no system.
void UpdateSourceSystem(document::COrviaDoc& doc, model::CRoom& room, const model::CLampSystem& derived);

// The link group of system `index`: its source and every system derived
// from that source, the system itself included; empty when it has no link.
std::vector<int> LinkGroup(const model::CRoom& room, int index, const model::CLampSystem& system);

}  // namespace orvia::dialogs
