#include "cipher/korvel_gen.h"

namespace {

// The text split into groups of n characters (n > 0) with the separator
// between groups and none after the last.
std::string Grouped(const std::string& text, std::size_t n, const std::string& separator) {
    std::string out;
    out.reserve(text.size() + (text.size() / n) * separator.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        const bool groupEnds = (i + 1) % n == 0;
        if (groupEnds && i + 1 < text.size()) out += separator;
    }
    return out;
}

}  // namespace

CKorvelGen::CKorvelGen() = default;

CKorvelGen::~CKorvelGen() = default;

void CKorvelGen::SetKey(const char* key) noexcept {
    try {
        key_ = key != nullptr ? key : "";
    } catch (...) {
        // Out of memory: an empty key makes every result empty, which no
        // real verification text equals (a verification must never accept
        // an empty text).
        key_.clear();
    }
}

void CKorvelGen::SetGroups(int count, std::string_view separator) noexcept {
    try {
        groupSeparator_.assign(separator);
        groupCount_ = count;
    } catch (...) {
        groupSeparator_.clear();
        groupCount_ = 0;
    }
}

std::string CKorvelGen::Encrypt(std::string_view input) const noexcept {
    try {
        if (key_.empty()) return {};
        std::string out;
        out.reserve(2 * input.size());
        for (const char c : input) {
            // Unsigned, so that bytes above 127 (the Windows-1250 letters
            // with diacritics) use the upper half of the key.
            const std::size_t pos = 2u * static_cast<unsigned char>(c);
            if (pos < key_.size()) out.append(key_, pos, 2);
        }
        if (groupCount_ > 0) {
            return Grouped(out, static_cast<std::size_t>(groupCount_), groupSeparator_);
        }
        return out;
    } catch (...) {
        return {};
    }
}

