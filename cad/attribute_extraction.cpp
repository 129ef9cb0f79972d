/*
 * Brings luminaires drawn in a CAD program into a room by way of two text files. The import writes
 * the template, sends the selection and extraction commands over the channel, then reads the
 * output back and turns each line into a block. The order is fixed, because each stage works on
 * what the one before left: the template on disk, the selection in the program, the output file.
 */
#include "cad/attribute_extraction.h"

#include <filesystem>

#include "cad/cad_string_ids.h"
#include "document/document.h"
#include "platform/archive.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::cad {
namespace {

Status CannotOpen(const std::string& path) {
    return Status::Error(kIdsCannotOpen, Format(LoadString(kIdsCannotOpen).c_str(), path.c_str()));
}

}  // namespace

ImportedBlock BlockFromExtraction(const CadSettings& settings, const model::CRoom& room, const ExtractedBlock& line) {
    // The sum is passed on as it is: a rotation of 300 gives 390.
    return FlatBlock(line.text, RoomPositionFromDrawing(settings, room, {line.x, line.y, line.z}), line.rotation + 90);
}

Status ImportByAttributeExtraction(document::COrviaDoc& doc, model::CRoom& room, CommandChannel& channel, bool lt,
                                   const std::string& folder, const RecordByCode& recordByCode) {
    // Without this check an empty folder would put both files in the root directory, as
    // "/Orvia.txt".
    if (folder.empty()) return CannotOpen("Orvia.txt");
    const std::string templatePath = folder + "/Orvia.txt";
    const std::string outputPath = folder + "/OrviaExt.txt";
    const CadSettings settings = CadSettingsOf(doc);
    const std::string tpl = ExtractionTemplate(settings.unitmm == 1);
    if (!WriteFileAtomic(templatePath, std::vector<std::uint8_t>(tpl.begin(), tpl.end()))) return CannotOpen(templatePath);
    std::error_code ec;
    std::filesystem::remove(outputPath, ec);  // never read an earlier run's output

    const std::vector<std::string> commands =
        ExtractionCommands(SelectionCorners(settings, room), templatePath, outputPath, lt);
    // The selection and the extraction are waited for; the file-dialog
    // switches are not.
    const bool waitAfter[] = {true, false, true, false};
    // waitAfter is indexed by command, so the list may hold at most four, in the order selection,
    // switch, extraction, switch.
    for (std::size_t k = 0; k < commands.size(); ++k) {
        if (Status s = channel.SendCommand(commands[k]); !s) return s;
        if (!waitAfter[k]) continue;
        if (Status s = channel.WaitUntilIdle(); !s) return s;
    }

    std::vector<ExtractedBlock> lines;
    if (Status s = ReadExtractionOutput(outputPath, lines); !s) return s;
    ImportedSystems systems(doc, recordByCode);
    // The result of Add is dropped here; CommitImportedSystems below receives the whole
    // collection.
    for (const ExtractedBlock& line : lines) (void)systems.Add(BlockFromExtraction(settings, room, line));
    return CommitImportedSystems(doc, room, systems, LoadString(kIdsCadProgramSource));
}

}  // namespace orvia::cad
