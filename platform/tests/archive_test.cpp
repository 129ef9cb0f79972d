/*
 * Tests the archive writer and reader against exact bytes, then the functions that load and save
 * whole files. The archive tests write values, compare the buffer with the expected encoding and
 * read it back, or feed hand-made bytes to provoke a failure; Ok, Status and AtEnd then show
 * whether the reader stopped where it should. The file tests work in a temporary folder and list
 * it after a save, so that a forgotten temporary shows up as an extra name. Permission checks run
 * in a child process, because giving up root cannot be undone in the test process.
 */
#include "platform/archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input_file.h"
#include "platform/line_reader.h"
#include "platform/tests/temp_folder.h"
#include "testsupport/fifo.h"

namespace orvia {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Needs n to be no larger than the data; callers check the size first.
Bytes Prefix(const Bytes& data, std::size_t n) { return Bytes(data.begin(), data.begin() + n); }

// ---------------------------------------------------------------- text prefix

struct TextPrefixCase {
    std::size_t length;
    // The exact length bytes expected in front of the text.
    Bytes prefix;
};

// GoogleTest finds this by argument-dependent lookup and prints the length instead of a dump of
// the parameter.
void PrintTo(const TextPrefixCase& c, std::ostream* out) { *out << "length " << c.length; }

class TextPrefixTest : public ::testing::TestWithParam<TextPrefixCase> {};

TEST_P(TextPrefixTest, WritesPrefixAndReadsBack) {
    const TextPrefixCase& c = GetParam();
    const std::string text(c.length, 'a');
    ArchiveWriter writer;
    writer.WriteText(text);
    writer.WriteByte(0x5A);  // a sentinel shows the reader stops at the text's end
    const Bytes& data = writer.Data();

    // Prefix, text and the one sentinel byte. This is an ASSERT because Prefix below would run
    // past the end of a shorter buffer.
    ASSERT_EQ(data.size(), c.prefix.size() + c.length + 1);
    EXPECT_EQ(Prefix(data, c.prefix.size()), c.prefix);

    ArchiveReader reader(data);
    EXPECT_EQ(reader.ReadText(), text);
    EXPECT_EQ(reader.ReadByte(), 0x5A);
    EXPECT_TRUE(reader.Ok());
    EXPECT_TRUE(reader.AtEnd());
}

// The lengths sit on the borders between encodings. 254 is the last to fit one byte, since 0xFF
// announces a 16-bit length. 65533 is the last 16-bit one: 65534 would be written FF FE FF, which
// is the Unicode marker, so it moves on to the 32-bit form after FF FF FF. 70000 is 0x00011170,
// hence 70 11 01 00.
INSTANTIATE_TEST_SUITE_P(
    Lengths, TextPrefixTest,
    ::testing::Values(TextPrefixCase{0, {0x00}}, TextPrefixCase{254, {0xFE}},
                      TextPrefixCase{255, {0xFF, 0xFF, 0x00}}, TextPrefixCase{65533, {0xFF, 0xFD, 0xFF}},
                      TextPrefixCase{65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
                      TextPrefixCase{70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}}));

TEST(ArchiveText, ReaderAcceptsLongerPrefixesThanNeeded) {
    // Another writer may choose a wider prefix for a short text.
    const Bytes sixteenBit = {0xFF, 0x02, 0x00, 'h', 'i'};
    // Both prefixes say 2, a length the writer itself would put in a single byte.
    const Bytes thirtyTwoBit = {0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 'h', 'i'};
    for (const Bytes& data : {sixteenBit, thirtyTwoBit}) {
        ArchiveReader reader(data);
        EXPECT_EQ(reader.ReadText(), "hi");
        EXPECT_TRUE(reader.Ok());
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(ArchiveText, UnicodeMarkerIsRejected) {
    // FF FE FF marks a UTF-16 text, here of one character. ReadText takes narrow texts only and
    // must report a bad value rather than read the marker as the length 0xFFFE.
    const Bytes data = {0xFF, 0xFE, 0xFF, 0x01, 'x', 0x00};
    ArchiveReader reader(data);
    EXPECT_EQ(reader.ReadText(), "");
    EXPECT_EQ(reader.Status(), ArchiveStatus::BadValue);
}

// Other programs' archives hold narrow and UTF-16 texts; both read whole.
TEST(ArchiveText, AnyWidthReadsNarrowAndUtf16Texts) {
    // 300 narrow characters: the prefix FF 2C 01.
    ArchiveWriter narrow;
    // WriteTextBytes stores the bytes as given, so 0xE1, which is "á" in Windows-1250, reaches the
    // archive unchanged. 299 + 1 = 300 = 0x012C, low byte first.
    narrow.WriteTextBytes(std::string(299, 'a') + "\xE1");
    ASSERT_THAT(std::vector<std::uint8_t>(narrow.Data().begin(), narrow.Data().begin() + 3), ElementsAre(0xFF, 0x2C, 0x01));
    ArchiveReader narrowReader(narrow.Data());
    EXPECT_EQ(narrowReader.ReadTextAnyWidth(), std::string(299, 'a') + "á");
    EXPECT_TRUE(narrowReader.AtEnd());

    // "Světlo", then U+1F600 as a surrogate pair and a lone surrogate.
    const Bytes wide = {0xFF, 0xFE, 0xFF, 0x09, 'S', 0, 'v', 0, 0x1B, 0x01, 't', 0, 'l', 0, 'o', 0,
                        0x3D, 0xD8, 0x00, 0xDE, 0x00, 0xD8, 'x', 'y'};
    ArchiveReader wideReader(wide);
    // The length 9 counts UTF-16 units, not characters: six for "Světlo", two for the surrogate
    // pair and one for the lone surrogate. The pair becomes one four-byte UTF-8 sequence, and the
    // lone surrogate becomes U+FFFD (EF BF BD). The "xy" behind the text must stay unread.
    EXPECT_EQ(wideReader.ReadTextAnyWidth(), "Světlo\xF0\x9F\x98\x80\xEF\xBF\xBD");
    EXPECT_TRUE(wideReader.Ok());
    EXPECT_EQ(wideReader.Remaining(), 2u);

    // A long UTF-16 length (FF then a 16-bit count) beyond the bytes left.
    const Bytes tooLong = {0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x01, 'a', 0};
    // The count bytes 00 01 mean 256 units, or 512 bytes, while only two bytes are left.
    ArchiveReader tooLongReader(tooLong);
    EXPECT_EQ(tooLongReader.ReadTextAnyWidth(), "");
    EXPECT_EQ(tooLongReader.Status(), ArchiveStatus::BadLength);
}

TEST(ArchiveText, ConvertsToWindows1250AndBack) {
    ArchiveWriter writer;
    writer.WriteText("Režim 1");
    // The length is that of the converted text: "Režim 1" takes eight bytes in UTF-8 but seven in
    // Windows-1250, where "ž" is the single byte 0x9E.
    EXPECT_THAT(writer.Data(), ElementsAre(0x07, 'R', 'e', 0x9E, 'i', 'm', ' ', '1'));

    ArchiveReader reader(writer.Data());
    EXPECT_EQ(reader.ReadText(), "Režim 1");
    EXPECT_TRUE(reader.Ok());
}

TEST(ArchiveText, TextBytesAreNotConverted) {
    ArchiveWriter writer;
    // These two bytes are not valid UTF-8, and 0x81 has no character in Windows-1250, so a
    // conversion in either direction could not be relied on to keep them.
    writer.WriteTextBytes("\x9E\x81");
    EXPECT_THAT(writer.Data(), ElementsAre(0x02, 0x9E, 0x81));
    ArchiveReader reader(writer.Data());
    EXPECT_EQ(reader.ReadTextBytes(), "\x9E\x81");
}

TEST(ArchiveText, HugeLengthFailsWithoutAllocating) {
    // 0xFFFFFFFF would ask for 4 GiB if the length were trusted.
    const Bytes data = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'};
    // The prefix uses up seven bytes and leaves two, so the length has to be compared with the
    // bytes left before any buffer is sized from it.
    ArchiveReader reader(data);
    EXPECT_EQ(reader.ReadText(), "");
    EXPECT_EQ(reader.Status(), ArchiveStatus::BadLength);
}

TEST(ArchiveText, LengthOneByteBeyondDataFails) {
    const Bytes data = {0x03, 'a', 'b'};
    ArchiveReader reader(data);
    EXPECT_EQ(reader.ReadText(), "");
    EXPECT_EQ(reader.Status(), ArchiveStatus::BadLength);
}

// ---------------------------------------------------------------- numbers

TEST(ArchiveNumbers, LittleEndianBytes) {
    ArchiveWriter writer;
    writer.WriteInt(0x01020304);
    writer.WriteInt(-2);
    writer.WriteUInt(0xA0B0C0D0u);
    writer.WriteWord(0x1234);
    writer.WriteByte(0xAB);
    writer.WriteDouble(1.0);
    writer.WriteDouble(-0.1);
    // A time span is stored as a four-byte number of seconds: 3661 is 0x0E4D, hence 4D 0E 00 00.
    writer.WriteTimeSpan(3661);
    EXPECT_THAT(writer.Data(),
                ElementsAreArray(Bytes{0x04, 0x03, 0x02, 0x01,                          // int
                                       0xFE, 0xFF, 0xFF, 0xFF,                          // -2
                                       0xD0, 0xC0, 0xB0, 0xA0,                          // uint
                                       0x34, 0x12,                                      // word
                                       0xAB,                                            // byte
                                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // 1.0
                                       0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0xBF,  // -0.1
                                       0x4D, 0x0E, 0x00, 0x00}));                       // 3661 s

    // The reads must follow the order of the writes, since the archive holds no type tags between
    // the values.
    ArchiveReader reader(writer.Data());
    EXPECT_EQ(reader.ReadInt(), 0x01020304);
    EXPECT_EQ(reader.ReadInt(), -2);
    EXPECT_EQ(reader.ReadUInt(), 0xA0B0C0D0u);
    EXPECT_EQ(reader.ReadWord(), 0x1234);
    EXPECT_EQ(reader.ReadByte(), 0xAB);
    EXPECT_EQ(reader.ReadDouble(), 1.0);
    EXPECT_EQ(reader.ReadDouble(), -0.1);
    EXPECT_EQ(reader.ReadTimeSpan(), 3661u);
    EXPECT_TRUE(reader.Ok());
    EXPECT_TRUE(reader.AtEnd());
}

TEST(ArchiveNumbers, ExtremeValuesRoundTrip) {
    const std::int32_t ints[] = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    // These include negative zero, the smallest subnormal number (5e-324), the largest finite
    // double and infinity, which a detour through text or a narrower type could easily change.
    const double doubles[] = {0.0, -0.0, 1e-308, 5e-324, 1.7976931348623157e308,
                              std::numeric_limits<double>::infinity()};
    ArchiveWriter writer;
    for (auto v : ints) writer.WriteInt(v);
    for (auto v : doubles) writer.WriteDouble(v);
    // Kept out of the array because NaN compares unequal even to itself; it is checked with isnan
    // instead.
    writer.WriteDouble(std::nan(""));

    ArchiveReader reader(writer.Data());
    for (auto v : ints) EXPECT_EQ(reader.ReadInt(), v);
    for (auto v : doubles) {
        const double got = reader.ReadDouble();
        EXPECT_EQ(got, v);
        // 0.0 == -0.0 holds, so only the sign bit can tell whether negative zero survived.
        EXPECT_EQ(std::signbit(got), std::signbit(v));
    }
    EXPECT_TRUE(std::isnan(reader.ReadDouble()));
    EXPECT_TRUE(reader.AtEnd());
}

// ---------------------------------------------------------------- counts

struct CountCase {
    std::uint32_t count;
    Bytes bytes;
};

TEST(ArchiveCount, CompactCountEncoding) {
    // A count takes two bytes up to 0xFFFE. 0xFFFF is the escape to a 32-bit count, so the value
    // 0xFFFF itself already needs the long form of six bytes.
    const CountCase cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.count);
        // For 0x12345678 the buffer grows to 305,419,896 zero bytes, about 291 MiB, which makes
        // this the test that needs the most memory here.
        ArchiveWriter writer;
        writer.WriteCount(c.count);
        EXPECT_EQ(writer.Data(), c.bytes);
        // Enough zero bytes behind it for the count to be plausible.
        writer.WriteZeros(c.count);
        ArchiveReader reader(writer.Data());
        // The argument is the smallest size of one element in bytes; with 1, the count is accepted
        // when at least that many bytes remain.
        EXPECT_EQ(reader.ReadCount(1), c.count);
        EXPECT_TRUE(reader.Ok());
    }
}

TEST(ArchiveCount, CountMustFitTheBytesLeft) {
    ArchiveWriter writer;
    writer.WriteCount(3);
    // 24 bytes follow the count: three elements of 8 bytes fit exactly, while three of 9 would
    // need 27. The limit is therefore tested on both sides.
    writer.WriteZeros(3 * 8);
    {
        ArchiveReader reader(writer.Data());
        EXPECT_EQ(reader.ReadCount(8), 3u);
        EXPECT_TRUE(reader.Ok());
    }
    {
        ArchiveReader reader(writer.Data());
        EXPECT_EQ(reader.ReadCount(9), 0u);
        EXPECT_EQ(reader.Status(), ArchiveStatus::BadLength);
    }
}

TEST(ArchiveCount, HugeCountsFail) {
    // The largest positive 32-bit signed value, so the same number also serves ReadIntCount
    // without turning negative.
    const std::uint32_t huge = 0x7FFFFFFF;
    {
        ArchiveWriter writer;
        writer.WriteCount(huge);
        writer.WriteZeros(64);
        ArchiveReader reader(writer.Data());
        EXPECT_EQ(reader.ReadCount(8), 0u);
        EXPECT_EQ(reader.Status(), ArchiveStatus::BadLength);
    }
    {
        // Even with no minimum size given, every element needs a byte.
        ArchiveWriter writer;
        writer.WriteCount(huge);
        ArchiveReader reader(writer.Data());
        // Nothing follows the count here. A minimum size of 0 must not switch the check off, or a
        // caller could loop two billion times over no data.
        EXPECT_EQ(reader.ReadCount(0), 0u);
        EXPECT_EQ(reader.Status(), ArchiveStatus::BadLength);
    }
    {
        ArchiveWriter writer;
        writer.WriteInt(static_cast<std::int32_t>(huge));
        writer.WriteZeros(64);
        ArchiveReader reader(writer.Data());
        EXPECT_EQ(reader.ReadIntCount(24), 0);
        EXPECT_EQ(reader.Status(), ArchiveStatus::BadLength);
    }
}

// The same limit for counts stored as a plain int: 48 bytes hold two elements of 24, but two of 25
// would need 50.
TEST(ArchiveCount, IntCount) {
    ArchiveWriter writer;
    writer.WriteInt(2);
    writer.WriteZeros(2 * 24);
    {
        ArchiveReader reader(writer.Data());
        EXPECT_EQ(reader.ReadIntCount(24), 2);
        EXPECT_TRUE(reader.Ok());
    }
    {
        ArchiveReader reader(writer.Data());
        EXPECT_EQ(reader.ReadIntCount(25), 0);
        EXPECT_EQ(reader.Status(), ArchiveStatus::BadLength);
    }
    ArchiveWriter negative;
    negative.WriteInt(-1);
    negative.WriteZeros(64);
    ArchiveReader reader(negative.Data());
    EXPECT_EQ(reader.ReadIntCount(1), 0);
    // A negative count is a bad value, not a bad length, whatever number of bytes follows it.
    EXPECT_EQ(reader.Status(), ArchiveStatus::BadValue);
}

// ---------------------------------------------------------------- failure

TEST(ArchiveFailure, TruncatedDataFailsAndSticks) {
    // The data is six bytes long: the first int takes four, and the second needs four but finds
    // two.
    ArchiveWriter writer;
    writer.WriteInt(7);
    writer.WriteWord(9);  // two bytes where an int follows
    ArchiveReader reader(writer.Data());

    EXPECT_EQ(reader.ReadInt(), 7);
    EXPECT_EQ(reader.ReadInt(), 0);
    EXPECT_EQ(reader.Status(), ArchiveStatus::Truncated);
    EXPECT_EQ(reader.Position(), 4u);  // a failed read consumes nothing

    // Every later read gives zero, even one that the data could satisfy.
    EXPECT_EQ(reader.ReadWord(), 0);
    EXPECT_EQ(reader.ReadByte(), 0);
    EXPECT_EQ(reader.ReadDouble(), 0.0);
    EXPECT_EQ(reader.ReadText(), "");
    EXPECT_EQ(reader.ReadCount(1), 0u);
    // Filled with a non-zero pattern to show that a failed ReadBytes clears the caller's buffer
    // instead of leaving it as it was.
    std::uint8_t out[2] = {0xEE, 0xEE};
    EXPECT_FALSE(reader.ReadBytes(out, 2));
    EXPECT_THAT(out, ElementsAre(0, 0));
    EXPECT_FALSE(reader.Skip(1));
    EXPECT_EQ(reader.Position(), 4u);

    // The first failure wins.
    reader.Fail(ArchiveStatus::BadValue);
    EXPECT_EQ(reader.Status(), ArchiveStatus::Truncated);
}

// The full record is 329 bytes: 4 for the int, 3 + 300 for the text, 2 for the count, 16 for the
// doubles and 1 + 3 for "end". Sizes 0 to 328 each cut something off, so every one must end in a
// failure, wherever the cut falls.
TEST(ArchiveFailure, EveryPrefixOfARecordFailsCleanly) {
    ArchiveWriter writer;
    writer.WriteInt(1022);
    writer.WriteText(std::string(300, 'x'));
    writer.WriteCount(2);
    writer.WriteDouble(1.5);
    writer.WriteDouble(2.5);
    writer.WriteText("end");
    const Bytes& full = writer.Data();
    for (std::size_t size = 0; size < full.size(); ++size) {
        // Built from a pointer and a size, so the reader is told of only the first bytes although
        // the rest are still in memory.
        ArchiveReader reader(full.data(), size);
        reader.ReadInt();
        reader.ReadText();
        const std::uint32_t count = reader.ReadCount(8);
        // After an earlier failure the count is 0 and this loop does not run; callers can thus
        // read a whole record and check Ok once at the end.
        for (std::uint32_t i = 0; i < count; ++i) reader.ReadDouble();
        reader.ReadText();
        EXPECT_FALSE(reader.Ok()) << "size " << size;
        EXPECT_LE(reader.Position(), size);
    }
}

TEST(ArchiveFailure, StatusTexts) {
    for (auto status : {ArchiveStatus::Ok, ArchiveStatus::Truncated, ArchiveStatus::BadLength,
                        ArchiveStatus::BadValue}) {
        EXPECT_STRNE(ArchiveStatusText(status), "");
    }
    EXPECT_STRNE(ArchiveStatusText(ArchiveStatus::Truncated), ArchiveStatusText(ArchiveStatus::BadLength));
}

// ---------------------------------------------------------------- files

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, and the ElementsAre checks compare by position.
    std::sort(names.begin(), names.end());
    return names;
}

Bytes ReadAll(const std::string& path) {
    Bytes data;
    // A failed read is recorded but does not stop the test; the caller then compares whatever data
    // holds.
    EXPECT_TRUE(ReadFileBytes(path, data));
    return data;
}

TEST(ArchiveFiles, WriteFileAtomicReplacesAndKeepsPermissions) {
    testing::TempFolder folder;
    const std::string path = folder / "project.orv";
    ASSERT_TRUE(WriteFileAtomic(path, Bytes{1, 2, 3}));
    // The mode is set after the first save, so the second one has to carry it over to the
    // replacement file.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    // Declared outside the assertion so that the failure message can still print its text.
    Status status;
    ASSERT_TRUE((status = WriteFileAtomic(path, Bytes{4, 5}))) << status.Text();
    EXPECT_EQ(ReadAll(path), (Bytes{4, 5}));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // The project must be the only entry: a temporary left beside it would be listed too.
    EXPECT_THAT(FolderEntries(folder.Path()), ElementsAre("project.orv"));

    // Saving no bytes is a valid save and leaves an empty file, not an error or the old content.
    ASSERT_TRUE(WriteFileAtomic(path, Bytes{}));
    EXPECT_TRUE(ReadAll(path).empty());
}

TEST(ArchiveFiles, WriteFileAtomicOntoAFolderFails) {
    testing::TempFolder folder;
    const std::string target = folder / "sub";
    std::filesystem::create_directory(target);
    Status status;
    EXPECT_FALSE((status = WriteFileAtomic(target, Bytes{1})));
    EXPECT_FALSE(status.Text().empty());
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_THAT(FolderEntries(folder.Path()), ElementsAre("sub"));

    // The parent folder does not exist; the save must fail rather than create it.
    EXPECT_FALSE((status = WriteFileAtomic(folder / "missing/file.orv", Bytes{1})));
}

// Writes a project with the given file and folder modes, then tries to
// replace it in a forked child that gives up root first (root may write
// anything); the save must fail and leave the old file alone.
void ExpectReplaceRefused(mode_t fileMode, mode_t folderMode) {
    testing::TempFolder folder;
    const std::string path = folder / "project.orv";
    ASSERT_TRUE(WriteFileAtomic(path, Bytes{1, 2, 3}));
    ASSERT_EQ(::chmod(path.c_str(), fileMode), 0);
    // The folder's mode changes only after the first save, which needs to create a file in it.
    ASSERT_EQ(::chmod(folder.Path().c_str(), folderMode), 0);

    // Exit code 1 means the save was refused, 0 that it went through and 2 that root could not be
    // given up; only 1 passes. The group is changed before the user, because after setuid the
    // process may no longer change its group. _Exit skips destructors, so the child does not run
    // the clean-up of the folder that the parent still uses.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
            std::_Exit(WriteFileAtomic(path, Bytes{9, 9}) ? 0 : 1);
        },
        ::testing::ExitedWithCode(1), "");

    // Write permission is put back so that the folder's entries can be removed again. EXPECT_EXIT
    // does not end the function on failure, so this line is reached either way.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    EXPECT_EQ(ReadAll(path), (Bytes{1, 2, 3}));
    EXPECT_THAT(FolderEntries(folder.Path()), ElementsAre("project.orv"));
}

// GoogleTest runs suites whose names end in DeathTest before the others, while fewer threads are
// likely to exist that a fork could upset.
TEST(ArchiveFilesDeathTest, WriteFileAtomicKeepsOldFileInReadOnlyFolder) {
    ExpectReplaceRefused(0644, 0555);
}

// Replacing a file needs only a writable folder; a read-only file must
// still refuse the save.
TEST(ArchiveFilesDeathTest, WriteFileAtomicRespectsAReadOnlyFile) {
    // With 0777 on the folder a rename over the file would succeed, so the refusal has to come
    // from a check of the file's own mode.
    ExpectReplaceRefused(0444, 0777);
}

TEST(ArchiveFiles, WriteFileAtomicWritesThroughASymbolicLink) {
    testing::TempFolder folder;
    const std::string real = folder / "real.orv";
    const std::string link = folder / "link.orv";
    ASSERT_TRUE(WriteFileAtomic(real, Bytes{1}));
    std::filesystem::create_symlink(real, link);

    Status status;
    ASSERT_TRUE((status = WriteFileAtomic(link, Bytes{2, 3}))) << status.Text();
    // Renaming a temporary onto the link's own path would replace the link with a regular file and
    // leave the real file with its old content.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadAll(real), (Bytes{2, 3}));
}

TEST(ArchiveFiles, ReadFileBytesRefusesWhatIsNotASmallFile) {
    testing::TempFolder folder;
    // Starts non-empty to show that a failed read clears the vector, so old bytes cannot pass for
    // the file's content.
    Bytes data{7};
    Status status;
    EXPECT_FALSE((status = ReadFileBytes(folder / "missing", data)));
    EXPECT_TRUE(data.empty());
    EXPECT_FALSE(status.Text().empty());
    EXPECT_FALSE((status = ReadFileBytes(folder.Path(), data)));
    EXPECT_FALSE(status.Text().empty());

    // A sparse file costs no disk space.
    const std::string big = folder / "big";
    {
        const int fd = ::open(big.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // One byte more than 1 GiB. Extending the file leaves a hole, so the size is reported
        // without the data being stored.
        ASSERT_EQ(::ftruncate(fd, (off_t{1} << 30) + 1), 0);
        ::close(fd);
    }
    EXPECT_FALSE((status = ReadFileBytes(big, data)));
    EXPECT_TRUE(data.empty());
    EXPECT_FALSE(status.Text().empty());
}

// A save must not put a regular file where the user keeps a FIFO or a
// device, nor report success for bytes that went nowhere.
TEST(ArchiveFiles, WriteFileAtomicRefusesFifosAndDevices) {
    testing::TempFolder folder;
    testing::TestFifo fifo(folder / "pipe.orv");
    ASSERT_TRUE(fifo.Made());
    std::filesystem::create_symlink(fifo.Path(), folder / "to-pipe.orv");
    std::filesystem::create_symlink("/dev/null", folder / "to-null.orv");

    // The FIFO and the device are each tried directly and through a symbolic link, so checking
    // only the last path component without following it would not be enough.
    for (const std::string& target : {fifo.Path(), folder / "to-pipe.orv", std::string("/dev/null"),
                                     folder / "to-null.orv"}) {
        Status status;
        EXPECT_FALSE((status = WriteFileAtomic(target, Bytes{1, 2}))) << target;
        EXPECT_NE(status.Text().find("not a regular file"), std::string::npos) << status.Text();
    }
    // A correct error text does not prove that nothing was touched, so the targets are examined
    // again: the FIFO, the device and the link must be what they were.
    struct stat info {};
    ASSERT_EQ(::stat(fifo.Path().c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "to-null.orv"));
    EXPECT_THAT(FolderEntries(folder.Path()), ElementsAre("pipe.orv", "to-null.orv", "to-pipe.orv"));
}

TEST(ArchiveFiles, InputsRefuseAFifoAtOnce) {
    testing::TempFolder folder;
    testing::TestFifo fifo(folder / "pipe");
    ASSERT_TRUE(fifo.Made());
    Status status;
    // Opening a FIFO for reading normally waits until someone opens it for writing. Each of the
    // three ways to read a file is therefore tried with no writer present and must come back with
    // a failure.
    EXPECT_TRUE(testing::ReturnsWithoutTheOtherEnd(fifo.Path(), [&] {
        Bytes data;
        EXPECT_FALSE((status = ReadFileBytes(fifo.Path(), data)));
    }));
    // The search is case-sensitive: reading reports "Not a regular file" with a capital, while
    // WriteFileAtomic has the words in lower case.
    EXPECT_NE(status.Text().find("Not a regular file"), std::string::npos) << status.Text();
    EXPECT_TRUE(testing::ReturnsWithoutTheOtherEnd(fifo.Path(), [&] {
        std::string head;
        EXPECT_FALSE(ReadFileHead(fifo.Path(), 16, head));
    }));
    EXPECT_TRUE(testing::ReturnsWithoutTheOtherEnd(fifo.Path(), [&] {
        LineReader reader;
        EXPECT_FALSE(reader.Open(fifo.Path()));
    }));
    EXPECT_TRUE(IsNeitherFileNorFolder(fifo.Path()));
    EXPECT_TRUE(IsNeitherFileNorFolder("/dev/null"));
    EXPECT_FALSE(IsNeitherFileNorFolder(folder.Path()));
    // A missing path also gives false, so false alone does not mean that there is a file to open.
    EXPECT_FALSE(IsNeitherFileNorFolder(folder / "missing"));
}

}  // namespace
}  // namespace orvia
