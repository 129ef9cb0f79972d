#pragma once
// Line-by-line reader for the suite's text data files.
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvia {

class LineReader {
public:
    LineReader() = default;
    explicit LineReader(const std::string& path) { Open(path); }

    bool Open(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }
    void Close() { file_.reset(); }

    // Reads the next line as UTF-8 (converted from Windows-1250), without the
    // line end; a trailing CR is stripped, so CR LF and LF files read alike.
    // Returns false at the end of the file. An empty line is returned as an
    // empty text: whether it counts as a comment is the caller's rule.
    bool ReadLine(std::string& line);

    // Line number of the line last returned (1-based).
    int LineNumber() const { return lineNumber_; }

private:
    struct Closer { void operator()(std::FILE* f) const { if (f) std::fclose(f); } };
    std::unique_ptr<std::FILE, Closer> file_;
    int lineNumber_ = 0;
};

// The same rules over a file already read into memory, with an optional
// limit on the length of a line: the rest of a longer line is returned as
// the next line, as a fixed-buffer line read of the old text formats did.
class MemoryLineReader {
public:
    // 0: no limit. The bytes must outlive the reader.
    explicit MemoryLineReader(std::string_view bytes, std::size_t maxLineBytes = 0)
        : bytes_(bytes), maxLineBytes_(maxLineBytes) {}

    // As LineReader::ReadLine.
    bool ReadLine(std::string& line);
    int LineNumber() const { return lineNumber_; }
    // Lines that can still be read, at most; counting never reads past them.
    std::size_t LinesLeftAtMost() const;

private:
    std::string_view bytes_;
    std::size_t maxLineBytes_;
    std::size_t pos_ = 0;
    int lineNumber_ = 0;
};

// Comment rule of the calculation data files: a line that begins with '@'
// and an empty line are comments.
bool IsDataCommentLine(const std::string& line);

}  // namespace orvia
