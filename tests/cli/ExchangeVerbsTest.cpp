// import and export-strings end to end: files of other chronographs into the shot log of the
// working folder (never into tarvik.dat), a file known again, a malformed one refused with its
// line while the others go in, and strings written back out in both layouts and styles.
#include "tests/cli/CliFixtures.h"
#include "tests/exchange/Fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace tarvik::cli::test {
namespace {

using namespace fixtures;

// Gives each test its own folder, which is also the tool's working folder. The log is therefore
// new each time and string numbers start at 1.
class ExchangeVerbs : public ::testing::Test {
protected:
    // Returns the bare name, which is enough for the command line because the tool runs inside the
    // folder. A failed write marks the test as failed but does not end it here.
    std::string Put(const std::string& name, const std::string& bytes) {
        WriteBytes(folder_.Path() + "/" + name, bytes);
        return name;
    }
    ToolRun Run(const std::vector<std::string>& args) { return RunTool(args, folder_.Path()); }
    bool Exists(const std::string& name) {
        return std::filesystem::exists(folder_.Path() + "/" + name);
    }

    TempFolder folder_;
};

// String numbers run on across the files of one import: ios.csv holds string 1 and v3.csv strings
// 2 to 4. A string without shots is imported and numbered like the others.
TEST_F(ExchangeVerbs, ImportPrintsOneObjectPerStringAndKnowsAFileAgain) {
    Put("ios.csv", kXeroIos);
    Put("v3.csv", kMagnetoSpeedV3);
    const ToolRun run = Run({"import", "--json", "ios.csv", "v3.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(
        run.out,
        "{\"string\":1,\"name\":\"Load 1, 55gr\",\"source\":\"Garmin Xero\",\"shots\":3}\n"
        "{\"string\":2,\"name\":\"JSB 8.44\",\"source\":\"MagnetoSpeed\",\"shots\":3}\n"
        "{\"string\":3,\"name\":\"Series 2\",\"source\":\"MagnetoSpeed\",\"shots\":2}\n"
        "{\"string\":4,\"name\":\"nothing fired\",\"source\":\"MagnetoSpeed\",\"shots\":0}\n");
    EXPECT_TRUE(Exists("tarvik.db"));
    EXPECT_FALSE(Exists("tarvik.dat")) << "imported shots never enter the store";

    // A file already in the log is no error: the status stays 0, nothing is printed as imported,
    // and the note on standard error names the string it became the first time.
    const ToolRun again = Run({"import", "ios.csv"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, "");
    EXPECT_NE(again.err.find("ios.csv: imported before (string 1)"), std::string::npos)
        << again.err;
}

// The lines that list strings, from import and from strings, are worded in the chosen
// language as whole lines; the names and figures in them are the same in every language.
TEST_F(ExchangeVerbs, TheLinesThatListStringsFollowTheChosenLanguage) {
    Put("v3.csv", kMagnetoSpeedV3);
    // The import runs in Russian and the listings below in both languages, on the same log. The
    // language thus affects only the printed lines, and names such as "Series 2" stay as the file
    // had them.
    const ToolRun russian = Run({"--lang=ru", "import", "v3.csv"});
    EXPECT_EQ(russian.status, 0) << russian.err;
    EXPECT_EQ(russian.out, "\u0441\u0435\u0440\u0438\u044f 1: JSB 8.44 (MagnetoSpeed, "
                           "\u0432\u044b\u0441\u0442\u0440\u0435\u043b\u043e\u0432: 3)\n"
                           "\u0441\u0435\u0440\u0438\u044f 2: Series 2 (MagnetoSpeed, "
                           "\u0432\u044b\u0441\u0442\u0440\u0435\u043b\u043e\u0432: 2)\n"
                           "\u0441\u0435\u0440\u0438\u044f 3: nothing fired (MagnetoSpeed, "
                           "\u0432\u044b\u0441\u0442\u0440\u0435\u043b\u043e\u0432: 0)\n");
    // With no shots, the mean, SD and ES are each shown as a dash and not as 0. That makes this
    // line free of figures, so it can be compared whole, while the line of JSB 8.44 is matched
    // only up to the word before its mean.
    const std::string empty = "3\tnothing fired\t0 shots\tmean - SD - ES - m/s\tprecise: mean - SD "
                              "- ES - m/s\n";
    const ToolRun english = Run({"strings"});
    EXPECT_EQ(english.status, 0) << english.err;
    EXPECT_NE(english.out.find("1\tJSB 8.44\t3 shots\tmean "), std::string::npos) << english.out;
    EXPECT_NE(english.out.find(empty), std::string::npos) << english.out;
    const ToolRun listed = Run({"--lang=ru", "strings"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(
        listed.out.find("1\tJSB 8.44\t\u0432\u044b\u0441\u0442\u0440\u0435\u043b\u043e\u0432: "
                        "3\t\u0441\u0440\u0435\u0434\u043d\u044f\u044f "),
        std::string::npos)
        << listed.out;
    EXPECT_NE(
        listed.out.find("3\tnothing fired\t\u0432\u044b\u0441\u0442\u0440\u0435\u043b\u043e\u0432: "
                        "0\t\u0441\u0440\u0435\u0434\u043d\u044f\u044f - \u0421\u041a\u041e - "
                        "\u0440\u0430\u0437\u0431\u0440\u043e\u0441 - "
                        "\u043c/\u0441\t\u0442\u043e\u0447\u043d\u0430\u044f: "
                        "\u0441\u0440\u0435\u0434\u043d\u044f\u044f - \u0421\u041a\u041e - "
                        "\u0440\u0430\u0437\u0431\u0440\u043e\u0441 - \u043c/\u0441\n"),
        std::string::npos)
        << listed.out;
}

TEST_F(ExchangeVerbs, AMalformedFileIsNamedWithItsLineAndTheOthersGoIn) {
    Put("cut.csv", kXeroIos.substr(0, kXeroIos.find("-, , , ,")));
    Put("pro.csv", kProChronoList);
    const ToolRun run = Run({"import", "cut.csv", "pro.csv"});
    // One bad file is enough for status 1, even though the other went in. Its strings are numbered
    // 1 and 2, so the refused file used up no number.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cut.csv: line 6: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing imported from it"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "string 1: String 1 (ProChrono, 3 shots)\n"
                       "string 2: String 2 (ProChrono, 2 shots)\n");
    const ToolRun missing = Run({"import", "gone.csv"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("gone.csv: cannot be read"), std::string::npos);
    // A FIFO is refused at once instead of waiting for a writer that never comes.
    ASSERT_EQ(::mkfifo((folder_.Path() + "/pipe.csv").c_str(), 0600), 0);
    const ToolRun pipe = Run({"import", "pipe.csv"});
    EXPECT_EQ(pipe.status, 1);
    EXPECT_NE(pipe.err.find("pipe.csv: cannot be read: Invalid argument"), std::string::npos)
        << pipe.err;
}

TEST_F(ExchangeVerbs, ExportStringsInBothLayoutsAndBackAgain) {
    Put("sr.csv", kLabRadarSemicolons);
    Put("pro.csv", kProChronoSheet);
    ASSERT_EQ(Run({"import", "sr.csv", "pro.csv"}).status, 0);

    // Several strings as ShotView: numbered files, one a string.
    const ToolRun shotview = Run({"export-strings", "--units", "mps", "1", "2", "out.csv"});
    EXPECT_EQ(shotview.status, 0) << shotview.err;
    EXPECT_EQ(shotview.out, "out-1.csv\nout-2.csv\n");
    const std::string first = ReadBytes(folder_.Path() + "/out-1.csv");
    // rfind with position 0 can match only at the very start, so the result is 0 exactly when the
    // file begins with this text.
    EXPECT_EQ(first.rfind("\"SR0042\"\r\n#,SPEED (MPS),", 0), 0u) << first;
    // 2874.10 ft/s is 876.03 m/s.
    EXPECT_NE(first.find("\r\n1,876.0,"), std::string::npos) << first;
    // The ShotView layout writes the time of day on a 12-hour clock with AM or PM, unlike the ISO
    // form of the tarvik layout.
    EXPECT_NE(first.find("7:56:41 PM"), std::string::npos) << first;
    // The exported file is another file: it goes in as a string of its own.
    const ToolRun back = Run({"import", "--json", "out-1.csv"});
    EXPECT_EQ(back.out,
              "{\"string\":4,\"name\":\"SR0042\",\"source\":\"Garmin Xero\",\"shots\":3}\n");

    // A single string goes to the name given, with no number added. As the comma now marks
    // decimals, the fields are separated by semicolons.
    const ToolRun tarvik =
        Run({"export-strings", "--layout", "tarvik", "--decimal-comma", "--bom", "2", "all.csv"});
    EXPECT_EQ(tarvik.status, 0) << tarvik.err;
    // The file starts with the three bytes of the UTF-8 mark and its lines end in CR LF. The index
    // counts from 0 within the export. Speeds in m/s come from the ft/s of the source: 801.2 *
    // 0.3048 = 244.20576, written without trailing zeros, as 243,6876 shows.
    EXPECT_EQ(ReadBytes(folder_.Path() + "/all.csv"),
              "\xEF\xBB\xBFindex;time;speed_mps;speed_fps;description\r\n"
              "0;2024-06-01T10:00:01;244,20576;801,200;String 1\r\n"
              "1;2024-06-01T10:00:30;243,6876;799,500;String 1\r\n"
              "2;2024-06-01T10:01:02;244,7544;803,000;String 1\r\n");
}

TEST_F(ExchangeVerbs, ExportStringsRefusesWhatIsNotThere) {
    // Has to run before anything is imported, since the check is that exporting from a folder
    // without a log fails and leaves none behind.
    const ToolRun noLog = Run({"export-strings", "1", "out.csv"});
    EXPECT_EQ(noLog.status, 1);
    EXPECT_FALSE(Exists("tarvik.db")) << "exporting creates no log";
    Put("xfr.csv", kMagnetoSpeedXfr);
    ASSERT_EQ(Run({"import", "xfr.csv"}).status, 0);
    // Status 1 is for a well-formed request that cannot be met, such as a number the log does not
    // hold. The three runs after it get 2, because the command line itself is wrong: a word for a
    // number, an unknown layout, an unknown unit.
    const ToolRun unknown = Run({"export-strings", "7", "out.csv"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("there is no string 7"), std::string::npos) << unknown.err;
    EXPECT_EQ(Run({"export-strings", "x", "out.csv"}).status, 2);
    EXPECT_EQ(Run({"export-strings", "--layout", "csv", "1", "out.csv"}).status, 2);
    EXPECT_EQ(Run({"export-strings", "--units", "kmh", "1", "out.csv"}).status, 2);
    // Checked once at the end for all the runs above, as each was given the same output name.
    EXPECT_FALSE(Exists("out.csv"));
}

TEST_F(ExchangeVerbs, HistoryCsvWithDecimalCommasAndAMark) {
    // The folder has no history yet, so the output is the heading alone, and a script still finds
    // the column names. It shows the mark and the semicolons without any figures in the way.
    const ToolRun run = Run({"history", "--csv", "--decimal-comma", "--bom"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "\xEF\xBB\xBFindex;time;speed_mps;speed_fps;description;"
                       "speed_precise_mps;speed_precise_err_mps;warning;string\r\n");
    EXPECT_EQ(Run({"history", "--bom"}).status, 2) << "--bom goes with --csv";
}

} // namespace
} // namespace tarvik::cli::test
