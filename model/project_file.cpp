/*
 * Stores a project as a version number, header fields, luminaire types and rooms, and reads it
 * back. Both directions run through SerializeProject with a different RecordIO, so one field order
 * serves them and version gates decide what an older file holds. Store writes a copy of the header
 * with the editing time brought up to date, and Save hands those bytes to an atomic write. Loading
 * goes from Load through LoadBytes to LoadChecked, which fills a separate ProjectFile, checks it
 * and moves it over this object as its last step.
 */
#include "model/project_file.h"

#include <chrono>
#include <new>
#include <limits>

#include "model/archive_record_io.h"
#include "model/model_strings.h"
#include "model/project_repair.h"
#include "platform/archive.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::model {
namespace {

constexpr std::int32_t kReservedWord = 0x00FFFFFF;

// The sequence of calls is the byte layout of the header, so moving, dropping or adding one
// without a version gate shifts every later field of files already written. The gates do not rise
// from top to bottom: fields of version 1014 stand first, one of 1005 far below.
void SerializeHeaderFields(RecordIO& io, ProjectHeader& h) {
    if (io.Has(1014)) {
        io.Text("ProjectName", h.ProjectName);
        io.Int("ProjectType", h.ProjectType);
    }
    io.Text("BaseFont", h.BaseFont);
    io.Int("HeightFont", h.HeightFont);
    io.Int("OutScale", h.OutScale);
    io.Int("LeftMargin", h.LeftMargin);
    io.Int("TopMargin", h.TopMargin);
    io.Int("RightMargin", h.RightMargin);
    io.Int("BottomMargin", h.BottomMargin);
    io.Text("ProjectCompany", h.ProjectCompany);
    io.Int("DxfScale", h.DxfScale);
    io.Text("ProjectDesigner", h.ProjectDesigner);
    io.Int("PrintHeadpage", h.PrintHeadpage);
    io.Int("PrintHeadprogram", h.PrintHeadprogram);
    io.Int("PrintRoomdim", h.PrintRoomdim);
    io.Int("PrintRoomro", h.PrintRoomro);
    io.Int("PrintRoomext", h.PrintRoomext);
    io.Int("PrintRoomz", h.PrintRoomz);
    io.Int("PrintWork", h.PrintWork);
    io.Int("PrintLamps", h.PrintLamps);
    io.Int("PrintLuminaires", h.PrintLuminaires);
    io.Int("PrintX", h.PrintX);
    io.Int("PrintStream", h.PrintStream);
    io.Int("PrintStreamTotal", h.PrintStreamTotal);
    io.Int("LuminanceLimitMethod", h.LuminanceLimitMethod);
    io.Int("PrintPoint", h.PrintPoint);
    if (io.Has(1012)) io.Int("PrintPointTabs", h.PrintPointTabs);
    io.Int("PrintGraph", h.PrintGraph);
    if (io.Has(1021)) {
        io.Int("PrintColor", h.PrintColor);
        io.Int("PrintContent", h.PrintContent);
        io.Text("ProjectDate", h.ProjectDate);
    }
    if (io.Has(1005)) io.Int("TestPoints", h.TestPoints);
    if (io.Has(1007)) {
        // Reserved words must be stepped over although no member takes them, or the fields after
        // them would be read from the wrong bytes. A version 1010 file holds five here, a version
        // 1015 file nine (5 + 3 + 1), and from 1012 on eight more bytes follow.
        for (int i = 0; i < 5; ++i) io.ReservedInt(kReservedWord);
    }
    if (io.Has(1015)) {
        for (int i = 0; i < 3; ++i) io.ReservedInt(kReservedWord);
        io.ReservedInt(0);
    }
    if (io.Has(1012)) io.ReservedBytes(8);
    if (io.Has(1013)) io.Int("ImmediateCalc", h.ImmediateCalc);
}

// Adds the session's length to the stored seconds in 64 bits and caps the sum at the largest
// 32-bit value instead of letting it wrap. With stored 100, openTime 1000 and now 1060 the result
// is 160.
std::uint32_t EditingTimeAt(std::uint32_t stored, std::int64_t openTime, std::int64_t now) {
    // The system clock can be set back during a session; now = 990 with openTime 1000 then adds 0
    // rather than -10.
    const std::int64_t elapsed = now > openTime ? now - openTime : 0;
    const std::int64_t total = static_cast<std::int64_t>(stored) + elapsed;
    constexpr auto kMax = std::numeric_limits<std::uint32_t>::max();
    return total > kMax ? kMax : static_cast<std::uint32_t>(total);
}

std::string StatusMessage(ArchiveStatus status, const std::string& name) {
    switch (status) {
        case ArchiveStatus::Truncated: return Format(LoadString(kIdsFileTruncated).c_str(), name.c_str());
        case ArchiveStatus::BadLength: return Format(LoadString(kIdsFileBadLength).c_str(), name.c_str());
        default: return Format(LoadString(kIdsFileBadValue).c_str(), name.c_str());
    }
}

}  // namespace

void SerializeProject(RecordIO& io, ProjectHeader& header, std::vector<CLuminaireLamp>& lamps,
                      std::vector<CRoom>& rooms) {
    SerializeHeaderFields(io, header);
    if (io.Has(1016)) {
        io.TimeSpan("EditingTime", header.EditingTime);
        RecordArray(io, "LuminaireLamps", lamps, kLuminaireLampMinRecord);
    }
    if (io.Has(1020)) {
        io.Text("DwgFile", header.DwgFile);
        io.Text("BuildingName", header.BuildingName);
        // From 1020 on both scales stand in the file twice; on loading, the value read here
        // replaces the one from SerializeHeaderFields.
        io.Int("DxfScale", header.DxfScale, Copy::Again);
        io.Int("OutScale", header.OutScale, Copy::Again);
    }
    RecordArray(io, "Rooms", rooms, kRoomMinRecord);
}

std::int64_t CurrentTime() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

ProjectFile::ProjectFile() : OpenTime(CurrentTime()) {}

std::vector<std::uint8_t> ProjectFile::Store(std::int64_t now) const {
    ProjectHeader header = Header;
    // Counted from OpenTime and the unchanged member, so a second save in the same session does
    // not add the first save's time again.
    header.EditingTime = EditingTimeAt(Header.EditingTime, OpenTime, now);
    ArchiveWriter writer;
    // Must come first: LoadChecked needs the version before it can choose the gates for everything
    // after it.
    writer.WriteInt(kCurrentFileVersion);
    ArchiveStoreIO io(writer);
    // Storing only reads through the references the records hand out.
    SerializeProject(io, header, const_cast<std::vector<CLuminaireLamp>&>(LuminaireLamps),
                     const_cast<std::vector<CRoom>&>(Rooms));
    return writer.Take();
}

Status ProjectFile::Save(const std::string& path, std::int64_t now) const {
    const Status written = WriteFileAtomic(path, Store(now));
    if (written) return written;
    return Status::Error(kIdsFileNotSaved,
                         Format(LoadString(kIdsFileNotSaved).c_str(), path.c_str(), written.Text().c_str()));
}

Status ProjectFile::Save(const std::string& path) const { return Save(path, CurrentTime()); }

Status ProjectFile::Load(const std::string& path, const LoadOptions& options) {
    std::vector<std::uint8_t> data;
    if (const Status read = ReadFileBytes(path, data); !read) {
        return Status::Error(kIdsFileUnreadable,
                             Format(LoadString(kIdsFileUnreadable).c_str(), path.c_str(), read.Text().c_str()));
    }
    return LoadBytes(data, path, options);
}

Status ProjectFile::LoadBytes(const std::vector<std::uint8_t>& data, const std::string& name,
                              const LoadOptions& options) {
    // The counts of a file are bounded by its size and the repair by a
    // budget, but a file just within them may still not fit: it is refused
    // like any other, and this project stays as it was.
    try {
        return LoadChecked(data, name, options);
    } catch (const std::bad_alloc&) {
        return Status::Error(kIdsFileOutOfMemory, Format(LoadString(kIdsFileOutOfMemory).c_str(), name.c_str()));
    }
}

Status ProjectFile::LoadChecked(const std::vector<std::uint8_t>& data, const std::string& name,
                                const LoadOptions& options) {
    ArchiveReader reader(data);
    const std::int32_t version = reader.ReadInt();
    if (!reader.Ok()) return Status::Error(StatusMessage(reader.Status(), name));
    // Tested before the general range check, which would also catch these numbers but report a
    // newer project as no project at all. A number above kNewestPlausibleFileVersion does get that
    // message.
    if (version > kCurrentFileVersion && version <= kNewestPlausibleFileVersion) {
        return Status::Error(kIdsFileTooNew, Format(LoadString(kIdsFileTooNew).c_str(), name.c_str(), version,
                                                    kCurrentFileVersion));
    }
    if (version < kOldestFileVersion || version > kCurrentFileVersion) {
        return Status::Error(kIdsFileNotProject,
                             Format(LoadString(kIdsFileNotProject).c_str(), name.c_str(), version));
    }

    // Read into a fresh project, so that a failure leaves this one as it
    // was. Header fields an older file lacks keep their present values;
    // the rooms are always replaced.
    ProjectFile loaded;
    loaded.Header = Header;
    // RecordArray empties this list when it reads one, so the copy survives a successful load only
    // for files before 1016, which hold no list.
    loaded.LuminaireLamps = LuminaireLamps;
    // Overrides the start time the constructor just took; a later save then adds the time since
    // this object's own OpenTime to the loaded editing time.
    loaded.OpenTime = OpenTime;
    loaded.FileVersion = version;
    {
        FileVersionScope scope(version);
        ArchiveLoadIO io(reader, version);
        SerializeProject(io, loaded.Header, loaded.LuminaireLamps, loaded.Rooms);
    }
    if (!reader.Ok()) return Status::Error(StatusMessage(reader.Status(), name));
    if (version < kCurrentFileVersion) {
        // Older files did not store these: walls are computed indoors only.
        for (auto& room : loaded.Rooms) {
            // Before 1014 the file has no ProjectType, so the value copied from this object's
            // Header decides here.
            room.WallsCalc = loaded.Header.ProjectType == kProjectInterior ? 1 : 0;
            room.MinDimArray = 0.05;
        }
    }
    if (Status s = CheckProject(loaded.Rooms, name, data.size()); !s) return s;
    if (!options.asStored) loaded.Header.LuminanceLimitMethod = 0;
    *this = std::move(loaded);
    return Status::Ok();
}

}  // namespace orvia::model
