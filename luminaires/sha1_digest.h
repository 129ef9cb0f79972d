#pragma once
// The SHA-1 digest of a manufacturer workbook as the verification writes
// it: 20 bytes in upper-case hexadecimal separated by single blanks
// ("A9 99 3E 36 ...", 59 characters).
#include <optional>
#include <string>
#include <string_view>

namespace orvia::luminaires {

std::string Sha1DigestText(std::string_view bytes);

// The digest text of a file's bytes; nullopt when it cannot be read.
std::optional<std::string> Sha1FileDigestText(const std::string& path);

}  // namespace orvia::luminaires
