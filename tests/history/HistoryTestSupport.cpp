/*
 * Builds byte strings, lists folders sorted by name, and pins the process-wide time zone to UTC
 * before each fixture test, so expected local times don't depend on the machine.
 */
#include "tests/history/HistoryTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>

namespace tarvik::testing {

namespace fs = std::filesystem;

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void UseTimeZone(const char* tz) {
    setenv("TZ", tz, 1);
    // Setting TZ alone may go unnoticed: localtime_r need not reread it.
    tzset();
}

void HistoryFolderTest::SetUp() {
    UseTimeZone("UTC");
}

void HistoryFolderTest::OpenFolderToEveryone() const {
    ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
}

} // namespace tarvik::testing
