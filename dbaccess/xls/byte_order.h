/*
 * Composes integers from single bytes by shifting, so the result depends neither on the host's
 * byte order nor on pointer alignment. The wider helpers build on the narrower ones, low half
 * first; the Put functions append to a vector, while the Set functions overwrite bytes already in
 * it.
 */
#pragma once
// Little-endian reads and writes of the fixed-size fields of the file formats.
// Callers check the bounds before reading.
#include <cstdint>
#include <cstring>
#include <vector>

namespace korvel::xls {

inline std::uint16_t Get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// Each byte is widened to unsigned before its shift: p[3] << 24 in plain int would overflow for
// bytes from 0x80 up.
inline std::uint32_t Get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint64_t Get64(const std::uint8_t* p) {
    return static_cast<std::uint64_t>(Get32(p)) | (static_cast<std::uint64_t>(Get32(p + 4)) << 32);
}
inline double GetDouble(const std::uint8_t* p) {
    // Copying the bits avoids an aliasing violation and any rounding; 1.0 is 0x3FF0000000000000.
    const std::uint64_t bits = Get64(p);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

inline void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}
inline void Put64(std::vector<std::uint8_t>& out, std::uint64_t v) {
    Put32(out, static_cast<std::uint32_t>(v));
    Put32(out, static_cast<std::uint32_t>(v >> 32));
}
inline void PutDouble(std::vector<std::uint8_t>& out, double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    Put64(out, bits);
}
// at + 1 must already lie inside out, since nothing here grows the vector.
inline void Set16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Set32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    Set16(out, at, static_cast<std::uint16_t>(v));
    Set16(out, at + 2, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace korvel::xls
