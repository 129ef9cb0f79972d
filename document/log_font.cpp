/*
 * Handles a font description as one raw byte record: Height, Weight and FaceName decode their
 * field from a fixed offset when asked, and nothing is cached. PointFont fills in a zeroed record,
 * while FromBytes takes over a stored one whole, so fields without a name here survive loading and
 * storing unchanged. Integers are little-endian whatever the machine, and face names are converted
 * between UTF-8 and Windows-1250 on the way in and out.
 */
#include "document/log_font.h"

#include <algorithm>
#include <cmath>

#include "platform/cp1250.h"

namespace orvia::document {
namespace {

constexpr std::size_t kHeightAt = 0;
constexpr std::size_t kWeightAt = 16;
constexpr std::size_t kCharSetAt = 23;
constexpr std::size_t kFaceAt = 28;
constexpr std::size_t kFaceSize = 32;
constexpr std::uint8_t kDefaultCharSet = 1;
constexpr int kScreenDpi = 96;

std::int32_t ReadInt32(const std::array<std::uint8_t, LogFont::kSize>& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(v);
}

void WriteInt32(std::array<std::uint8_t, LogFont::kSize>& b, std::size_t at, std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

LogFont LogFont::PointFont(const std::string& faceUtf8, int heightPoints) {
    LogFont font;
    // Ten points give 10 * 10 * 96 / 720 = 13.33, rounded to 13 and stored as -13.
    const double pixels = heightPoints * 10.0 * kScreenDpi / 720.0;
    WriteInt32(font.bytes_, kHeightAt, -static_cast<std::int32_t>(std::lround(pixels)));
    font.bytes_[kCharSetAt] = kDefaultCharSet;
    // The face always keeps its terminating zero.
    const std::string face = Utf8ToCp1250(faceUtf8);
    const std::size_t n = std::min(face.size(), kFaceSize - 1);
    std::copy_n(face.begin(), n, font.bytes_.begin() + kFaceAt);
    return font;
}

bool LogFont::FromBytes(const std::vector<std::uint8_t>& bytes) {
    // A wrong size leaves the present font untouched.
    if (bytes.size() != kSize) return false;
    std::copy(bytes.begin(), bytes.end(), bytes_.begin());
    return true;
}

std::int32_t LogFont::Height() const { return ReadInt32(bytes_, kHeightAt); }
std::int32_t LogFont::Weight() const { return ReadInt32(bytes_, kWeightAt); }

std::string LogFont::FaceName() const {
    const auto* begin = reinterpret_cast<const char*>(bytes_.data() + kFaceAt);
    // A stored face may fill its 32 bytes without a zero; the search then stops at the end of the
    // record.
    const auto* end = std::find(begin, begin + kFaceSize, '\0');
    return Cp1250ToUtf8(std::string_view(begin, static_cast<std::size_t>(end - begin)));
}

}  // namespace orvia::document
