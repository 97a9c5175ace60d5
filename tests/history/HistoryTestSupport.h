#pragma once
// What the history tests share besides the common test support: byte strings written out,
// the names in a folder, UTC as the local time zone, and a temporary folder per test.
#include "tests/support/ChildProcess.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace tarvik::testing {

using testsupport::ChildLimits;
using testsupport::ReadBytes;
using testsupport::RunInChild;
using testsupport::WriteBytes;

std::string Bytes(std::initializer_list<int> values);
// The names in a folder, sorted.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

// Sets the local time zone for the rest of the test program.
void UseTimeZone(const char* tz);

class HistoryFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // Lets uid 65534 enter and write the folder (the child of RunInChild with asNobody).
    void OpenFolderToEveryone() const;

    testsupport::TempFolder folder_{"tarvik-history"};
    std::filesystem::path dir_{folder_.Path()};
};

} // namespace tarvik::testing
