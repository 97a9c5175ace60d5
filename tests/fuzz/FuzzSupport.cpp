/*
 * Gives the fuzz targets a scratch folder and writes inputs into it as files, aborting when either
 * fails.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <exception>
#include <filesystem>
#include <fstream>

namespace tarvik::fuzz {

namespace {

std::string MemoryFolderOrTmp() {
    return std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
}

} // namespace

// The function try block also catches what the member's constructor throws; Fail aborts, so
// nothing is rethrown.
ScratchFolder::ScratchFolder() try
    : folder_("tarvik-fuzz", testsupport::TempFolder::Access::OwnerOnly, MemoryFolderOrTmp()) {
} catch (const std::exception&) {
    Fail("cannot create a scratch folder");
}

std::string ScratchFolder::Put(std::string_view name, const std::uint8_t* bytes,
                               std::size_t size) const {
    const std::string path = folder_ / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so a late write failure still shows in good().
    out.close();
    Check(out.good(), "cannot write the input file");
    return path;
}

} // namespace tarvik::fuzz
