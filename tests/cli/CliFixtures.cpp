/*
 * Runs the built tool in a forked child whose working folder, time zone and output files are set
 * before execv, then hands the test its exit status and both streams; the sample wave is built
 * here too.
 */
#include "tests/cli/CliFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik::cli::test {

void WriteBytes(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(testsupport::WriteBytes(path, bytes)) << path;
}

std::string ShotWave() {
    // The impulses lie 132 frames apart: 44100 / 132 gives the 334.09 m/s that tests expect over a
    // distance of 1000.
    return MakeWave(44100, 16, 10000, {{4410, 0, 20000}, {4542, 1, -20000}});
}

const char* ToolPath() {
    return TARVIK_CLI_BINARY;
}

ToolRun RunTool(const std::vector<std::string>& args, const std::string& cwd,
                const std::string& tz) {
    TempFolder outputs;
    const std::string outPath = outputs / "out";
    const std::string errPath = outputs / "err";
    const pid_t child = ::fork();
    if (child == 0) {
        // Failures leave through _exit, so the child neither runs the test program's exit handlers
        // nor flushes its copied buffers.
        if (::chdir(cwd.c_str()) != 0)
            ::_exit(126);
        if (!tz.empty())
            ::setenv("TZ", tz.c_str(), 1);
        if (!std::freopen(outPath.c_str(), "w", stdout) ||
            !std::freopen(errPath.c_str(), "w", stderr))
            ::_exit(126);
        // execv runs after chdir, so a relative tool path would be looked up in cwd.
        std::vector<char*> argv{const_cast<char*>(ToolPath())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(ToolPath(), argv.data());
        ::_exit(127);
    }
    ToolRun run;
    int wstatus = 0;
    // A failed fork or a child killed by a signal leaves the status at -1.
    if (child > 0 && ::waitpid(child, &wstatus, 0) == child && WIFEXITED(wstatus))
        run.status = WEXITSTATUS(wstatus);
    run.out = ReadBytes(outPath);
    run.err = ReadBytes(errPath);
    return run;
}

} // namespace tarvik::cli::test
