/*
 * Checks the digest text, upper-case hex bytes parted by blanks, against published SHA-1 values,
 * and that a file gives the same text as its bytes.
 */
#include "luminaires/sha1_digest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace orvia::luminaires {
namespace {

TEST(Sha1Digest, KnownVectorsAsVerificationText) {
    EXPECT_EQ(Sha1DigestText("abc"), "A9 99 3E 36 47 06 81 6A BA 3E 25 71 78 50 C2 6C 9C D0 D8 9D");
    // 20 bytes of two digits and 19 blanks make 59 characters.
    EXPECT_EQ(Sha1DigestText("").size(), 59u);
    EXPECT_EQ(Sha1DigestText(""), "DA 39 A3 EE 5E 6B 4B 0D 32 55 BF EF 95 60 18 90 AF D8 07 09");
}

TEST(Sha1Digest, OfAFile) {
    const auto path = std::filesystem::temp_directory_path() / "orvia_sha1_test.bin";
    {
        // The block closes the stream, so the bytes are on file before the digest reads them.
        std::ofstream out(path, std::ios::binary);
        out << "abc";
    }
    EXPECT_EQ(Sha1FileDigestText(path.string()).value_or(""), Sha1DigestText("abc"));
    std::filesystem::remove(path);
    EXPECT_FALSE(Sha1FileDigestText(path.string()).has_value());
}

}  // namespace
}  // namespace orvia::luminaires
