// What tarvik-cli loads: the commands that read files and the history start without Qt; those
// that record, listen or draw are handed to tarvik-cli-media with the same arguments.
#include "tests/cli/CliFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace tarvik::cli::test {
namespace {

// The libraries the dynamic loader opened for the run, from its own trace on stderr.
std::string LoadedLibraries(const std::vector<std::string>& args, const std::string& cwd) {
    setenv("LD_DEBUG", "files", 1);
    const ToolRun run = RunTool(args, cwd);
    unsetenv("LD_DEBUG");
    std::string names;
    std::size_t at = 0;
    while ((at = run.err.find("file=", at)) != std::string::npos) {
        const std::size_t end = run.err.find_first_of(" \t\n[", at);
        names += run.err.substr(at + 5, end - at - 5) + '\n';
        at = end;
    }
    return names;
}

TEST(ToolStart, TheFileAndHistoryCommandsLoadNoQt) {
    TempFolder folder;
    WriteBytes(folder / "shot.wav", ShotWave());
    const std::vector<std::vector<std::string>> commands = {
        {"info", "shot.wav"}, {"analyze", "shot.wav"}, {"stats"}, {"history"}, {"--help"}};
    for (const auto& args : commands) {
        SCOPED_TRACE(args.front());
        const std::string loaded = LoadedLibraries(args, folder.Path());
        EXPECT_NE(loaded.find("libstdc++"), std::string::npos) << "the loader's trace is read";
        EXPECT_EQ(loaded.find("libQt6"), std::string::npos) << loaded;
        EXPECT_EQ(loaded.find("libpulse"), std::string::npos) << loaded;
    }
}

TEST(ToolStart, APictureIsDrawnByTheMediaProgramWithTheSameArguments) {
    TempFolder folder;
    WriteBytes(folder / "shot.wav", ShotWave());
    const ToolRun run = RunTool({"plot", "--whole", "shot.wav", "shot.png"}, folder.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(folder / "shot.png"));
}

TEST(ToolStart, AMissingMediaProgramIsNamedWithTheReason) {
    TempFolder folder;
    const std::string copy = folder / "tarvik-cli";
    std::filesystem::copy_file(ToolPath(), copy);
    const std::string command =
        "cd '" + folder.Path() + "' && ./tarvik-cli plot a.wav b.png " + ">out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = ReadBytes(folder / "err.txt");
    EXPECT_NE(err.find("tarvik-cli: cannot run "), std::string::npos) << err;
    EXPECT_NE(err.find("tarvik-cli-media: No such file or directory\n"), std::string::npos) << err;
    EXPECT_EQ(ReadBytes(folder / "out.txt"), "");
}

// --lang (and the locale) reach the tool as the window: a language other than English runs the
// command in tarvik-cli-media, where Qt's translator is; English stays in tarvik-cli.
TEST(ToolStart, TheLanguageChosenIsTheLanguageOfTheMessages) {
    TempFolder folder;
    const ToolRun english = RunTool({"--lang", "en", "info", "missing.wav"}, folder.Path());
    EXPECT_EQ(english.status, 1);
    EXPECT_NE(english.err.find("error: Can't open wave file\n"), std::string::npos) << english.err;

    const ToolRun russian = RunTool({"--lang", "ru", "info", "missing.wav"}, folder.Path());
    EXPECT_EQ(russian.status, 1);
    EXPECT_EQ(russian.err.find("Can't open wave file"), std::string::npos) << russian.err;
    EXPECT_NE(russian.err.find("\xd0"), std::string::npos) << "Cyrillic: " << russian.err;
    EXPECT_NE(russian.err.find("missing.wav: No such file or directory"), std::string::npos);

    const ToolRun unknown = RunTool({"--lang", "xx", "info", "missing.wav"}, folder.Path());
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("--lang: xx is not one of en, ru"), std::string::npos)
        << unknown.err;
}

} // namespace
} // namespace tarvik::cli::test
