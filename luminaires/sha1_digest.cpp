/*
 * Hashes a byte range or a whole file through OpenSSL's one-shot digest call and renders the
 * result as hexadecimal text; the file variant loads all bytes into memory first.
 */
#include "luminaires/sha1_digest.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <openssl/evp.h>

#include "platform/archive.h"
#include "platform/format.h"

namespace orvia::luminaires {

std::string Sha1DigestText(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed digest gives an empty string, which Sha1FileDigestText returns as a present value,
    // not as nullopt.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr) != 1) return {};
    std::string text;
    for (unsigned int i = 0; i < length; ++i) text += Format(i == 0 ? "%02X" : " %02X", digest[i]);
    return text;
}

std::optional<std::string> Sha1FileDigestText(const std::string& path) {
    std::vector<std::uint8_t> data;
    if (!ReadFileBytes(path, data)) return std::nullopt;
    return Sha1DigestText(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

}  // namespace orvia::luminaires
