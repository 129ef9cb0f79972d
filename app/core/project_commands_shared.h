#pragma once
// What the project commands' files share: index checks, the current object,
// the modified flag and the folder check boxes.
#include <cstddef>
#include <vector>

#include "app/core/command_helpers.h"
#include "app/core/project_commands.h"

namespace orvia::shell::project_detail {

using ::orvia::model::CLampState;
using ::orvia::model::CLampSystem;
using ::orvia::model::CRoom;
using ::orvia::model::CWorkSystem;
using ::orvia::model::CXSystem;

template <class T>
bool InRange(const std::vector<T>& v, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < v.size();
}

template <class T>
T& At(std::vector<T>& v, int index) {
    return v[static_cast<std::size_t>(index)];
}

inline int Count(const auto& v) { return static_cast<int>(v.size()); }

// The current item with its room, resolved once per command.
using Current = CurrentObject;
inline Current Resolve(ProjectContext& ctx) { return CurrentObjectOf(ctx); }

// Every change is saved with the project; the flags name the results it
// makes stale (surface grids, task areas).
inline void MarkChanged(ProjectContext& ctx, CRoom* room, bool surfacesStale, bool resultsStale) {
    if (room)
        MarkRoomChanged(ctx, *room, surfacesStale, resultsStale);
    else
        ctx.doc.SetModifiedFlag(1);
}

inline void CheckFolder(ProjectContext& ctx, int roomIndex, ItemKind folderKind) {
    CheckRoomFolder(ctx, roomIndex, folderKind);
}

}  // namespace orvia::shell::project_detail
