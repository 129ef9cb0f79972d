#pragma once
// UTF-16 <-> UTF-8 for the texts of compound files and workbook records.
#include <cstdint>
#include <string>
#include <string_view>

namespace korvel::xls {

// Appends one code point as UTF-8 (surrogates and values above U+10FFFF
// become U+FFFD).
void AppendUtf8(std::string& out, std::uint32_t codePoint);

// UTF-16 code units -> UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// The same, one code unit at a time, appending to a string: texts of
// workbook records arrive in pieces (split between records, some pieces
// one byte per character), and decoding them straight into the result
// spares a temporary UTF-16 copy of each.
class Utf8Appender {
public:
    explicit Utf8Appender(std::string& out) : out_(out) {}
    void Add(char16_t unit) {
        if (unit < 0x80 && high_ == 0) {
            out_.push_back(static_cast<char>(unit));
            return;
        }
        AddSlow(unit);
    }
    // Ends the text: a high surrogate still waiting for its pair is U+FFFD.
    void Finish();

private:
    void AddSlow(char16_t unit);
    std::string& out_;
    char16_t high_ = 0;  // a high surrogate waiting for the low one
};

// UTF-8 -> UTF-16 code units; malformed sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

// Utf8ToUtf16(text).size() without building the text: the sheet reader
// measures every text cell against the 255-character limit of a text field.
std::size_t Utf16Length(std::string_view text);

}  // namespace korvel::xls
