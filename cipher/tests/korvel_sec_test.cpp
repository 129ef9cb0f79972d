/*
 * Checks byte reversal on short texts and that reversing twice restores the input.
 */
#include "cipher/korvel_sec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KorvelSec, RStrReversesBytes) {
    EXPECT_EQ(CKorvelSec::RStr(""), "");
    EXPECT_EQ(CKorvelSec::RStr("A"), "A");
    EXPECT_EQ(CKorvelSec::RStr("ABC"), "CBA");
    // The explicit length keeps the embedded zero byte, which a plain literal conversion would cut
    // at.
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(CKorvelSec::RStr(withNul), std::string("b\0a", 3));
}

TEST(KorvelSec, RStrTwiceIsIdentity) {
    for (const std::string& text : {std::string(), std::string("Z"), std::string("ABCDEF"),
                                   std::string("\x8A\xE8\x00\xFF", 4)}) {
        EXPECT_EQ(CKorvelSec::RStr(CKorvelSec::RStr(text)), text);
    }
}

}  // namespace
