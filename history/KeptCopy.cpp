#include "history/KeptCopy.h"

#include "core/File.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

// Gives `from` the first free kept-copy name of `path`. Linking never replaces an existing
// name; where the file system has no links, a temporary of our own may be moved instead.
std::string PlaceUnderFreeName(const std::string& from, const std::string& path, bool mayMove) {
    for (unsigned n = 0; n < kMaxCopies; ++n) {
        const std::string name = KeptCopyName(path, n);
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

// A new temporary file beside `path` holding `bytes`, flushed; "" on failure.
std::string WriteTemporary(const std::string& path, std::string_view bytes) {
    std::string name = path + ".unreadable.XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return {};
    ::close(fd);
    File temp;
    bool ok = temp.Open(name, File::Mode::WriteTruncate) && temp.Write(bytes) && temp.Sync();
    ok = temp.Close() && ok;
    if (!ok) {
        ::unlink(name.c_str());
        return {};
    }
    return name;
}

} // namespace

std::string KeptCopyName(const std::string& path, unsigned n) {
    std::string name = path + ".unreadable";
    if (n > 0)
        name += "-" + std::to_string(n);
    return name;
}

std::string KeepCopyOfBytes(const std::string& path, std::string_view bytes) {
    const std::string temp = WriteTemporary(path, bytes);
    if (temp.empty())
        return {};
    std::string kept = PlaceUnderFreeName(temp, path, true);
    ::unlink(temp.c_str()); // after a link the copy lives on under its kept name
    return kept;
}

std::string KeepByLink(const std::string& path) {
    return PlaceUnderFreeName(path, path, false);
}

} // namespace tarvik
