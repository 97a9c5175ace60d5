#pragma once
// Whole files as byte strings.
#include <cstdint>
#include <string>

namespace tarvik::testsupport {

// Empty when the file cannot be read.
std::string ReadBytes(const std::string& path);
// Replaces the file; false when it could not be written whole.
bool WriteBytes(const std::string& path, const std::string& bytes);
// 0 for a missing file.
std::uint64_t FileSize(const std::string& path);

} // namespace tarvik::testsupport
