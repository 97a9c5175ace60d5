/*
 * The constructor creates the folder on disk and keeps its final name in path_, which operator/
 * and the destructor work from.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

namespace tarvik::testsupport {

namespace fs = std::filesystem;

TempFolder::TempFolder(std::string_view prefix, Access access, std::string_view base) {
    std::string pattern = std::string(base) + "/" + std::string(prefix) + "-XXXXXX";
    // mkdtemp writes the final name over the six X's in place, so pattern holds the real path
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
    if (access == Access::ReadableByAll && ::chmod(path_.c_str(), 0755) != 0)
        throw std::runtime_error("chmod failed for " + path_);
}

TempFolder::~TempFolder() {
    // A test may have taken its own rights away to provoke a failure.
    std::error_code ignored;
    // Has to come before remove_all, which must list and change the folder; errors go to ignored
    // rather than out of the destructor.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

std::string TempFolder::operator/(std::string_view name) const {
    return path_ + "/" + std::string(name);
}

} // namespace tarvik::testsupport
