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

// UTF-8 -> UTF-16 code units; malformed sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace korvel::xls
