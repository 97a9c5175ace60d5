// `history`, `history --csv` and `stats` over a history of tens of thousands of entries with a
// shorter archive and a shot log, against fingerprints of what the tool printed before it read
// the history entry by entry: the same bytes, whatever the way through the files.
#include "tests/cli/CliFixtures.h"

#include "history/ArchiveLayout.h"
#include "history/ResultsStore.h"
#include "log/ShotLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarvik::cli::test {
namespace {

// Given to the log as the date of its strings and shots, so the test's own dates don't depend on
// the day it runs.
constexpr std::int64_t kNow = 1767139200; // 31.12.2025 00:00 UTC

// FNV-1a over the run's status, standard output and standard error.
std::uint64_t Fingerprint(const ToolRun& run) {
    std::uint64_t hash = 1469598103934665603ull;
    const auto add = [&](std::string_view bytes) {
        for (const char c : bytes) {
            // Without the cast a byte above 0x7F would be sign-extended where char is signed, and
            // the same output would hash differently from one platform to another.
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
    };
    add(std::to_string(run.status));
    // The separator marks where one part ends: text that moved from standard output to standard
    // error would otherwise leave the same run of bytes and the same hash.
    add("\x01");
    add(run.out);
    add("\x01");
    add(run.err);
    return hash;
}

// Moments from 1970 to 2100 in uneven steps (both sides of summer time changes, midnights,
// leap days) and speeds with hundredths that are ties, tiny, huge and zero.
std::vector<ResultRecord> Records(std::size_t n) {
    std::vector<ResultRecord> records;
    std::uint32_t seed = 12345;
    const auto next = [&] {
        // A fixed seed and wrapping 32-bit arithmetic give the same sequence on each run. Adding,
        // dropping or reordering a draw changes the records after it, and with them the expected
        // fingerprints.
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    std::uint32_t time = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // A step is 86399 to 286398 seconds. The sum is an unsigned 32-bit count that can wrap, so
        // nothing may rely on the records being in time order.
        time += 86399 + next() % 200000;
        float speed = static_cast<float>(next() % 40000) / 100.0f;
        switch (i % 11) {
        case 3:
            speed = 0.005f;
            break;
        case 5:
            speed = 123456.785f;
            break;
        case 7:
            speed = 0.0f;
            break;
        case 9:
            // An eighth is exact in binary, so rounding to hundredths meets a true tie here, while
            // 0.005f is stored slightly below its tie.
            speed = static_cast<float>(next() % 1000) + 0.125f;
            break;
        default:
            break;
        }
        records.push_back(ResultRecord{time, speed});
    }
    return records;
}

// Every third text is empty and the two between share a kind: 4 and 5 are "plain", 7 and 8 the
// quoted one, and the cycle restarts at 24. The 300-character text is too long for a one-byte
// length.
std::vector<std::string> Descriptions(std::size_t n) {
    const std::vector<std::string> kinds = {"",
                                            "plain",
                                            "a, \"quoted\" one",
                                            "two\nlines\r\nhere",
                                            "tab\there;semi",
                                            "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82",
                                            "\xe6\x97\xa5\xe6\x9c\xac wide",
                                            std::string(300, 'x')};
    std::vector<std::string> descriptions;
    for (std::size_t i = 0; i < n; ++i)
        descriptions.push_back(i % 3 == 0 ? std::string() : kinds[(i / 3) % kinds.size()]);
    return descriptions;
}

class LargeHistory : public testing::Test {
protected:
    TempFolder folder;
    // 30011 entries against 20000 descriptions leave entries 20000 to 30010 without a slot in the
    // archive.
    std::vector<ResultRecord> records = Records(30011);

    void SetUp() override {
        WriteBytes(folder / "tarvik.dat", EncodeStore(records));
        WriteBytes(folder / "tarvik.dat.desc", EncodeDescriptions(Descriptions(20000)));
    }

    // Rows for every 10th entry, a precise figure on most of them, in two strings, and two
    // imported shots.
    void AddLog() {
        // The log is local to this method, so the object is gone before the tool is first run on
        // the file.
        ShotLog log = ShotLog::Open(folder / "tarvik.db", ShotLog::Mode::Write, kNow);
        ASSERT_TRUE(log.IsOpen()) << log.Problem();
        const auto first = log.NewString(LogString{0, "first, one", kNow, "", "", {}, "", ""});
        ASSERT_TRUE(first);
        std::vector<LogShot> shots;
        for (std::size_t i = 0; i < records.size(); i += 10) {
            LogShot shot;
            shot.time = records[i].time;
            shot.speed = records[i].speed;
            // Two rows in three get a precise figure. Row 10 has the error 0.25 + 3 / 100 = 0.28;
            // row 30 has neither value.
            if (i % 30 != 0) {
                shot.precise = static_cast<double>(records[i].speed) * 1.003 + 0.1;
                shot.preciseError = 0.25 + static_cast<double>(i % 7) / 100;
            }
            if (i % 70 == 0)
                shot.warning = "noise, \"probably\"";
            shot.stringId = *first;
            shots.push_back(shot);
        }
        ASSERT_TRUE(log.AddShots(shots, kNow)) << log.Problem();
        const auto second = log.NewString(LogString{0, "second", kNow, "", "", {}, "", ""});
        ASSERT_TRUE(second);
        LogShot imported;
        imported.time = 0;
        imported.speed = 250.5f;
        imported.precise = 251.0;
        imported.imported = true;
        imported.stringId = *second;
        // Copied once the time, the flag and the string are set, so the second shot differs only
        // in its speed and in having no precise figure.
        LogShot other = imported;
        other.speed = 249.0f;
        other.precise.reset();
        ASSERT_TRUE(log.AddShots({imported, other}, kNow)) << log.Problem();
    }

    // The time zone is fixed because local times are part of the hashed output. The status is also
    // checked by itself, since a changed fingerprint doesn't say what went wrong.
    std::uint64_t Run(const std::vector<std::string>& args) {
        const ToolRun run = RunTool(args, folder.Path(), "Europe/Berlin");
        EXPECT_EQ(run.status, 0) << run.err;
        return Fingerprint(run);
    }
};

TEST_F(LargeHistory, ListCsvAndStatisticsWithoutALogAreAsBefore) {
    EXPECT_EQ(Run({"history"}), 776819372721781610ull);
    EXPECT_EQ(Run({"history", "--csv"}), 12450375675498106723ull);
    EXPECT_EQ(Run({"history", "--csv", "--weight", "8.44gr", "--decimal-comma", "--bom"}),
              10865218394910462726ull);
    EXPECT_EQ(Run({"history", "--mean", "1,5,9,30000"}), 8378377309174894160ull);
    EXPECT_EQ(Run({"stats"}), 3692342978146404669ull);
    EXPECT_EQ(Run({"stats", "--json", "--weight", "0.547g"}), 12117395255546286577ull);
    // 1000 entries with description slots and 10011 without.
    EXPECT_EQ(Run({"stats", "--select", "0-999,20000-30010"}), 2577928064788501061ull);
    EXPECT_EQ(Run({"stats", "--figure", "precise"}), 6160068256033576200ull);
}

TEST_F(LargeHistory, ListCsvAndStatisticsWithALogAreAsBefore) {
    AddLog();
    // The same number as without a log: the plain list doesn't change when a log is there, whereas
    // the table does.
    EXPECT_EQ(Run({"history"}), 776819372721781610ull);
    EXPECT_EQ(Run({"history", "--csv"}), 13414756142809489901ull);
    EXPECT_EQ(Run({"history", "--csv", "--weight", "0.547g", "--decimal-comma"}),
              17372159439482644644ull);
    EXPECT_EQ(Run({"stats", "--figure", "precise", "--json"}), 2379780427736926153ull);
    EXPECT_EQ(Run({"stats", "--string", "1"}), 16406419130090249095ull);
    // The same fingerprint as the precise statistics without any log, so the imported shots of
    // this string add nothing to the figures.
    EXPECT_EQ(Run({"stats", "--string", "2", "--figure", "precise"}), 6160068256033576200ull);
    EXPECT_EQ(Run({"stats", "--select", "5-25000", "--string", "1", "--weight", "0.547g"}),
              9259158932233675652ull);
}

} // namespace
} // namespace tarvik::cli::test
