#pragma once
// What the history tests share: a temporary folder per test, whole-file reads and writes, UTC
// as the local time zone, and running a piece of code in a child process whose rights or
// file size limit are cut, since the tests run as root in CI.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tarvik::testing {

std::string Bytes(std::initializer_list<int> values);
std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::string& bytes);
// The names in a folder, sorted.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

// Sets the local time zone for the rest of the test program.
void UseTimeZone(const char* tz);

// Runs `body` in a forked child and returns its result (false when the child died). With
// `asNobody` the child first drops to uid/gid 65534 when running as root, so that file
// permissions apply to it. With a `fileSizeLimit` the child may write no file beyond that
// many bytes (SIGXFSZ ignored, so the write fails instead).
struct ChildLimits {
    bool asNobody = false;
    std::int64_t fileSizeLimit = -1;
};
bool RunInChild(const ChildLimits& limits, const std::function<bool()>& body);

class HistoryFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // Lets uid 65534 enter and write the folder (the child of RunInChild with asNobody).
    void OpenFolderToEveryone() const;

    std::filesystem::path dir_;
};

} // namespace tarvik::testing
