/*
 * Decides how a size-limited text log takes new lines and fragments, and applies this to a buffer
 * with a caret. Limits and line widths count code points while the caret is a byte offset, so the
 * code converts between the two and SetCaret stops only at character boundaries.
 */
#include "app/core/log_rules.h"

namespace orvia::shell {

std::size_t Utf8Length(const std::string& text) {
    std::size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

int CharsPerLine(int clientWidth, int sampleWidth) {
    if (sampleWidth <= 0) return -1;
    // A pane of 400 pixels with a sample of 80 gives 50 characters.
    return clientWidth * kLogWidthSampleLength / sampleWidth;
}

AddTextAction DecideAddText(std::size_t logLength, std::size_t textLength, std::size_t lineLength,
                            int charsPerLine, std::size_t limit) {
    if (logLength + textLength >= limit) return AddTextAction::ReplaceAll;
    // The line is measured before the insertion, so the break follows the text that is added to an
    // overlong line.
    if (charsPerLine >= 0 && lineLength > static_cast<std::size_t>(charsPerLine))
        return AddTextAction::InsertWithBreak;
    return AddTextAction::Insert;
}

bool AddLineStartsAfresh(std::size_t logLength, std::size_t textLength, std::size_t limit) {
    // The extra 1 is the line break that AddLine puts before the text.
    return logLength + 1 + textLength >= limit;
}

void LogBuffer::Insert(const std::string& text) {
    text_.insert(caretByte_, text);
    caretByte_ += text.size();
}

void LogBuffer::AddLine(const std::string& text) {
    if (AddLineStartsAfresh(Length(), Utf8Length(text), limit_)) {
        text_ = text;
        caretByte_ = text_.size();
        return;
    }
    Insert("\n" + text);
}

void LogBuffer::AddText(const std::string& text, int charsPerLine) {
    switch (DecideAddText(Length(), Utf8Length(text), CaretLineLength(), charsPerLine, limit_)) {
        case AddTextAction::ReplaceAll:
            text_ = text;
            caretByte_ = text_.size();
            return;
        case AddTextAction::InsertWithBreak: Insert(text + "\n"); return;
        case AddTextAction::Insert: Insert(text); return;
    }
}

void LogBuffer::Clear() {
    text_.clear();
    caretByte_ = 0;
}

void LogBuffer::SetCaret(std::size_t offset) {
    std::size_t byte = 0;
    // Each pass steps over one whole character; an offset beyond the end stops at the end.
    for (std::size_t chars = 0; byte < text_.size() && chars < offset; ++chars) {
        ++byte;
        while (byte < text_.size() && (static_cast<unsigned char>(text_[byte]) & 0xC0) == 0x80) ++byte;
    }
    caretByte_ = byte;
}

std::size_t LogBuffer::Length() const { return Utf8Length(text_); }

std::size_t LogBuffer::CaretLineLength() const {
    std::size_t begin = 0;
    if (caretByte_ > 0) {
        // The search starts before the caret because a line break right at the caret ends the
        // current line: in "ab\ncd" with the caret at 2, the line is "ab".
        const auto before = text_.rfind('\n', caretByte_ - 1);
        if (before != std::string::npos) begin = before + 1;
    }
    auto end = text_.find('\n', caretByte_);
    if (end == std::string::npos) end = text_.size();
    return Utf8Length(text_.substr(begin, end - begin));
}

}  // namespace orvia::shell
