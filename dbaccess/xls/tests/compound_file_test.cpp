/*
 * Tests the compound file container that wraps a workbook's streams, in both directions. Input
 * comes from three sources: files built by BuildCompoundFile, such files with single fields
 * overwritten, and one assembled byte by byte to get a mini stream. Reading takes two steps, Open
 * for the container and then ReadStream for a name, and damage may be noticed in either one.
 * Fields are patched at their fixed offsets in the header, the FAT and the directory.
 */
#include "dbaccess/xls/compound_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "dbaccess/xls/byte_order.h"

namespace korvel::xls {
namespace {

// Marks in the sector tables: kEnd closes a chain and kFree is an unused entry. Directory entries
// also use kFree for "no sibling" or "no child".
constexpr std::uint32_t kEnd = 0xFFFFFFFE;
constexpr std::uint32_t kFree = 0xFFFFFFFF;

// Repeatable noise from a linear congruential generator with 32-bit wraparound; different seeds
// keep streams distinguishable. Bits 16 to 23 are taken because the lowest bits repeat after short
// periods. With seed 0, x goes from 1 to 1103527590 and the first byte is 198.
std::vector<std::uint8_t> Pattern(std::size_t size, unsigned seed) {
    std::vector<std::uint8_t> v(size);
    std::uint32_t x = seed * 2654435761u + 1;
    for (auto& b : v) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return v;
}

// Fails if either step fails; ReadStream is not reached when Open refuses the file.
bool ReadBack(const std::vector<std::uint8_t>& file, const std::string& name, std::vector<std::uint8_t>& out,
              std::string& error) {
    CompoundFileReader r;
    return r.Open(file, error) && r.ReadStream(name, out, error);
}

TEST(CompoundFile, StreamsRoundTripInBothSectorSizes) {
    // Sizes around sector edges, and one large enough to need DIFAT sectors
    // (more than 109 FAT sectors of 512 bytes: over 6.9 MB).
    const std::vector<std::size_t> sizes = {4096, 4097, 70000, 7u * 1024 * 1024 + 3};
    for (int version : {3, 4}) {
        std::vector<CfbStream> streams;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            streams.push_back({"Stream" + std::to_string(i), Pattern(sizes[i], static_cast<unsigned>(i))});
        }
        std::vector<std::uint8_t> file;
        std::string error;
        ASSERT_TRUE(BuildCompoundFile(streams, file, error, version)) << error;
        // Offset 0x48 counts the DIFAT sectors. Version 4 has 4096-byte sectors with 1024 entries
        // each, so the header's 109 slots are plenty there.
        if (version == 3) {
            EXPECT_GT(Get32(file.data() + 0x48), 0u) << "expected DIFAT sectors";
        }
        CompoundFileReader r;
        ASSERT_TRUE(r.Open(file, error)) << error;
        EXPECT_EQ(r.StreamNames().size(), sizes.size());
        for (const CfbStream& s : streams) {
            std::vector<std::uint8_t> back;
            ASSERT_TRUE(r.ReadStream(s.name, back, error)) << error;
            EXPECT_TRUE(back == s.data) << s.name << " version " << version;
        }
        std::vector<std::uint8_t> back;
        EXPECT_TRUE(r.ReadStream("STREAM0", back, error)) << "names compare without case";
        EXPECT_FALSE(r.ReadStream("Missing", back, error));
    }
}

TEST(CompoundFile, WriterRefusesWhatItCannotStore) {
    std::vector<std::uint8_t> file;
    std::string error;
    // 100 bytes is below the 4096-byte cutoff for ordinary sectors.
    EXPECT_FALSE(BuildCompoundFile({{"Small", std::vector<std::uint8_t>(100)}}, file, error));
    EXPECT_FALSE(BuildCompoundFile({{"A", Pattern(5000, 1)}, {"a", Pattern(5000, 2)}}, file, error));
    // A directory entry has 64 bytes for the name, which is 31 UTF-16 units and a terminator.
    EXPECT_FALSE(BuildCompoundFile({{std::string(32, 'x'), Pattern(5000, 1)}}, file, error));
}

// A hand-made file whose only stream lives in the mini stream:
// sector 0 FAT, 1 directory, 2 mini FAT, 3 the mini stream itself.
std::vector<std::uint8_t> MiniStreamFile(const std::vector<std::uint8_t>& content, std::uint32_t secondMini) {
    const std::uint8_t sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::vector<std::uint8_t> f(sig, sig + 8);
    f.resize(0x18, 0);
    // Minor and major version, byte order mark, then the sector sizes as powers of two: 2^9 = 512
    // and 2^6 = 64 for mini sectors.
    for (std::uint16_t v : {0x3E, 3, 0xFFFE, 9, 6}) Put16(f, v);
    f.resize(0x2C, 0);
    // From offset 0x2C: one FAT sector, directory at sector 1, transaction number, the 4096
    // cutoff, mini FAT at sector 2 and one sector long, no DIFAT chain, no DIFAT sectors, and the
    // first of the 109 slots naming sector 0 as the FAT.
    for (std::uint32_t v : {1u, 1u, 0u, 4096u, 2u, 1u, kEnd, 0u, 0u}) Put32(f, v);
    for (int i = 1; i < 109; ++i) Put32(f, kFree);
    // FAT
    for (std::uint32_t v : {0xFFFFFFFDu, kEnd, kEnd, kEnd}) Put32(f, v);
    while (f.size() < 1024) Put32(f, kFree);
    // Directory: root (mini stream in sector 3, two mini sectors) and the stream.
    auto entry = [&](std::u16string name, std::uint8_t type, std::uint32_t child, std::uint32_t start,
                     std::uint32_t size) {
        const std::size_t base = f.size();
        for (char16_t c : name) Put16(f, c);
        f.resize(base + 0x40, 0);
        // The length is in bytes and includes the terminator: 12 for "Small".
        Put16(f, static_cast<std::uint16_t>(2 * (name.size() + 1)));
        f.push_back(type);
        f.push_back(1);
        Put32(f, kFree);
        Put32(f, kFree);
        Put32(f, child);
        f.resize(base + 0x74, 0);
        Put32(f, start);
        Put32(f, size);
        Put32(f, 0);
    };
    // The root's child is directory entry 1. Its 128 bytes limit the content to two mini sectors.
    entry(u"Root Entry", 5, 1, 3, 128);
    entry(u"Small", 2, kFree, 0, static_cast<std::uint32_t>(content.size()));
    while (f.size() < 1536) f.push_back(0);
    // Mini FAT
    Put32(f, secondMini);
    // The stream starts at mini sector 0, whose entry is secondMini, and mini sector 1 ends the
    // chain. A value of 1 gives the good chain 0, 1, end.
    Put32(f, kEnd);
    while (f.size() < 2048) Put32(f, kFree);
    f.insert(f.end(), content.begin(), content.end());
    f.resize(2560, 0);
    return f;
}

TEST(CompoundFile, ReadsStreamsFromTheMiniStream) {
    const auto content = Pattern(100, 7);
    std::vector<std::uint8_t> back;
    std::string error;
    ASSERT_TRUE(ReadBack(MiniStreamFile(content, 1), "Small", back, error)) << error;
    EXPECT_EQ(back, content);
    // A mini FAT chain that points back at its start.
    EXPECT_FALSE(ReadBack(MiniStreamFile(content, 0), "Small", back, error));
    // One that points beyond the mini stream.
    EXPECT_FALSE(ReadBack(MiniStreamFile(content, 40), "Small", back, error));
}

TEST(CompoundFile, CorruptContainersFailCleanly) {
    std::vector<std::uint8_t> good;
    std::string error;
    ASSERT_TRUE(BuildCompoundFile({{"Workbook", Pattern(20000, 3)}}, good, error));
    // Layout of our files: FAT in sector 0, the stream from sector 1 on,
    // the directory last.
    const std::size_t fatAt = 512;
    // Sector n starts at (n + 1) * 512 because the header fills the first 512 bytes.
    const std::size_t dirAt = (Get32(good.data() + 0x30) + 1) * 512;
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
    };
    // FAT entry n lies at fatAt + 4 * n, so writing 2 into entry 5 sends the chain backwards. The
    // second directory entry, at dirAt + 128, is the stream: 0x44 is its left sibling, 0x74 its
    // start and 0x78 its size. The root's child is at dirAt + 0x4C.
    const std::vector<Case> cases = {
        {"truncated to the header", [](auto& f) { f.resize(512); }},
        {"truncated inside the stream", [](auto& f) { f.resize(5000); }},
        {"truncated by one byte", [](auto& f) { f.pop_back(); }},
        {"bad signature", [](auto& f) { f[0] = 0; }},
        {"FAT loop", [&](auto& f) { Set32(f, fatAt + 4 * 5, 2); }},
        {"FAT self loop", [&](auto& f) { Set32(f, fatAt + 4 * 3, 3); }},
        {"sector index out of range", [&](auto& f) { Set32(f, fatAt + 4 * 4, 0x00FFFFFF); }},
        {"stream start out of range", [&](auto& f) { Set32(f, dirAt + 128 + 0x74, 0x7FFFFFF0); }},
        {"stream larger than the file", [&](auto& f) { Set32(f, dirAt + 128 + 0x78, 0x7FFFFFFF); }},
        {"directory start out of range", [](auto& f) { Set32(f, 0x30, 0x10000); }},
        {"FAT count larger than the file", [](auto& f) { Set32(f, 0x2C, 5000); }},
        {"FAT sector out of range", [](auto& f) { Set32(f, 0x4C, 999999); }},
        {"directory tree loop", [&](auto& f) { Set32(f, dirAt + 128 + 0x44, 1); }},
        {"directory child out of range", [&](auto& f) { Set32(f, dirAt + 0x4C, 77); }},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> f = good;
        c.damage(f);
        std::vector<std::uint8_t> back;
        EXPECT_FALSE(ReadBack(f, "Workbook", back, error)) << c.what;
    }
}

TEST(CompoundFile, DifatLoopFailsCleanly) {
    std::vector<std::uint8_t> f;
    std::string error;
    ASSERT_TRUE(BuildCompoundFile({{"Workbook", Pattern(7u * 1024 * 1024, 5)}}, f, error));
    const std::uint32_t difat = Get32(f.data() + 0x44);
    ASSERT_NE(difat, kEnd);
    // Claim more FAT sectors than the DIFAT lists and let its chain point
    // back at itself.
    Set32(f, 0x2C, Get32(f.data() + 0x2C) + 300);
    // The last four bytes of a DIFAT sector name the next one. The header lists 109 FAT sectors
    // and this sector 127 more, 236 in all, so the raised count cannot be met without following
    // the link.
    Set32(f, (difat + 1) * 512 + 508, difat);
    std::vector<std::uint8_t> back;
    EXPECT_FALSE(ReadBack(f, "Workbook", back, error));
    // The reason must name the loop, so that a refusal on other grounds does not pass.
    EXPECT_NE(error.find("loop"), std::string::npos) << error;
}

}  // namespace
}  // namespace korvel::xls
