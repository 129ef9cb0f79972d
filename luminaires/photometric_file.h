#pragma once
// A luminaire straight from an EULUMDAT or IES file, built exactly as the
// import writes it into a workbook and the loader reads it back (so a
// preview shows what the import will store).
#include <string>

#include "luminaires/luminaire.h"
#include "luminaires/photometry_lists.h"

namespace orvia {
class MessageHost;
}

namespace orvia::luminaires {

enum class PhotometricFormat { Unknown, Eulumdat, Ies };

// By the file name's extension (".ldt" or ".ies" in any case).
PhotometricFormat FormatOfPath(const std::string& path);

struct LuminaireFileResult {
    bool ok = false;
    std::string error;
    PhotometryLists lists;  // as read (and regularised)
};

// Reads the file into a fresh working luminaire and loads `lum` from the
// record the import would write (record number 1, workbook `workbookNo`).
LuminaireFileResult ReadLuminaireFile(const std::string& path, CLuminaire& lum, MessageHost* messages,
                                      std::int32_t workbookNo = 0);

}  // namespace orvia::luminaires
