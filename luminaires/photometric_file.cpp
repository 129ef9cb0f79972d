/*
 * Builds a luminaire from a photometric file by way of the import record. The extension picks the
 * reader, the reader fills a working luminaire and the lists, and the record made from both is
 * loaded into the caller's luminaire. That luminaire is not touched until reading has succeeded.
 */
#include "luminaires/photometric_file.h"

#include <algorithm>
#include <filesystem>

#include "luminaires/eulumdat_reader.h"
#include "luminaires/ies_reader.h"
#include "luminaires/import_record.h"

namespace orvia::luminaires {

PhotometricFormat FormatOfPath(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // Only A to Z are changed, whatever the locale: L (76) becomes l (108), so .LDT matches .ldt.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    if (ext == ".ldt") return PhotometricFormat::Eulumdat;
    if (ext == ".ies") return PhotometricFormat::Ies;
    return PhotometricFormat::Unknown;
}

LuminaireFileResult ReadLuminaireFile(const std::string& path, CLuminaire& lum, MessageHost* messages,
                                      std::int32_t workbookNo) {
    // ok starts as false, so each early return below is a failure carrying its error text.
    LuminaireFileResult result;
    const PhotometricFormat format = FormatOfPath(path);
    if (format == PhotometricFormat::Unknown) {
        result.error = "not an .ldt or .ies file";
        return result;
    }
    // A fresh working luminaire for every file: nothing of an earlier file
    // (power, efficiency, line 11) may leak into this one.
    CLuminaire working;
    const ReadResult read = format == PhotometricFormat::Eulumdat
                                ? ReadEulumdatFile(path, working, result.lists, messages)
                                : ReadIesFile(path, working, result.lists, messages);
    if (!read.ok) {
        result.error = read.error;
        return result;
    }
    const ImportRecord record =
        BuildImportRecord(working, result.lists, 1, path, format == PhotometricFormat::Eulumdat);
    const LoadStatus status = LoadImportRecord(lum, record, workbookNo, path);
    if (!status.ok) {
        result.error = status.message;
        return result;
    }
    lum.Line11Text = working.Line11Text;
    result.ok = true;
    return result;
}

}  // namespace orvia::luminaires
