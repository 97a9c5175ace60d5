/*
 * Reads, replaces and measures whole files, with a failed open, write or stat showing in the
 * returned value.
 */
#include "tests/support/FileBytes.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace tarvik::testsupport {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a write that fails only now also shows in good().
    out.close();
    return out.good();
}

std::uint64_t FileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

} // namespace tarvik::testsupport
