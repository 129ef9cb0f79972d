#pragma once
// The project file (".orv"): the document's header record, the list of
// luminaire types in use, then every room. The file starts with its version
// number; every record's reader decides from it what the file holds.
#include <cstdint>
#include <string>
#include <vector>

#include "model/file_version.h"
#include "model/luminaire_lamp.h"
#include "model/room.h"
#include "platform/status.h"

namespace orvia::model {

class RecordIO;

// The document members stored in the header record.
struct ProjectHeader {
    std::string ProjectName;
    std::int32_t ProjectType = 0;  // 0 interior, 1 outdoor, 2 roads
    std::string BaseFont = "Arial";
    std::int32_t HeightFont = 9;
    std::int32_t OutScale = 100;
    std::int32_t LeftMargin = 15;
    std::int32_t TopMargin = 15;
    std::int32_t RightMargin = 5;
    std::int32_t BottomMargin = 5;
    std::string ProjectCompany;
    std::int32_t DxfScale = 50;
    std::string ProjectDesigner;
    std::int32_t PrintHeadpage = 1;
    std::int32_t PrintHeadprogram = 1;
    std::int32_t PrintRoomdim = 1;
    std::int32_t PrintRoomro = 1;
    std::int32_t PrintRoomext = 0;
    std::int32_t PrintRoomz = 1;
    std::int32_t PrintWork = 1;
    std::int32_t PrintLamps = 1;
    std::int32_t PrintLuminaires = 1;
    std::int32_t PrintX = 1;
    std::int32_t PrintStream = 0;
    std::int32_t PrintStreamTotal = 0;
    // Stored, but every loaded project starts with 0.
    std::int32_t LuminanceLimitMethod = 0;
    std::int32_t PrintPoint = 1;
    std::int32_t PrintPointTabs = 1;
    std::int32_t PrintGraph = 1;
    std::int32_t PrintColor = 1;
    std::int32_t PrintContent = 1;
    std::string ProjectDate;
    std::int32_t TestPoints = 1;
    std::int32_t ImmediateCalc = 0;
    // Editing time of earlier sessions, whole seconds.
    std::uint32_t EditingTime = 0;
    std::string DwgFile;
    std::string BuildingName;

    bool operator==(const ProjectHeader&) const = default;
};

inline constexpr int kProjectInterior = 0;
inline constexpr int kProjectOutdoor = 1;
inline constexpr int kProjectRoads = 2;

struct LoadOptions {
    // Keep what the file holds where opening a project would reset it
    // (LuminanceLimitMethod); for tools that show or convert files.
    bool asStored = false;
};

class ProjectFile {
public:
    ProjectHeader Header;
    std::vector<CLuminaireLamp> LuminaireLamps;
    std::vector<CRoom> Rooms;
    // When this session began (seconds since the epoch); not stored. A save
    // adds the time since then to the stored editing time.
    std::int64_t OpenTime = 0;
    // Version of the file last loaded; the current version otherwise.
    int FileVersion = kCurrentFileVersion;

    // An empty project (no rooms) whose session begins now.
    ProjectFile();

    // The file's bytes; the editing time written is EditingTime plus
    // now - OpenTime (the member itself is not changed).
    std::vector<std::uint8_t> Store(std::int64_t now) const;
    // Writes atomically: a failed save leaves the old file as it was and
    // fails with kIdsFileNotSaved, its text naming the file and the reason.
    Status Save(const std::string& path, std::int64_t now) const;
    Status Save(const std::string& path) const;

    // Loads a file. A failure carries the message for the user and leaves
    // this object unchanged. Header fields that an older file lacks keep
    // their present values.
    Status Load(const std::string& path, const LoadOptions& options = {});
    // The same from bytes; name stands for the file in messages.
    Status LoadBytes(const std::vector<std::uint8_t>& data, const std::string& name,
                     const LoadOptions& options = {});

    bool operator==(const ProjectFile&) const = default;

private:
    Status LoadChecked(const std::vector<std::uint8_t>& data, const std::string& name,
                       const LoadOptions& options);
};

// The header record and the records it holds, versions aside (the version
// number is written and read by the caller).
void SerializeProject(RecordIO& io, ProjectHeader& header, std::vector<CLuminaireLamp>& lamps,
                      std::vector<CRoom>& rooms);

std::int64_t CurrentTime();

}  // namespace orvia::model
