#include "cad/extraction_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>

#include "cad/cad_string_ids.h"
#include "cad/command_text.h"
#include "cad/line_dxf.h"
#include "platform/format.h"
#include "platform/input_file.h"
#include "platform/string_table.h"

namespace orvia::cad {
namespace {

constexpr std::size_t kTextColumns = 48;
constexpr std::size_t kNumberColumns = 16;
constexpr std::size_t kShortestLine = 4;  // lines of at most this many characters carry no block
constexpr std::size_t kChunkBytes = 1u << 16;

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

// Cuts text arriving in chunks into the reader's lines: pieces of at most
// 510 characters, the line end dropped. Only the line being cut is held.
class LineCutter {
public:
    // Calls emit(line) for each line the chunk completes; false when emit
    // asked to stop.
    template <class Emit>
    bool Feed(std::string_view chunk, Emit& emit) {
        for (const char c : chunk) {
            if (c == '\n') {
                if (!emit(line_)) return false;
                line_.clear();
                continue;
            }
            if (line_.size() == kMaxExtractionLine) {
                if (!emit(line_)) return false;
                line_.clear();
            }
            line_.push_back(c);
        }
        return true;
    }
    // The last line when the text does not end with a line end.
    template <class Emit>
    bool Finish(Emit& emit) {
        if (line_.empty()) return true;
        const bool more = emit(line_);
        line_.clear();
        return more;
    }

private:
    std::string line_;
};

// Reads one line (number n, from 1) into `block`: false with the refusal
// in `status` when it is no extraction line, false with an ok status when
// it carries no block.
bool ReadLine(std::string& line, int n, const std::string& name, ExtractedBlock& block, Status& status) {
    status = Status::Ok();
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())) != 0) line.pop_back();
    if (line.size() <= kShortestLine) return false;
    const Status refused = Status::Error(
        kIdsExtractionUnreadable, Format(LoadString(kIdsExtractionUnreadable).c_str(), name.c_str(), n));
    // The extraction writes every number after the attribute column: a
    // line that ends inside that column is some other text.
    if (line.size() <= kTextColumns) {
        status = refused;
        return false;
    }
    block.text = line.substr(0, kTextColumns);
    double* fields[] = {&block.x, &block.y, &block.z, &block.rotation};
    for (std::size_t k = 0; k < 4; ++k) {
        if (!NumberField(line, kTextColumns + k * kNumberColumns, *fields[k])) {
            status = refused;
            return false;
        }
    }
    return true;
}

// The scan over a source of chunks: read(buffer) gives the next chunk, an
// empty one at the end, or a failure.
template <class Read>
Status Scan(Read read, const std::string& name, const ExtractedBlockSink& take) {
    LineCutter cutter;
    Status status;
    int n = 0;
    bool stopped = false;
    auto emit = [&](std::string& line) {
        ExtractedBlock block;
        if (ReadLine(line, ++n, name, block, status)) stopped = !take(block);
        return status.ok() && !stopped;
    };
    std::string_view chunk;
    for (;;) {
        if (Status s = read(chunk); !s) return s;
        if (chunk.empty()) break;
        if (!cutter.Feed(chunk, emit)) return status;
    }
    (void)cutter.Finish(emit);
    return status;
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

Status ScanExtractionOutput(std::string_view bytes, const std::string& name, const ExtractedBlockSink& take) {
    bool given = false;
    return Scan(
        [&](std::string_view& chunk) {
            chunk = given ? std::string_view() : bytes;
            given = true;
            return Status::Ok();
        },
        name, take);
}

Status ScanExtractionFile(const std::string& path, std::size_t maxBytes, const ExtractedBlockSink& take) {
    const Status cannotOpen = Status::Error(kIdsCannotOpen, Format(LoadString(kIdsCannotOpen).c_str(), path.c_str()));
    FileDescriptor fd;
    struct stat info {};
    if (!OpenInputFile(path, fd) || ::fstat(fd.Get(), &info) != 0 || static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return cannotOpen;
    std::vector<char> buffer(kChunkBytes);
    std::uint64_t total = 0;
    return Scan(
        [&](std::string_view& chunk) {
            ssize_t got = 0;
            do {
                got = ::read(fd.Get(), buffer.data(), buffer.size());
            } while (got < 0 && errno == EINTR);
            total += got > 0 ? static_cast<std::uint64_t>(got) : 0;
            // A file that grows while it is read is still held to the limit.
            if (got < 0 || total > maxBytes) return cannotOpen;
            chunk = std::string_view(buffer.data(), static_cast<std::size_t>(got));
            return Status::Ok();
        },
        FileName(path), take);
}

Status ParseExtractionOutput(const std::string& bytes, const std::string& name, std::vector<ExtractedBlock>& blocks) {
    std::vector<ExtractedBlock> read;
    const Status s = ScanExtractionOutput(bytes, name, [&](const ExtractedBlock& b) {
        read.push_back(b);
        return true;
    });
    if (s) blocks = std::move(read);
    return s;
}

Status ReadExtractionOutput(const std::string& path, std::vector<ExtractedBlock>& blocks) {
    std::vector<ExtractedBlock> read;
    const Status s = ScanExtractionFile(path, kMaxLineDxfBytes, [&](const ExtractedBlock& b) {
        read.push_back(b);
        return true;
    });
    if (s) blocks = std::move(read);
    return s;
}

}  // namespace orvia::cad
