#pragma once
// The group pairs of a DXF text file, read one after the other without
// keeping them: a code line (a whole number between blanks) and its value
// line, LF or CR LF ended, each of at most 510 characters. A code line that
// is not a number, or a line that is too long, stops the reading with
// message 63940 and the line's number; a code line without its value ends
// the file.
#include <string>
#include <string_view>

#include "platform/status.h"

namespace orvia::cad {

inline constexpr std::size_t kMaxDxfLine = 510;

class DxfGroupReader {
public:
    // `name` is the file's name in messages; the bytes must outlive the reader.
    DxfGroupReader(std::string_view bytes, std::string name) : bytes_(bytes), name_(std::move(name)) {}

    // The next group; false at the end of the file or on a failure (then
    // Failure() says which).
    bool Next();
    int Code() const { return code_; }
    // The value without its surrounding blanks.
    std::string_view Value() const { return value_; }
    // The value as a finite number; false (and the failure set) otherwise.
    bool Number(double& out);
    const Status& Failure() const { return failure_; }
    // The line number of the current value line, for messages.
    int ValueLine() const { return line_; }

    // Message 63940 for this file at the line.
    Status Unreadable(int line) const;

private:
    bool Line(std::string_view& out);

    std::string_view bytes_;
    std::string name_;
    std::size_t at_ = 0;
    int line_ = 0;
    int code_ = 0;
    std::string_view value_;
    Status failure_;
};

}  // namespace orvia::cad
