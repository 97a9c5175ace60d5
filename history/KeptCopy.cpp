#include "history/KeptCopy.h"

#include "core/File.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {
namespace {

// Far more than any folder will hold; a bound so that a failing folder ends the search.
constexpr unsigned kMaxCopies = 1000;

enum class LinkResult { Linked, NameTaken, Impossible };

LinkResult LinkIfFree(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0)
        return LinkResult::Linked;
    return errno == EEXIST ? LinkResult::NameTaken : LinkResult::Impossible;
}

bool HoldsBytes(const std::string& name, std::string_view bytes) {
    File file;
    if (!file.Open(name, File::Mode::Read) || file.Size() != bytes.size())
        return false;
    std::string held(bytes.size(), '\0');
    return file.Read(held.data(), held.size()) == held.size() && held == bytes;
}

// Gives `from` the first free kept-copy name of `path`, unless an earlier copy already holds
// the same (`alreadyKept`): a file that stays unreadable is kept once, not at every reading.
// Linking never replaces an existing name; where the file system has no links, a temporary of
// our own may be moved instead.
std::string PlaceUnderFreeName(const std::string& from, const std::string& path, bool mayMove,
                               const std::function<bool(const std::string&)>& alreadyKept) {
    for (unsigned n = 0; n < kMaxCopies; ++n) {
        const std::string name = KeptCopyName(path, n);
        if (alreadyKept(name))
            return name;
        switch (LinkIfFree(from, name)) {
        case LinkResult::Linked:
            return name;
        case LinkResult::NameTaken:
            continue;
        case LinkResult::Impossible:
            if (!mayMove)
                return {};
            if (PathExists(name))
                continue;
            return ::rename(from.c_str(), name.c_str()) == 0 ? name : std::string();
        }
    }
    return {};
}

} // namespace

std::string KeptCopyName(const std::string& path, unsigned n) {
    std::string name = path + ".unreadable";
    if (n > 0) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "-" + to_string.
        name += '-';
        name += std::to_string(n);
    }
    return name;
}

std::string KeepCopyOfBytes(const std::string& path, std::string_view bytes) {
    const std::string temp = WriteTemporary(path, bytes, -1, ".unreadable.");
    if (temp.empty())
        return {};
    std::string kept = PlaceUnderFreeName(
        temp, path, true, [&](const std::string& name) { return HoldsBytes(name, bytes); });
    ::unlink(temp.c_str()); // after a link the copy lives on under its kept name
    return kept;
}

std::string KeepByLink(const std::string& path) {
    return PlaceUnderFreeName(path, path, false,
                              [&](const std::string& name) { return SameFile(name, path); });
}

} // namespace tarvik
