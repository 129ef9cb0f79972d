/*
 * Keeps a derived luminaire system and its source in step through the link kind, vector and source
 * index stored in the derived one. The document makes the transformed copies; the code here picks
 * which copy to ask for and restores the fields that a copy would overwrite. UpdateDerivedSystems
 * carries an edit of the source outward, UpdateSourceSystem carries an edit of a derived system
 * back. Links are positions in the room's array, so they hold only while that order is kept.
 */
#include "dialogs/core/links.h"

#include "dialogs/core/numeric_input.h"

namespace orvia::dialogs {

using model::CLampSystem;
using model::CVector;

// In a room 8 m by 6 m shown in millimetres, kLinkMirrorX offers "3000", half the width, and
// enables the Y edit alone. kLinkPoint offers the full "8000" and "6000", because TransformPoint
// does not double the vector: the centre of symmetry is then (4, 3).
LinkPreset PresetForKind(int kind, double length, double width, bool millimetres) {
    LinkPreset p;
    switch (kind) {
        case kLinkMirrorX:
            p = {true, true, "0", FormatLength(width / 2, millimetres), false, true, false};
            break;
        case kLinkMirrorY:
            p = {true, true, FormatLength(length / 2, millimetres), "0", true, false, false};
            break;
        case kLinkPoint:
            p = {true, true, FormatLength(length, millimetres), FormatLength(width, millimetres), true, true, true};
            break;
        default:
            break;  // a shift keeps the texts
    }
    return p;
}

std::string DerivedNameSuffix(int kind) {
    switch (kind) {
        case kLinkMirrorX: return " sx";
        case kLinkMirrorY: return " sy";
        case kLinkPoint: return " sd";
        case kLinkShift: return " sm";
        default: return {};
    }
}

CVector TransformPoint(int kind, const CVector& v, const CVector& p) {
    switch (kind) {
        case kLinkMirrorX: return {p.x, 2 * v.y - p.y, p.z};
        case kLinkMirrorY: return {2 * v.x - p.x, p.y, p.z};
        case kLinkPoint: return {v.x - p.x, v.y - p.y, p.z};
        case kLinkShift: return {p.x + v.x, p.y + v.y, p.z + v.z};
        default: return p;
    }
}

// A mirror or point symmetry undoes itself: with Y = 3, y = 1 goes to 5, and 2 * 3 - 5 gives 1
// again.
CVector InverseTransformPoint(int kind, const CVector& v, const CVector& p) {
    if (kind == kLinkShift) return {p.x - v.x, p.y - v.y, p.z - v.z};
    return TransformPoint(kind, v, p);
}

CLampSystem TransformedCopy(document::COrviaDoc& doc, const CLampSystem& system, const CVector& vector, int kind,
                            bool inverse) {
    switch (kind) {
        case kLinkMirrorX: return doc.CopySystemsMirrorX(system, vector, kind);
        case kLinkMirrorY: return doc.CopySystemsMirrorY(system, vector, kind);
        case kLinkPoint: return doc.CopySystemsMirrored(system, vector, kind);
        case kLinkShift:
            // Of the kinds, a shift alone depends on inverse; the two document calls differ by one
            // letter.
            return inverse ? doc.CopySystemShifted(system, vector, kind) : doc.CopySystemsShifted(system, vector, kind);
        default: return system;
    }
}

void UpdateDerivedSystems(document::COrviaDoc& doc, model::CRoom& room, int source, const CLampSystem& content) {
    if (source < 0) return;
    // The content may be a system of this very array: copy it first.
    const CLampSystem from = content;
    for (std::size_t i = 0; i < room.LampSystems.size(); ++i) {
        CLampSystem& target = room.LampSystems[i];
        if (static_cast<int>(i) == source || target.LinkSource != source) continue;
        if (target.LinkKind < kLinkMirrorX || target.LinkKind > kLinkShift) continue;
        // The assignment below replaces the whole system, so what belongs to the target is set
        // aside first.
        const int kind = target.LinkKind;
        const CVector vector = target.LinkShift;
        std::string name = std::move(target.Name);
        target = TransformedCopy(doc, from, vector, kind, false);
        target.Name = std::move(name);
        target.LinkKind = kind;
        target.LinkShift = vector;
        target.LinkSource = source;
    }
}

void UpdateSourceSystem(document::COrviaDoc& doc, model::CRoom& room, const CLampSystem& derived) {
    const int source = derived.LinkSource;
    if (source < 0 || source >= static_cast<int>(room.LampSystems.size())) return;
    if (derived.LinkKind < kLinkMirrorX || derived.LinkKind > kLinkShift) return;
    CLampSystem rebuilt = TransformedCopy(doc, derived, derived.LinkShift, derived.LinkKind, true);
    // A link taken over from the derived system would make the source count as derived itself.
    rebuilt.LinkSource = -1;
    rebuilt.LinkKind = -1;
    CLampSystem& target = room.LampSystems[static_cast<std::size_t>(source)];
    rebuilt.Name = std::move(target.Name);
    target = std::move(rebuilt);
}

// The link is read from system, not from the room's entry at index. With systems 1 and 3 derived
// from 0, each of the three gives {0, 1, 3}: the source first, the rest ascending.
std::vector<int> LinkGroup(const model::CRoom& room, int index, const CLampSystem& system) {
    int source = -1;
    if (system.LinkSource >= 0) {
        source = system.LinkSource;
    } else {
        for (std::size_t i = 0; i < room.LampSystems.size(); ++i)
            if (static_cast<int>(i) != index && room.LampSystems[i].LinkSource == index) source = index;
    }
    std::vector<int> group;
    if (source < 0 || source >= static_cast<int>(room.LampSystems.size())) return group;
    group.push_back(source);
    for (std::size_t i = 0; i < room.LampSystems.size(); ++i)
        if (static_cast<int>(i) != source && room.LampSystems[i].LinkSource == source) group.push_back(static_cast<int>(i));
    return group;
}

}  // namespace orvia::dialogs
