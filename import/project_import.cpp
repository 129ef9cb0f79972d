/*
 * Imports the three older formats along one path: the file's bytes are read whole, a format's
 * reader fills a local result, the rooms are checked as a vector, and ReplaceRooms moves them into
 * the document. Each failing step returns at once through Report, so one failure shows one message
 * and nothing after it runs. The steps that write to the document therefore stand behind the last
 * step that can fail, and a new check belongs before them. DetectImportKind stands apart and
 * judges a file by its first four bytes.
 */
#include "import/project_import.h"

#include <utility>

#include "import/belvan3_reader.h"
#include "import/belvan4_reader.h"
#include "import/import_strings.h"
#include "import/imported_values.h"
#include "import/luminaire_resolution.h"
#include "import/predecessor_reader.h"
#include "import/text_import.h"
#include "model/project_repair.h"
#include "platform/archive.h"
#include "platform/common_string_ids.h"

namespace orvia::import {
namespace {

// Hands the status back unchanged, so a caller can show and return a failure in one statement. A
// success shows nothing, and without host.messages the failure is only returned.
Status Report(const Host& host, Status status) {
    if (!status && host.messages)
        host.messages->ShowMessage(status.Message(), MsgIcon::Warning, MsgButtons::Ok);
    return status;
}

// The file's bytes, or the "cannot open" failure.
Status ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    if (!ReadFileBytes(path, bytes)) return PathError(kIdsCannotOpenFile, path);
    return Status::Ok();
}

// The view borrows the vector's memory, so the vector must outlive it and stay unresized while a
// reader works on the text. An empty vector gives an empty view.
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// What every imported project passes before it may replace the rooms: its
// values within what the editors accept, and the checks and repairs of a
// loaded project, so that what is saved afterwards opens again.
Status CheckImported(std::vector<model::CRoom>& rooms, const std::string& path, std::size_t fileBytes) {
    // Stripping comes first so that both checks judge the strings in the form the document will
    // keep.
    RemoveNulBytes(rooms);
    if (Status s = CheckImportedValues(rooms, path); !s) return s;
    return model::CheckProject(rooms, path, fileBytes);
}

// The one step that changes the document.
void ReplaceRooms(document::COrviaDoc& doc, std::vector<model::CRoom> rooms) {
    doc.Rooms() = std::move(rooms);
    doc.SetModifiedFlag(1);
}

// Writes straight into the document, so it may run only when nothing can fail any more. The
// header's DelPom is not copied here because the reader puts it into the rooms.
void ApplyHeader(document::COrviaDoc& doc, const BelvanHeaderSettings& h) {
    model::ProjectHeader& header = doc.Header();
    header.PrintHeadpage = h.PrintHeadpage;
    header.PrintHeadprogram = h.PrintHeadprogram;
    header.PrintRoomdim = h.PrintRoomdim;
    header.PrintRoomro = h.PrintRoomro;
    header.PrintWork = h.PrintWork;
    header.PrintX = h.PrintX;
    header.PrintPoint = h.PrintPoint;
    header.PrintGraph = h.PrintGraph;
    header.OutScale = h.OutScale;
    header.LeftMargin = h.LeftMargin;
    header.TopMargin = h.TopMargin;
    header.RightMargin = h.RightMargin;
    header.BottomMargin = h.BottomMargin;
    header.ProjectDesigner = h.Projektant;
    header.ProjectCompany = h.Company;
    // The header's strings are not part of the rooms, so CheckImported has not stripped them and
    // it is done here.
    RemoveNulBytes(header.ProjectDesigner);
    RemoveNulBytes(header.ProjectCompany);
    header.DxfScale = h.DxfScale;
    // An archive without these texts leaves the document's building name, date, project name and
    // SaveBeforeCalc as they were.
    if (h.Texts) {
        header.BuildingName = h.Texts->BuildingName;
        header.ProjectDate = h.Texts->ProjectDate;
        header.ProjectName = h.Texts->ProjectName;
        // The loop goes over pointers because a braced list of strings would hold copies, and the
        // stripping would be lost.
        for (std::string* text : {&header.BuildingName, &header.ProjectDate, &header.ProjectName})
            RemoveNulBytes(*text);
        doc.Settings.SaveBeforeCalc = h.Texts->SaveBeforeCalc;
    }
    doc.Settings.Unitmm = h.Unitmm;
}

// The view settings each imported task area starts from: those of the
// project's first task area, else the defaults.
model::CViewSettings ReferenceViewSettings(const document::COrviaDoc& doc) {
    // Only the first room counts: if it has no task area, the defaults are used even when a later
    // room has one. The result is a copy, so it outlives the replaced rooms.
    const auto& rooms = doc.Rooms();
    if (!rooms.empty() && !rooms.front().WorkSystems.empty()) return rooms.front().WorkSystems.front().ViewSettings;
    return model::CViewSettings();
}

}  // namespace

Status ImportPredecessorProject(const std::string& path, document::COrviaDoc& doc, const Host& host,
                                const luminaires::DataLocation& data) {
    std::vector<std::uint8_t> bytes;
    if (Status s = ReadWholeFile(path, bytes); !s) return Report(host, s);
    PredecessorProject project;
    if (Status s = ReadPredecessorProject(AsText(bytes), path, project); !s) return Report(host, s);
    std::vector<model::CRoom> rooms;
    rooms.push_back(std::move(project.room));
    if (Status s = CheckImported(rooms, path, bytes.size()); !s) return Report(host, s);
    // ResolveLuminaires needs the room together with the codes beside it, so the checked room
    // moves back into the project. The vector keeps its one moved-from element, which is filled
    // again after the resolution.
    project.room = std::move(rooms.front());
    if (Status s = ResolveLuminaires(project, data, host.log); !s) return Report(host, s);
    rooms.front() = std::move(project.room);
    ReplaceRooms(doc, std::move(rooms));
    return Status::Ok();
}

Status ImportBelvanV3Room(const std::string& path, document::COrviaDoc& doc, const Host& host) {
    std::vector<std::uint8_t> bytes;
    if (Status s = ReadWholeFile(path, bytes); !s) return Report(host, s);
    model::CRoom room;
    if (Status s = ReadBelvanV3Room(AsText(bytes), path, room); !s) return Report(host, s);
    std::vector<model::CRoom> rooms;
    rooms.push_back(std::move(room));
    if (Status s = CheckImported(rooms, path, bytes.size()); !s) return Report(host, s);
    ReplaceRooms(doc, std::move(rooms));
    return Status::Ok();
}

Status ImportBelvanV4Project(const std::string& path, document::COrviaDoc& doc, const Host& host) {
    std::vector<std::uint8_t> bytes;
    if (Status s = ReadWholeFile(path, bytes); !s) return Report(host, s);
    BelvanProject project;
    // The archive is binary and goes in as bytes, not as text. The view settings are taken from
    // the document now, while its old rooms still exist.
    if (Status s = ReadBelvanV4Project(bytes, path, ReferenceViewSettings(doc), project); !s)
        return Report(host, s);
    if (Status s = CheckImported(project.Rooms, path, bytes.size()); !s) return Report(host, s);
    // The notes wait until the checks have passed, so a refused file leaves none in the log.
    if (host.log)
        for (const std::string& note : project.Notes) host.log->AddLine(note);
    ApplyHeader(doc, project.Header);
    ReplaceRooms(doc, std::move(project.Rooms));
    return Status::Ok();
}

// A file shorter than four bytes, even an empty one, matches neither mark and counts as BelvanV4,
// whose reader then has to refuse it. Case matters too: "@blv" is not BelvanV3.
ImportKind DetectImportKind(const std::vector<std::uint8_t>& firstBytes) {
    const std::string_view text = AsText(firstBytes);
    if (text.substr(0, 4) == "@KVX") return ImportKind::Predecessor;
    if (text.substr(0, 4) == "@BLV") return ImportKind::BelvanV3;
    return ImportKind::BelvanV4;
}

}  // namespace orvia::import
