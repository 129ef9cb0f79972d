/*
 * Finds luminaires and lamps as files in one folder, under names built from the workbook and
 * record numbers. Both load methods fill a local object, stamp it with those numbers and assign it
 * to the caller's object as the last step, so a failed load leaves that object as it was. A lamp
 * passes from ReadFileHead through a cut at the first newline to ReadLampLine, and failed loads of
 * both kinds report through CannotOpen.
 */
#include "tools/ldt_folder_loader.h"

#include <filesystem>
#include <sstream>

#include "luminaires/photometric_file.h"
#include "platform/common_string_ids.h"
#include "platform/format.h"
#include "platform/input_file.h"
#include "platform/string_table.h"

namespace orvia::tool {
namespace {

// A lamp file holds one line; more than this is not a lamp file.
constexpr std::size_t kMaxLampLine = 4096;

std::string RecordName(int workbook, int record) {
    return Format("%ld-%ld", static_cast<long>(workbook), static_cast<long>(record));
}

}  // namespace

// Life, Gamma and Tau are taken over only when all four fields were read. Flux is set before the
// life is checked, so a false result can leave the lamp partly changed; LoadLamp therefore passes
// a local one.
bool ReadLampLine(const std::string& text, luminaires::CLamp& lamp) {
    std::istringstream fields(text);
    std::string field;
    double values[4] = {0, 0, 0, 0};
    int n = 0;
    while (n < 4 && fields >> field) {
        if (!ParseDouble(field, values[n])) return false;
        ++n;
    }
    if (n == 0) return false;
    lamp.Flux = values[0];
    if (n == 4) {
        // Written as a negated range so that a NaN is refused too. The upper bound keeps the cast
        // to int within 32 bits; 16000.7 hours becomes 16000.
        if (!(values[1] >= 0 && values[1] < 1e9)) return false;
        lamp.Life = static_cast<int>(values[1]);
        lamp.Gamma = values[2];
        lamp.Tau = values[3];
    }
    return true;
}

void LdtFolderLoader::CannotOpen(const std::string& path, bool show) const {
    if (show && messages_ != nullptr) {
        messages_->ShowMessage(Format(LoadString(kIdsCannotOpenFile).c_str(), path.c_str()), MsgIcon::Error,
                               MsgButtons::Ok);
    }
}

bool LdtFolderLoader::LoadLuminaire(int workbook, int record, bool show, luminaires::CLuminaire& out) {
    const std::string base = folder_ + "/" + RecordName(workbook, record);
    std::string path = base + ".ldt";
    // The .ldt file wins when both exist. With neither there, the path stays .ldt, and that is the
    // name the message shows.
    if (!std::filesystem::exists(path) && std::filesystem::exists(base + ".ies")) path = base + ".ies";
    luminaires::CLuminaire lum;
    if (!luminaires::ReadLuminaireFile(path, lum, nullptr, workbook).ok) {
        CannotOpen(path, show);
        return false;
    }
    // The document's cache finds a luminaire by its workbook and record.
    lum.WorkbookNo = workbook;
    lum.RecordNo = record;
    out = std::move(lum);
    return true;
}

bool LdtFolderLoader::LoadLamp(int workbook, int record, bool show, luminaires::CLamp& out) {
    const std::string path = folder_ + "/lamp-" + RecordName(workbook, record) + ".txt";
    // The first line; a FIFO or a device is refused, not waited on.
    std::string text;
    luminaires::CLamp lamp;
    const bool read = ReadFileHead(path, kMaxLampLine, text).ok();
    // Without a newline, find gives npos and the whole text is kept. A carriage return left at the
    // end counts as blank space for the stream in ReadLampLine.
    text = text.substr(0, text.find('\n'));
    if (!read || !ReadLampLine(text, lamp)) {
        CannotOpen(path, show);
        return false;
    }
    lamp.LampWorkbookNo = workbook;
    lamp.LampRecordNo = record;
    out = lamp;
    return true;
}

}  // namespace orvia::tool
