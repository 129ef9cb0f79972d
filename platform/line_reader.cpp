#include "platform/line_reader.h"

#include "platform/cp1250.h"

namespace orvia {

bool LineReader::Open(const std::string& path) {
    // Binary mode: the line ends are handled here, the same for CR LF and LF.
    file_.reset(std::fopen(path.c_str(), "rb"));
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

bool IsDataCommentLine(const std::string& line) {
    return line.empty() || line.front() == '@';
}

}  // namespace orvia
