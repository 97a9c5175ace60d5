// The wave subcommands end to end: the built tool on WAV files written into a temporary folder.
#include "tests/cli/CliFixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <regex>

namespace tarvik::cli::test {
namespace {

// GoogleTest builds a new fixture object for each test, so each test has its own TempFolder. Put
// writes into that folder and Run hands the same folder to the tool, which is why the tests can
// pass bare file names as arguments and look for outputs under folder / name.
class WaveCommands : public testing::Test {
protected:
    TempFolder folder;

    // Gives back the bare name rather than the path, so that the result can stand directly in an
    // argument list for Run.
    std::string Put(const std::string& name, const std::string& bytes) {
        WriteBytes(folder / name, bytes);
        return name;
    }
    ToolRun Run(const std::vector<std::string>& args) { return RunTool(args, folder.Path()); }
};

const char kShotLines[] = "1st channel: 0.10000\n"
                          "2nd channel: 0.10299\n"
                          "Speed: 334.09 m/s\n"
                          "Speed tip: 334.09 \u00b1 5.06 m/s\n"
                          "Time error: 0.000023\n"
                          "Time error tip: 0.76 %\n"
                          "Speed error: 5.06\n"
                          "Speed error tip: 1.52 %\n"
                          "Speed meter: 278% -  334 m/s\n"
                          "Base model: Izh-60 ~ 120 m/s\n"
                          // The worked example's impulses have opposite signs, as if one sensor
                          // were wired the other way round; the precise figure times the
                          // trough and says so. No skew is given: its error takes in up to a
                          // sample and a quarter of it.
                          "Precise speed: 334.09 \u00b1 3.17 m/s, in doubt: a sensor wired the "
                          "other way round\n";

// 441000 frames at 44100 Hz last 10 s, hence the 10000 ms.
TEST_F(WaveCommands, InfoShowsTheWindowsFormatLine) {
    Put("ten.wav", MakeWave(44100, 16, 441000));
    const ToolRun run = Run({"info", "ten.wav"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "PCM 44100 Hz 16 bit 2 channels (10000 ms)\n");
    EXPECT_EQ(run.err, "");
}

// A short read is a warning on stderr and not a failure: the exit status stays 0 and the format
// line is still printed. The 100 bytes cut off are 50 frames or 6.25 ms, so a duration taken from
// the bytes really present would come out below the expected 1000 ms.
TEST_F(WaveCommands, InfoOfAShortFileWarnsAndShowsTheDeclaredDuration) {
    std::string wave = MakeWave(8000, 8, 8000);
    wave.resize(wave.size() - 100);
    Put("cut.wav", wave);
    const ToolRun run = Run({"info", "cut.wav"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "PCM 8000 Hz 8 bit 2 channels (1000 ms)\n");
    EXPECT_EQ(run.err, "warning: Can't load wave file\n");
}

// One row of the refusal table: the file to make, and the message expected after "error: ".
struct RefusedFile {
    std::string name;
    std::string bytes; // not written when empty
    std::string message;
};

// Joins the folder and tool helpers of WaveCommands with a RefusedFile parameter, so that each row
// of the table runs as a test of its own in a new folder.
class InfoRefuses : public WaveCommands, public testing::WithParamInterface<RefusedFile> {};

TEST_P(InfoRefuses, WithTheLoadersMessage) {
    // Empty bytes stand for a file that does not exist, so nothing is written and the tool meets a
    // missing name. An existing file of zero length can't be expressed as a row here.
    if (!GetParam().bytes.empty())
        Put(GetParam().name, GetParam().bytes);
    const ToolRun run = Run({"info", GetParam().name});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // A file that is not there is named with the system's reason after the message.
    const std::string reason =
        GetParam().bytes.empty() ? GetParam().name + ": No such file or directory\n" : "";
    EXPECT_EQ(run.err, "error: " + GetParam().message + "\n" + reason);
}

// A WAV header keeps the channel count as a little-endian 16-bit number at byte 22. Writing 1 over
// the low byte turns the stereo header into a mono one and leaves the rest as MakeWave made it.
std::string Mono() {
    std::string wave = MakeWave(8000, 8, 10);
    wave[22] = 1;
    return wave;
}

// The cut lengths are chosen against the usual 44-byte header. 35 bytes end one short of the 36
// that the RIFF header and the format chunk take, so the head can't be read. 40 bytes hold the
// name of the data chunk but not its size, which is refused as a file type instead. The 64 letters
// are long enough for a head but carry no RIFF mark.
INSTANTIATE_TEST_SUITE_P(
    Table, InfoRefuses,
    testing::Values(RefusedFile{"missing.wav", "", "Can't open wave file"},
                    RefusedFile{"head.wav", MakeWave(8000, 8, 10).substr(0, 35),
                                "Can't read head of wave file"},
                    RefusedFile{"text.wav", std::string(64, 'x'),
                                "Invalid file type. Supported only WAV PCM format."},
                    RefusedFile{"nodata.wav", MakeWave(8000, 8, 0).substr(0, 40),
                                "Invalid file type. Supported only WAV PCM format."},
                    RefusedFile{"mono.wav", Mono(), "Need stereo sound"}));

// With more than one file each line starts with the file's name, on stdout as on stderr. The
// missing file stands in the middle to show that it does not stop the run: b.wav is still
// described, and the failure shows in the exit status of 1.
TEST_F(WaveCommands, InfoOfSeveralFilesNamesEachAndFailsWhenOneIsRefused) {
    Put("a.wav", MakeWave(8000, 8, 8000));
    Put("b.wav", MakeWave(48000, 16, 4800));
    const ToolRun run = Run({"info", "a.wav", "gone.wav", "b.wav"});
    EXPECT_EQ(run.status, 1);
    // 4800 frames at 48000 Hz are a tenth of a second, hence 100 ms.
    EXPECT_EQ(run.out, "a.wav: PCM 8000 Hz 8 bit 2 channels (1000 ms)\n"
                       "b.wav: PCM 48000 Hz 16 bit 2 channels (100 ms)\n");
    EXPECT_EQ(run.err,
              "gone.wav: error: Can't open wave file\ngone.wav: No such file or directory\n");
}

TEST_F(WaveCommands, AnalyzeShowsEveryResultTextOfTheWorkedExample) {
    Put("shot.wav", ShotWave());
    const ToolRun run = Run({"analyze", "shot.wav"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, kShotLines);
    EXPECT_EQ(run.err, "");
    // A stream that could not open its file converts to false, so this checks that the history
    // file does not exist.
    EXPECT_FALSE(std::ifstream(folder / "tarvik.dat")) << "no history without --record";
}

// The output is checked in two parts. The texts and bar widths are compared character by character
// as a prefix, while the precise numbers after them go through a pattern that fixes the leading
// digits and leaves the rest open.
TEST_F(WaveCommands, AnalyzeJsonHoldsTheSameTextsAndTheBarWidths) {
    Put("shot.wav", ShotWave());
    const ToolRun run = Run({"analyze", "--json", "shot.wav"});
    EXPECT_EQ(run.status, 0);
    // The reference bar is the model's share of the full 150: 150 * 120 / 334.09 = 53.9, cut to
    // 53.
    const std::string texts =
        "{\"file\":\"shot.wav\",\"t1\":\"0.10000\",\"t2\":\"0.10299\",\"speed\":\"334.09 "
        "m/s\",\"speedTip\":\"334.09 \u00b1 5.06 m/s\",\"terr\":\"0.000023\",\"terrTip\":"
        "\"0.76 %\",\"serr\":\"5.06\",\"serrTip\":\"1.52 %\",\"meter\":\"278% -  334 "
        "m/s\",\"model\":\"Izh-60 ~ 120 m/s\",\"barTip\":\"278%\",\"measuredBar\":150,"
        "\"referenceBar\":53,";
    // If the output is shorter than the expected prefix, this comparison fails without throwing.
    // The std::min below does the same for the remainder, since substr throws when its start lies
    // past the end of the string.
    EXPECT_EQ(run.out.substr(0, texts.size()), texts);
    // The precise figure as numbers in their shortest exact text; of the worked example (its
    // impulses of opposite sign) it times the trough and says why it is in doubt, as the text
    // line does.
    EXPECT_TRUE(std::regex_match(run.out.substr(std::min(texts.size(), run.out.size())),
                                 std::regex("\"speedPrecise\":334\\.09\\d*,\"speedPreciseErr\":"
                                            "3\\.16\\d*,\"dtPrecise\":0\\.002993\\d*,"
                                            "\"agrees\":true,\"warning\":\"a sensor wired the "
                                            "other way round\",\"reversed\":false\\}\n")))
        << run.out;
}

// An impulse is given as frame, channel and sample value. In 8 bits silence is 127, so 127 + 12
// stands for a deflection of 12. Ten percent of 127 is 12.7, cut to 12: the sample at frame 50
// only reaches the threshold and must not count, while 13 at frame 100 exceeds it.
TEST_F(WaveCommands, AnalyzeUsesTheGivenSettingsAndModel) {
    // 8 bits at 8000 Hz, impulses at frames 100 and 110, nothing skipped; a weak sample at
    // frame 50 lies under the threshold of 10 % (12) and one of 13 passes it.
    Put("eight.wav", MakeWave(8000, 8, 400, {{50, 0, 127 + 12}, {100, 0, 127 + 13}, {110, 1, 0}}));
    const ToolRun run =
        Run({"analyze", "--json", "--skip", "0", "--noise", "10", "--model", "4", "eight.wav"});
    EXPECT_EQ(run.status, 0) << run.err;
    // 100 / 8000 = 0.01250 s and 110 / 8000 = 0.01375 s. If the weak sample at frame 50 were taken
    // for the impulse, t1 would read 0.00625.
    EXPECT_NE(run.out.find("\"t1\":\"0.01250\",\"t2\":\"0.01375\",\"speed\":\"800.00 m/s\""),
              std::string::npos)
        << run.out;
    // 800 / 220 = 3.636, shown as 363% because the fraction is cut and not rounded.
    EXPECT_NE(run.out.find("\"meter\":\"363% -  800 m/s\",\"model\":\"Izh-62-1 - 220 m/s\""),
              std::string::npos)
        << run.out;
    // 150 * 220 / 800 = 41.25, cut to 41.
    EXPECT_NE(run.out.find("\"measuredBar\":150,\"referenceBar\":41,"), std::string::npos);

    // The second run uses the --name=value spelling beside the spaced one. Twice the distance over
    // the same 10 samples doubles the speed to 1600 m/s. Model -1 selects no base model, which
    // gives 0% and an empty name.
    const ToolRun far =
        Run({"analyze", "--distance", "2000", "--skip=0", "--noise=10", "--model=-1", "eight.wav"});
    EXPECT_NE(far.out.find("Speed: 1600.00 m/s\n"), std::string::npos) << far.out;
    EXPECT_NE(far.out.find("Speed meter: 0% - 1600 m/s\nBase model: \n"), std::string::npos)
        << far.out;
}

TEST_F(WaveCommands, AnalyzeFailuresGiveTheWindowsMessagesAndExitOne) {
    Put("silent.wav", MakeWave(44100, 16, 10000));
    // Both channels peak at frame 5000, so the time between them is zero and no speed can be
    // formed.
    Put("equal.wav", MakeWave(44100, 16, 10000, {{5000, 0, 9000}, {5000, 1, 9000}}));
    Put("shot.wav", ShotWave());
    // The good file comes last, so its result also shows that the two failures before it did not
    // end the run.
    const ToolRun text = Run({"analyze", "silent.wav", "equal.wav", "shot.wav"});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.err, "silent.wav: warning: Can't found peak in wave channel\n"
                        "equal.wav: error: Both peaks are equal\n");
    EXPECT_NE(text.out.find("shot.wav: Speed: 334.09 m/s\n"), std::string::npos) << text.out;

    // With --json a failure becomes an object on stdout, one line for each file in argument order,
    // and stderr stays empty. A caller can thus match lines to files without reading a second
    // stream; "kind" keeps the difference between warning and error.
    const ToolRun json = Run({"analyze", "--json", "silent.wav", "equal.wav", "nofile.wav"});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.out, "{\"file\":\"silent.wav\",\"error\":\"Can't found peak in wave "
                        "channel\",\"kind\":\"warning\"}\n"
                        "{\"file\":\"equal.wav\",\"error\":\"Both peaks are equal\",\"kind\":"
                        "\"error\"}\n"
                        "{\"file\":\"nofile.wav\",\"error\":\"Can't open wave file\",\"kind\":"
                        "\"error\"}\n");
    EXPECT_EQ(json.err, "");
}

TEST_F(WaveCommands, AnalyzeGoesOnAfterAShortReadAsTheWindowDoes) {
    std::string wave = ShotWave();
    // The 400 bytes come off the end of the file, after both impulses, so the result must equal
    // that of the whole recording. The warning alone does not change the exit status.
    wave.resize(wave.size() - 400);
    Put("cut.wav", wave);
    const ToolRun run = Run({"analyze", "cut.wav"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "warning: Can't load wave file\n");
    EXPECT_EQ(run.out, kShotLines);
}

TEST_F(WaveCommands, AnalyzeJsonReplacesFileNameBytesThatAreNotUtf8) {
    Put("\xcc\xee.wav", ShotWave());
    const ToolRun run = Run({"analyze", "--json", "\xcc\xee.wav"});
    EXPECT_EQ(run.status, 0);
    // Searching backwards from position 0 can only match at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(run.out.rfind("{\"file\":\"\\ufffd\\ufffd.wav\",\"t1\"", 0), 0u) << run.out;
}

TEST_F(WaveCommands, CalibrateFindsNoiseAndSkip) {
    // Tail maximum 1638 gives Noise 5; the loud lead-in sample at byte 4002 gives 22 ms.
    Put("quiet.wav", MakeWave(44100, 16, 10000, {{1000, 1, 20000}, {9000, 0, -1638}}));
    const ToolRun text = Run({"calibrate", "quiet.wav"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, "Noise: 5\nSkip: 22\n");
    const ToolRun json = Run({"calibrate", "--json", "quiet.wav"});
    EXPECT_EQ(json.out, "{\"file\":\"quiet.wav\",\"noise\":5,\"skip\":22}\n");
    const ToolRun missing = Run({"calibrate", "none.wav"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "error: Can't open wave file\nnone.wav: No such file or directory\n");
}

TEST_F(WaveCommands, ExportWritesTheWindowsTable) {
    // The table holds the distance from the 8-bit middle 127 without its sign: 128 gives 1, 0
    // gives 127 and 255 gives 128. Samples not listed are silent and give 0. One frame is 0.000125
    // s, shown as 0.00013.
    Put("eight.wav", MakeWave(8000, 8, 3, {{1, 0, 128}, {1, 1, 0}, {2, 0, 255}}));
    const ToolRun run = Run({"export", "eight.wav", "table.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes(folder / "table.txt"), "t\tx1\tx2\r\n"
                                               "0.00000\t0\t0\r\n"
                                               "0.00013\t1\t127\r\n"
                                               "0.00025\t128\t0\r\n");
}

TEST_F(WaveCommands, ExportFailuresSayTheExportFileCannotBeCreated) {
    Put("eight.wav", MakeWave(8000, 8, 3));
    // The first target lies in a folder that does not exist; the second is a device that exists
    // but is no regular file.
    for (const std::string& target : {folder / "gone/table.txt", std::string("/dev/full")}) {
        const ToolRun run = Run({"export", "eight.wav", target});
        EXPECT_EQ(run.status, 1) << target;
        // A device is refused before anything is written, named with the reason.
        EXPECT_EQ(run.err, target == "/dev/full"
                               ? "error: Can't create export file\n/dev/full: not a regular file\n"
                               : "error: Can't create export file\n")
            << target;
    }
    // An input that can't be read is reported as such, and no empty table is left behind.
    const ToolRun missing = Run({"export", "none.wav", "table.txt"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "error: Can't open wave file\nnone.wav: No such file or directory\n");
    EXPECT_FALSE(std::ifstream(folder / "table.txt"));
}

TEST_F(WaveCommands, ReportWritesTheWindowsReportOfTheResult) {
    Put("shot.wav", ShotWave());
    const ToolRun run = Run({"report", "--model", "2", "shot.wav", "shot-result.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string report = ReadBytes(folder / "shot-result.txt");
    // The time after this heading changes with each run, so the report is checked at its start and
    // its end, and what lies between is left open.
    EXPECT_EQ(report.rfind("\tTarvik Results\r\n\r\n\r\nToday time  : ", 0), 0u) << report;
    const std::string tail = "\r\n\r\n"
                             "1st channel : 0.10000 sec\r\n"
                             "2nd channel : 0.10299 sec\r\n"
                             "Time error  : 0.000023\r\n"
                             "Speed error : 5.06\r\n"
                             "Speed       : 334.09 m/s\r\n\r\n"
                             "Speed meter : 278% -  334 m/s\r\n"
                             "Base model  : Izh-61 - 120 m/s\r\n";
    // Guards the subtraction below: the sizes are unsigned, so a report shorter than the tail
    // would wrap round and make substr throw.
    ASSERT_GT(report.size(), tail.size());
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
}

// The second case spells the input's name differently, so comparing the two names as text would
// not be enough to notice that the output is the input.
TEST_F(WaveCommands, AnOutputThatIsTheInputOrNoFileIsRefusedAndLeftAsItIs) {
    Put("self.wav", MakeWave(8000, 8, 3));
    const std::string wave = ReadBytes(folder / "self.wav");
    // Opening a FIFO for writing normally waits for a reader, and there is none here. A tool that
    // simply opened its output would hang instead of failing.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"export", "self.wav", "self.wav"},
          std::vector<std::string>{"export", "self.wav", "./self.wav"},
          std::vector<std::string>{"export", "self.wav", "pipe"}}) {
        SCOPED_TRACE(args[2]);
        const ToolRun run = Run(args);
        EXPECT_EQ(run.status, 1);
        // Only the first line is compared whole, because the reason after it differs between the
        // cases. Without a newline, find gives npos, and npos + 1 wraps to 0: the text is then
        // empty and the check fails cleanly.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), "error: Can't create export file\n");
        EXPECT_NE(run.err.find(args[2] + ": "), std::string::npos) << run.err;
    }
    EXPECT_EQ(ReadBytes(folder / "self.wav"), wave) << "the recording is not overwritten";
    struct stat st {};
    ASSERT_EQ(::stat((folder / "pipe").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO is not replaced";
}

// Unlike the warning of a short read, the warning of a missing peak leaves no result to report, so
// it ends with status 1 and no file.
TEST_F(WaveCommands, ReportFailuresWriteNothing) {
    Put("shot.wav", ShotWave());
    Put("silent.wav", MakeWave(44100, 16, 10000));
    const ToolRun silent = Run({"report", "silent.wav", "r.txt"});
    EXPECT_EQ(silent.status, 1);
    EXPECT_EQ(silent.err, "warning: Can't found peak in wave channel\n");
    EXPECT_FALSE(std::ifstream(folder / "r.txt"));
    for (const std::string& target : {folder / "gone/r.txt", std::string("/dev/full")}) {
        const ToolRun run = Run({"report", "shot.wav", target});
        EXPECT_EQ(run.status, 1) << target;
        EXPECT_EQ(run.err, target == "/dev/full"
                               ? "error: Can't create speed file\n/dev/full: not a regular file\n"
                               : "error: Can't create speed file\n")
            << target;
    }
}

} // namespace
} // namespace tarvik::cli::test
