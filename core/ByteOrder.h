/*
 * Builds and splits integers by shifting single bytes, so neither the host's byte order nor the
 * pointer's alignment matters. Signed and float forms reinterpret the bits of the unsigned ones.
 * The 16-bit and 32-bit Append forms encode through the Write forms into a local buffer. Pointers
 * carry no length, so the caller must provide the 2 or 4 bytes.
 */
#pragma once
// Little-endian field access for the records the program reads and writes byte for byte.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace tarvik {

inline std::uint16_t ReadU16LE(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t ReadU32LE(const std::uint8_t* p) {
    // Widened before shifting, because a byte of 0x80 or more moved up by 24 would not fit a
    // signed int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::int16_t ReadS16LE(const std::uint8_t* p) {
    // Bytes FE FF give 0xFFFE, which becomes -2.
    return static_cast<std::int16_t>(ReadU16LE(p));
}
inline std::int32_t ReadS32LE(const std::uint8_t* p) {
    return static_cast<std::int32_t>(ReadU32LE(p));
}
inline float ReadF32LE(const std::uint8_t* p) {
    return std::bit_cast<float>(ReadU32LE(p));
}

inline void WriteU16LE(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void WriteU32LE(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}
inline void WriteF32LE(std::uint8_t* p, float v) {
    WriteU32LE(p, std::bit_cast<std::uint32_t>(v));
}

// Appending forms for building a byte string record by record.
inline void AppendU8(std::string& out, std::uint8_t v) {
    out.push_back(static_cast<char>(v));
}
inline void AppendU16LE(std::string& out, std::uint16_t v) {
    std::uint8_t b[2];
    WriteU16LE(b, v);
    out.append(reinterpret_cast<const char*>(b), 2);
}
inline void AppendU32LE(std::string& out, std::uint32_t v) {
    std::uint8_t b[4];
    WriteU32LE(b, v);
    out.append(reinterpret_cast<const char*>(b), 4);
}
// Takes an array of five chars, so a literal must have four characters; its terminating zero is
// not written.
inline void AppendTag(std::string& out, const char (&tag)[5]) {
    out.append(tag, 4);
}

} // namespace tarvik
