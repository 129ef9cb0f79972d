/*
 * Reverses a string's bytes; running out of memory yields empty text.
 */
#include "cipher/korvel_sec.h"

std::string CKorvelSec::RStr(std::string_view text) noexcept {
    try {
        return std::string(text.rbegin(), text.rend());
    } catch (...) {
        return {};
    }
}
