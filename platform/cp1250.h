#pragma once
// Windows-1250 (Central European) <-> UTF-8.
// Texts are UTF-8 inside the program; data files, archives and workbooks hold
// Windows-1250 bytes. The conversion uses our own 256-entry table so that it
// does not depend on iconv or the C locale.
#include <string>
#include <string_view>

namespace orvia {

// Bytes in Windows-1250 -> UTF-8. The five bytes the code page leaves
// undefined (0x81, 0x83, 0x88, 0x90, 0x98) become U+FFFD.
std::string Cp1250ToUtf8(std::string_view bytes);

// UTF-8 -> Windows-1250 bytes. A character the code page lacks, and every
// malformed UTF-8 sequence, becomes '?'.
std::string Utf8ToCp1250(std::string_view utf8);

// Appends a code point of the Basic Multilingual Plane as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// True when every character of the UTF-8 text has a Windows-1250 byte.
bool IsCp1250Mappable(std::string_view utf8);

// Compares two UTF-8 texts by their Windows-1250 bytes, unsigned, as the
// places that sort by the stored bytes do. Returns <0, 0 or >0.
int CompareCp1250(std::string_view a, std::string_view b);

}  // namespace orvia
