#pragma once
// Lines of a text file held in memory: split at LF, a CR before the LF
// dropped, so CR LF and LF files read alike. Lines are read whole (a line
// longer than any fixed buffer is still one line), and a final line
// without a line end counts.
#include <cstddef>
#include <string_view>

namespace orvia::luminaires {

class TextLines {
public:
    explicit TextLines(std::string_view bytes) : bytes_(bytes) {}
    // False at the end of the text.
    bool Next(std::string_view& line);

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Numbers separated by blanks, read across lines.
class TokenStream {
public:
    explicit TokenStream(TextLines& lines) : lines_(lines) {}
    // The next number (atof rules, decimal point); false at the end.
    bool Next(double& value);

private:
    TextLines& lines_;
    std::string_view rest_;
};

}  // namespace orvia::luminaires
