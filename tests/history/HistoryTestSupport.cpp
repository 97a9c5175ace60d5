#include "tests/history/HistoryTestSupport.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <grp.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik::testing {

namespace fs = std::filesystem;

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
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
    tzset();
}

namespace {

bool DropToNobody() {
    if (geteuid() != 0)
        return true; // permissions already apply
    return setgroups(0, nullptr) == 0 && setresgid(65534, 65534, 65534) == 0 &&
           setresuid(65534, 65534, 65534) == 0;
}

bool LimitFileSize(std::int64_t limit) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit rl{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
    return setrlimit(RLIMIT_FSIZE, &rl) == 0;
}

} // namespace

bool RunInChild(const ChildLimits& limits, const std::function<bool()>& body) {
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        bool ok = (!limits.asNobody || DropToNobody()) &&
                  (limits.fileSizeLimit < 0 || LimitFileSize(limits.fileSizeLimit)) && body();
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void HistoryFolderTest::SetUp() {
    UseTimeZone("UTC");
    std::string tmpl = (fs::temp_directory_path() / "tarvik-history-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
}

void HistoryFolderTest::TearDown() {
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
}

void HistoryFolderTest::OpenFolderToEveryone() const {
    ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
}

} // namespace tarvik::testing
