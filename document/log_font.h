#pragma once
// The 60-byte font description that the main font is kept as: the layout of
// the platform font record that settings written by earlier versions hold
// (five 32-bit ints, eight bytes, a 32-byte Windows-1250 face name). The Qt
// shell turns it into a real font; the core only keeps and stores it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvia::document {

class LogFont {
public:
    static constexpr std::size_t kSize = 60;

    LogFont() { bytes_.fill(0); }
    // A font of heightPoints points with the given face, as a point font is
    // made for a 96 dpi screen: negative character height in pixels, no
    // weight given, default character set.
    static LogFont PointFont(const std::string& faceUtf8, int heightPoints);
    // Exactly kSize bytes, or false.
    bool FromBytes(const std::vector<std::uint8_t>& bytes);
    std::vector<std::uint8_t> Bytes() const { return {bytes_.begin(), bytes_.end()}; }

    std::int32_t Height() const;
    std::int32_t Weight() const;
    std::string FaceName() const;  // UTF-8

    bool operator==(const LogFont&) const = default;

private:
    std::array<std::uint8_t, kSize> bytes_;
};

}  // namespace orvia::document
