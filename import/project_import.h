#pragma once
// The three imports of older projects into the open document. Each reads
// the whole file into a separate result first and changes the document
// only when everything was read: then it replaces all rooms (and, for the
// daylight program's projects, the header's report and layout settings)
// in one step and marks the document modified. Before that the rooms pass
// the checks of imported_values.h and model::CheckProject, the loader's own,
// so that an import never leaves a project that cannot be saved and opened
// again; a file over those limits is refused naming the limit. A failure
// leaves rooms and settings as they were and shows exactly one message
// through the host; the returned status carries the same text.
//
// The caller shows the wait cursor around the call and afterwards refills
// the project tree and redraws the view, whatever the outcome.
#include <string>

#include "document/document.h"
#include "luminaires/workbook_names.h"
#include "platform/host.h"
#include "platform/status.h"

namespace orvia::import {

// The predecessor's project file (".inw", "@KVX"); its luminaires are
// resolved through the manufacturer workbooks of `data`, and what cannot be
// found is logged to the calculation log.
Status ImportPredecessorProject(const std::string& path, document::COrviaDoc& doc, const Host& host,
                                const luminaires::DataLocation& data);

// The daylight program's version-3 input file (".inw", "@BLV").
Status ImportBelvanV3Room(const std::string& path, document::COrviaDoc& doc, const Host& host);

// The daylight program's version-4 project (".blv").
Status ImportBelvanV4Project(const std::string& path, document::COrviaDoc& doc, const Host& host);

// The kinds of file, as named by orvia-tool; the kind a file's first bytes
// show ("@KVX", "@BLV", else an archive).
enum class ImportKind { Predecessor, BelvanV3, BelvanV4 };
ImportKind DetectImportKind(const std::vector<std::uint8_t>& firstBytes);

}  // namespace orvia::import
