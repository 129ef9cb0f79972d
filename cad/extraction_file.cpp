#include "cad/extraction_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "cad/cad_string_ids.h"
#include "cad/command_text.h"
#include "cad/line_dxf.h"
#include "platform/format.h"
#include "platform/string_table.h"

namespace orvia::cad {
namespace {

constexpr std::size_t kTextColumns = 48;
constexpr std::size_t kNumberColumns = 16;
constexpr std::size_t kShortestLine = 4;  // lines of at most this many characters carry no block

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The field of 16 columns from `start`: 0 beyond the line or when blank.
bool NumberField(const std::string& line, std::size_t start, double& value) {
    value = 0;
    if (start >= line.size()) return true;
    const std::string field = line.substr(start, kNumberColumns);
    if (field.find_first_not_of(" \t") == std::string::npos) return true;
    return ParseDouble(field, value) && std::isfinite(value);
}

// The lines as the reader takes them: pieces of at most 510 characters.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        do {
            const std::size_t n = std::min(kMaxExtractionLine, end - start);
            lines.push_back(bytes.substr(start, n));
            start += n;
        } while (start < end);
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::string ExtractionTemplate(bool millimetres) {
    const std::string point = millimetres ? "N016000" : "N016003";
    return "SVITIDLO        C048000\r\n"
           "BL:X           " + point + "\r\n"
           "BL:Y           " + point + "\r\n"
           "BL:Z           " + point + "\r\n"
           "BL:ORIENT      N016005\r\n";
}

std::vector<std::string> ExtractionCommands(const std::pair<model::CVector, model::CVector>& corners,
                                            const std::string& templatePath, const std::string& outputPath, bool lt) {
    const model::CVector& a = corners.first;
    const model::CVector& b = corners.second;
    return {
        Format("_select _c %1.3lf,%1.3lf,%1.3lf %1.3lf,%1.3lf,%1.3lf\n\n", a.x, a.y, a.z, b.x, b.y, b.z),
        "_filedia 0 ",
        std::string(lt ? "_-attext _o _p  _s " : "_-attext _e _p  _s ") + QuotedCadPath(templatePath) + "\n" +
            QuotedCadPath(outputPath) + "\n",
        "_filedia 1 ",
    };
}

Status ParseExtractionOutput(const std::string& bytes, const std::string& name, std::vector<ExtractedBlock>& blocks) {
    std::vector<ExtractedBlock> read;
    const std::vector<std::string> lines = Lines(bytes);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::string line = lines[n];
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())) != 0) line.pop_back();
        if (line.size() <= kShortestLine) continue;
        ExtractedBlock block;
        block.text = line.substr(0, kTextColumns);
        double* fields[] = {&block.x, &block.y, &block.z, &block.rotation};
        for (std::size_t k = 0; k < 4; ++k) {
            if (!NumberField(line, kTextColumns + k * kNumberColumns, *fields[k]))
                return Status::Error(kIdsExtractionUnreadable, Format(LoadString(kIdsExtractionUnreadable).c_str(),
                                                                     name.c_str(), static_cast<int>(n) + 1));
        }
        read.push_back(std::move(block));
    }
    blocks = std::move(read);
    return Status::Ok();
}

Status ReadExtractionOutput(const std::string& path, std::vector<ExtractedBlock>& blocks) {
    std::string bytes;
    if (Status s = ReadCadOutputFile(path, bytes); !s) return s;
    return ParseExtractionOutput(bytes, FileName(path), blocks);
}

}  // namespace orvia::cad
