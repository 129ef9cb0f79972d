#include "platform/line_reader.h"

#include "platform/cp1250.h"
#include "platform/input_file.h"

namespace orvia {

bool LineReader::Open(const std::string& path) {
    // Binary mode: the line ends are handled here, the same for CR LF and LF.
    FileDescriptor fd;
    file_.reset(OpenInputFile(path, fd) ? ::fdopen(fd.Get(), "rb") : nullptr);
    if (file_) fd.Release();
    lineNumber_ = 0;
    return IsOpen();
}

bool LineReader::ReadLine(std::string& line) {
    line.clear();
    if (!IsOpen()) return false;

    std::string bytes;
    int c = 0;
    while ((c = std::getc(file_.get())) != EOF && c != '\n') bytes += static_cast<char>(c);
    // At the end of the file only a line that holds something counts; a final
    // line end does not start another, empty line.
    if (c == EOF && bytes.empty()) return false;

    if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
    line = Cp1250ToUtf8(bytes);
    ++lineNumber_;
    return true;
}

bool MemoryLineReader::ReadLine(std::string& line) {
    line.clear();
    if (pos_ >= bytes_.size()) return false;
    std::size_t end = bytes_.find('\n', pos_);
    const bool hasEnd = end != std::string_view::npos;
    if (!hasEnd) end = bytes_.size();
    std::size_t next = hasEnd ? end + 1 : end;
    std::size_t stop = end;
    if (stop > pos_ && bytes_[stop - 1] == '\r') --stop;
    if (maxLineBytes_ > 0 && stop - pos_ > maxLineBytes_) {
        // The rest of the line, with its line end, is the next line.
        stop = pos_ + maxLineBytes_;
        next = stop;
    }
    line = Cp1250ToUtf8(bytes_.substr(pos_, stop - pos_));
    pos_ = next;
    ++lineNumber_;
    return true;
}

std::size_t MemoryLineReader::LinesLeftAtMost() const {
    if (pos_ >= bytes_.size()) return 0;
    // Each line takes at least one byte (its content or its line end).
    return bytes_.size() - pos_;
}

bool IsDataCommentLine(const std::string& line) {
    return line.empty() || line.front() == '@';
}

}  // namespace orvia
