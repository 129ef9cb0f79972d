#pragma once
// Text helpers of the KorvelSec library.
#include <string>
#include <string_view>

#include "cipher/korvel_sec_api.h"

class KORVELSEC_API CKorvelSec {
public:
    CKorvelSec() = delete;

    // The text with its bytes in reverse order (byte-wise, not by UTF-8
    // character: it is meant for the ASCII key text).
    static std::string RStr(std::string_view text) noexcept;
};
