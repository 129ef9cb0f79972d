/*
 * Passes each CAD pick through one helper, NameTaken, which receives the finished result and asks
 * the link for the drawing's name only when the pick succeeded and a document is there.
 */
#include "dialogs/core/cad_picks.h"

#include "document/document.h"

namespace orvia::dialogs {
namespace {

template <class T>
std::optional<T> NameTaken(const CadLink& link, std::optional<T> picked, document::COrviaDoc* doc) {
    if (picked && doc != nullptr) doc->TakeDrawingName(link.DrawingName());
    return picked;
}

}  // namespace

std::optional<PickedCorners> PickRoomCorners(CadLink& link, document::COrviaDoc* doc) {
    const auto corners = link.PickTwoPoints();
    if (!corners) return std::nullopt;
    // T is deduced from an optional, which a bare PickedCorners would not match, so the pair is
    // wrapped explicitly.
    return NameTaken(link, std::optional<PickedCorners>(PickedCorners{corners->first, corners->second}), doc);
}

std::optional<double> PickRoomDistance(CadLink& link, document::COrviaDoc* doc) {
    return NameTaken(link, link.PickDistance(std::string()), doc);
}

std::optional<std::vector<model::CVector>> PickWallRowPolyline(CadLink& link, const std::string& prompt,
                                                               document::COrviaDoc* doc) {
    return NameTaken(link, link.PickPolyline(prompt), doc);
}

}  // namespace orvia::dialogs
