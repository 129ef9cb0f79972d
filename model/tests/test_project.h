#pragma once
// Projects and records built in code for the model tests.
#include <cstdint>
#include <vector>

#include "model/archive_record_io.h"
#include "model/project_file.h"

namespace orvia::model::test {

// Three rooms (interior, outdoor area, road-like), two lighting modes,
// regular and irregular luminaire systems, obstacles, task areas and
// surface grids holding computed points, non-default values throughout.
ProjectFile RichProject();

// The project file as a program writing `version` stored it (editing time
// as held, no elapsed time added).
std::vector<std::uint8_t> ProjectBytes(const ProjectFile& project, int version);

// The bytes of one room "Hala" with `modes` unnamed lighting modes (5 bytes
// each) and one luminaire system of `luminaires` luminaires that store no
// mode factors (78 bytes each): the load's repair would give every luminaire
// one factor per mode, 8 x modes x luminaires bytes.
std::vector<std::uint8_t> RepairBomb(std::size_t modes, std::size_t luminaires);

// A grid of count1 x count2 points with distinct values.
CWorkSystem GridWithPoints(int count1, int count2, double seed);

template <class T>
std::vector<std::uint8_t> RecordBytes(const T& object, int version = kCurrentFileVersion) {
    ArchiveWriter writer;
    StoreRecord(object, writer, version);
    return writer.Take();
}

// Loads a record of the given version; true when it read without failure
// and consumed exactly the bytes given.
template <class T>
bool LoadExactly(T& object, const std::vector<std::uint8_t>& bytes, int version) {
    ArchiveReader reader(bytes);
    LoadRecord(object, reader, version);
    return reader.Ok() && reader.AtEnd();
}

}  // namespace orvia::model::test
