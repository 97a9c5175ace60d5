#pragma once
// What every fuzz target needs besides the code under test: the input as a file the real file
// layer can open, a progress display that checks what it is told, and a hard stop for a broken
// invariant that libFuzzer reports as a crash with the input that caused it.
#include "core/Progress.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tarvik::fuzz {

// Aborts with a message: libFuzzer keeps the input as a crash artifact.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

inline void Check(bool ok, const char* what) {
    if (!ok)
        Fail(what);
}

// A folder of its own for the process's files, on a memory file system when there is one,
// removed at exit.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return folder_.Path(); }
    // Replaces the file `name` in the folder with `bytes`; its full path.
    std::string Put(std::string_view name, const std::uint8_t* bytes, std::size_t size) const;

private:
    testsupport::TempFolder folder_;
};

// The whole content of a file; empty when it cannot be read.
using testsupport::ReadBytes;

// The bar must only ever hold 0..100; the status text is not looked at.
class CheckedProgress final : public ProgressDisplay {
public:
    int ProgressPosition() const override { return position_; }
    void SetProgressPosition(int position) override {
        Check(position >= 0 && position <= 100, "progress bar outside 0..100");
        position_ = position;
    }
    void SetStatusText(std::string_view) override {}

private:
    int position_ = 0;
};

} // namespace tarvik::fuzz
