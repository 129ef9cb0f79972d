#pragma once
// Keyed substitution cipher used to check manufacturer workbooks: every
// input byte b is replaced by the two key characters at positions 2b and
// 2b + 1, so a 512-character key gives a code for every byte value.
#include <string>
#include <string_view>

#include "cipher/korvel_sec_api.h"

class KORVELSEC_API CKorvelGen {
public:
    CKorvelGen();
    virtual ~CKorvelGen();

    CKorvelGen(const CKorvelGen&) = default;
    CKorvelGen& operator=(const CKorvelGen&) = default;
    CKorvelGen(CKorvelGen&&) noexcept = default;
    CKorvelGen& operator=(CKorvelGen&&) noexcept = default;

    // The key becomes a copy of the zero-terminated text (null: empty key).
    void SetKey(const char* key) noexcept;

    // When count > 0, Encrypt splits its output into groups of that many
    // characters joined by the separator; 0 or less means one block.
    void SetGroups(int count, std::string_view separator) noexcept;
    int GroupCount() const noexcept { return groupCount_; }
    const std::string& GroupSeparator() const noexcept { return groupSeparator_; }

    // Enciphered text of the input bytes (taken as unsigned); empty when the
    // key is empty. A byte whose code lies beyond the end of a short key
    // contributes what is left of the key there, possibly nothing.
    std::string Encrypt(std::string_view input) const noexcept;

private:
    int groupCount_ = 0;
    std::string groupSeparator_;
    std::string key_;
};
