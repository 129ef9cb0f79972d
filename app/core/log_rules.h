#pragma once
// How the calculation log grows: AddLine starts a new line, AddText
// continues the current one until it is wider than the pane, and a log that
// would reach its size limit starts afresh with the new text. Kept apart from
// the widget so that the rule can be tested without a display.
#include <cstddef>
#include <string>

namespace orvia::shell {

// The limit of the log, in characters (that of a multi-line edit control
// whose limit was never changed).
inline constexpr std::size_t kLogTextLimit = 32767;
// The sample whose width decides how many characters fit on a line.
inline constexpr const char* kLogWidthSample = "aAbBcC .i,";
inline constexpr int kLogWidthSampleLength = 10;

enum class AddTextAction {
    ReplaceAll,       // the log becomes the new text alone
    InsertWithBreak,  // the text, then a line break
    Insert,           // the text alone
};

// Characters that fit in a pane `clientWidth` pixels wide when the sample
// is `sampleWidth` pixels wide; a sample without width gives no limit.
int CharsPerLine(int clientWidth, int sampleWidth);

// The AddText rule. `logLength` is the log's length and `lineLength` that
// of the line holding the insertion point, both in characters.
AddTextAction DecideAddText(std::size_t logLength, std::size_t textLength, std::size_t lineLength,
                            int charsPerLine, std::size_t limit = kLogTextLimit);

// The AddLine rule: the line break and the text, unless the log would reach
// its limit, when it starts afresh with the text alone. (An edit control
// silently refuses text beyond its limit, so the old log stopped growing
// and the end of a long calculation never showed.)
bool AddLineStartsAfresh(std::size_t logLength, std::size_t textLength,
                         std::size_t limit = kLogTextLimit);

// A text model of the log with its insertion point, applying the rules as
// the pane does; line breaks are "\n". Lengths count characters (code
// points of the UTF-8 text), not bytes.
class LogBuffer {
public:
    explicit LogBuffer(std::size_t limit = kLogTextLimit) : limit_(limit) {}
    void AddLine(const std::string& text);
    void AddText(const std::string& text, int charsPerLine);
    void Clear();
    // Puts the insertion point at a character offset (as a click would).
    void SetCaret(std::size_t offset);
    const std::string& Text() const { return text_; }
    std::size_t Length() const;
    std::size_t CaretLineLength() const;

private:
    void Insert(const std::string& text);
    std::string text_;
    std::size_t caretByte_ = 0;
    std::size_t limit_;
};

// Number of code points of a UTF-8 text.
std::size_t Utf8Length(const std::string& text);

}  // namespace orvia::shell
