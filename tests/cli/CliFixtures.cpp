#include "tests/cli/CliFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik::cli::test {
namespace {

void PutLe(std::string& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

TempFolder::TempFolder() {
    std::string pattern = "/tmp/tarvik-cli-test.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

std::string MakeWave(std::uint32_t rate, int bits, std::uint32_t frames,
                     const std::vector<Impulse>& impulses) {
    const std::uint32_t frameSize = bits == 8 ? 2 : 4;
    const std::uint32_t dataSize = frames * frameSize;
    std::string wave(44 + dataSize, bits == 8 ? '\x7F' : '\0');
    wave.replace(0, 4, "RIFF");
    PutLe(wave, 4, 36 + dataSize, 4);
    wave.replace(8, 8, "WAVEfmt ");
    PutLe(wave, 16, 16, 4);
    PutLe(wave, 20, 1, 2);
    PutLe(wave, 22, 2, 2);
    PutLe(wave, 24, rate, 4);
    PutLe(wave, 28, rate * frameSize, 4);
    PutLe(wave, 32, frameSize, 2);
    PutLe(wave, 34, static_cast<std::uint32_t>(bits), 2);
    wave.replace(36, 4, "data");
    PutLe(wave, 40, dataSize, 4);
    for (const Impulse& impulse : impulses) {
        const std::size_t at = 44 + std::size_t{impulse.frame} * frameSize +
                               static_cast<std::size_t>(impulse.channel) * (frameSize / 2);
        PutLe(wave, at, static_cast<std::uint32_t>(impulse.value), bits == 8 ? 1 : 2);
    }
    return wave;
}

std::string ShotWave() {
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
        if (::chdir(cwd.c_str()) != 0)
            ::_exit(126);
        if (!tz.empty())
            ::setenv("TZ", tz.c_str(), 1);
        if (!std::freopen(outPath.c_str(), "w", stdout) ||
            !std::freopen(errPath.c_str(), "w", stderr))
            ::_exit(126);
        std::vector<char*> argv{const_cast<char*>(ToolPath())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(ToolPath(), argv.data());
        ::_exit(127);
    }
    ToolRun run;
    int wstatus = 0;
    if (child > 0 && ::waitpid(child, &wstatus, 0) == child && WIFEXITED(wstatus))
        run.status = WEXITSTATUS(wstatus);
    run.out = ReadBytes(outPath);
    run.err = ReadBytes(errPath);
    return run;
}

} // namespace tarvik::cli::test
