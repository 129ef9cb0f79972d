#pragma once
// The two files of the luminaire import by attribute extraction: the
// template "Orvia.txt" that tells the CAD program which fields to write,
// and the output "OrviaExt.txt" it writes, one line per selected block.
//
// Contract of the reader of the extraction output (SDF):
// - Input: the file's bytes, lines ended by LF or CR LF (the last one may
//   lack it). A line above 510 characters is read in pieces of 510, each
//   taken as a line.
// - Trailing white space is removed; a line of 4 characters or fewer is
//   passed over. A longer line that ends within the attribute column (no
//   number after it) is no extraction line: it refuses the whole file with
//   message 63975 and the line's number.
// - Columns from 0: 0-47 the attribute text, 48-63 x, 64-79 y, 80-95 z,
//   96-111 the rotation in degrees. A field beyond the line's end, or of
//   blanks only, reads 0.
// - A field that holds anything but a finite decimal number refuses the
//   whole file with message 63975 and the line's number; nothing is read.
// - Files: missing, unreadable, above the size limit (16 MB for the
//   output a CAD program writes for us), a FIFO or a device: message 61446
//   with the path.
// - The file is read in one pass in chunks; only the line being read is
//   held, so the memory is that of the blocks the caller keeps.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/geometry.h"
#include "platform/status.h"

namespace orvia::cad {

inline constexpr std::size_t kMaxExtractionLine = 510;

struct ExtractedBlock {
    std::string text;  // the attribute column as written, blanks included
    double x = 0, y = 0, z = 0;
    double rotation = 0;  // degrees
};

// "Orvia.txt" as it stands on disk: five field lines ended by CR LF. The
// insertion point has no decimals in a millimetre drawing and three (whole
// millimetres) in a metre drawing, which whole numbers would round to
// whole metres.
std::string ExtractionTemplate(bool millimetres);

// The four commands: the crossing selection of the box, file dialogs off,
// the extraction (by objects "_o" on the LT kind, by entities "_e" on the
// second family) with the two quoted paths, file dialogs on.
std::vector<std::string> ExtractionCommands(const std::pair<model::CVector, model::CVector>& corners,
                                            const std::string& templatePath, const std::string& outputPath, bool lt);

// Takes each block of the output in file order; returns false to stop the
// reading (the result is then ok). After a refusal the caller drops what it
// took: a refused file gives nothing.
using ExtractedBlockSink = std::function<bool(const ExtractedBlock&)>;

// `name` is the file's name in messages.
Status ScanExtractionOutput(std::string_view bytes, const std::string& name, const ExtractedBlockSink& take);
Status ScanExtractionFile(const std::string& path, std::size_t maxBytes, const ExtractedBlockSink& take);

// The whole output, all or nothing (the output file up to 16 MB).
Status ParseExtractionOutput(const std::string& bytes, const std::string& name, std::vector<ExtractedBlock>& blocks);
Status ReadExtractionOutput(const std::string& path, std::vector<ExtractedBlock>& blocks);

}  // namespace orvia::cad
