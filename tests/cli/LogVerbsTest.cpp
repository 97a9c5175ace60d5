// The shot log through the tool: analyze --record writes each shot's row beside its record,
// the figures come back after the tool has ended (stats on the precise figure, strings, the
// CSV's columns), strings are started and renamed, deletes take their rows along, and the
// store is written byte for byte as without the log, also when the log cannot be used.
#include "cli/HistoryRecording.h"
#include "history/ResultsStore.h"
#include "log/ShotLog.h"
#include "tests/cli/CliFixtures.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <sstream>
#include <unistd.h>

namespace tarvik::cli::test {
namespace {

// Each test runs the tool on recordings it synthesises itself and judges it by exit status,
// printed output and the files left behind. Tests built on the fixture get a temporary folder of
// their own, so what one command writes to the store and the log is seen only by later commands of
// the same test, and the order of the commands matters. The last test goes round the command line:
// it moves the process into a prepared folder, drives the recorder directly and compares the bytes
// of the store.
constexpr std::uint32_t kRate = 44100;
// A fixed moment instead of the clock, so that the entries recorded in the last test have the same
// times in each of its cases.
constexpr std::int64_t kNow = 1767092400;

// A 4 kHz impulse decaying over 0.4 ms on both channels, `delay` frames apart: a wave the
// precise figure measures.
std::string RingingShot(double delay) {
    std::vector<Impulse> samples;
    for (int c = 0; c < 2; ++c) {
        // Both arrivals may fall between two frames: with a delay of 150.4 the second channel
        // starts at 4560.65.
        const double arrival = 4410.25 + (c == 0 ? 0 : delay);
        // Rounding up keeps t from being negative, where the exponential would grow instead of
        // decay. For arrival 4410.25 the frames are 4411 to 4609; by the last one about 4.5 ms
        // have passed and the amplitude has fallen below half a step, so cutting the wave there
        // leaves no edge.
        for (auto f = static_cast<std::uint32_t>(std::ceil(arrival));
             f < static_cast<std::uint32_t>(arrival) + 200; ++f) {
            const double t = (f - arrival) / kRate;
            const double v = (c == 0 ? 20000 : 14000) * std::exp(-t / 0.4e-3) *
                             std::sin(2 * std::numbers::pi * 4000 * t);
            samples.push_back({f, c, static_cast<int>(std::lround(v))});
        }
    }
    return MakeWave(kRate, 16, 20000, samples);
}

// Finds the first occurrence of the key as text instead of parsing the JSON. The quotes are part
// of the search, so "mean" does not match "meanPrecise". A missing key and a null value both give
// nullopt.
std::optional<double> Number(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos)
        return std::nullopt;
    // The 3 skips the key's two quotes and the colon: for "n":2 the number begins 1 + 3 = 4
    // characters on.
    const char* start = json.c_str() + at + key.size() + 3;
    char* end = nullptr;
    const double v = std::strtod(start, &end);
    // strtod leaves end at start when it can read no number, as with null.
    return end == start ? std::nullopt : std::optional<double>(v);
}

// Splits at line feeds only: a carriage return stays at the end of its line, which the CSV checks
// rely on. A final line feed does not add an empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class LogVerbs : public testing::Test {
protected:
    // Must be declared before the two paths, which are built from it in order of declaration.
    TempFolder folder;
    const std::string store = folder / "tarvik.dat";
    const std::string log = folder / "tarvik.db";

    ToolRun Run(const std::vector<std::string>& args) { return RunTool(args, folder.Path()); }
    void Put(const std::string& name, const std::string& bytes) {
        WriteBytes(folder / name, bytes);
    }
    // Reads the log directly, without going through the tool. If the shots cannot be read the
    // result is empty, so callers check the size before they index.
    std::vector<LogShot> Rows() {
        ShotLog l = ShotLog::Open(log, ShotLog::Mode::ReadOnly, kNow);
        auto rows = l.Shots();
        return rows ? *rows : std::vector<LogShot>{};
    }
};

TEST_F(LogVerbs, RecordedShotsKeepTheirPreciseFigureAfterTheToolHasEnded) {
    // The delays differ by 2.5 frames so that the two shots get clearly different speeds.
    Put("a.wav", RingingShot(150.4));
    Put("b.wav", RingingShot(152.9));
    // Started before any shot is recorded, so both shots belong to it and the list further down
    // has one string.
    ASSERT_EQ(Run({"string", "new", "JSB 8.44", "--gun", "HW97", "--weight", "8.44gr"}).status, 0);
    const ToolRun analyzed = Run({"analyze", "--record", "--json", "a.wav", "b.wav"});
    ASSERT_EQ(analyzed.status, 0) << analyzed.err;
    EXPECT_EQ(analyzed.err, "");
    const std::vector<std::string> results = Lines(analyzed.out);
    ASSERT_EQ(results.size(), 2u);
    const std::vector<LogShot> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].rate, kRate);
    EXPECT_EQ(rows[0].bits, 16u);
    EXPECT_EQ(rows[0].distance, 1000u);
    EXPECT_EQ(rows[0].skip, 100u);
    EXPECT_EQ(rows[0].reversed, false);

    // The precise figure of each shot, as analyze showed it, is what stats gives now.
    const double a = *Number(results[0], "speedPrecise");
    const double b = *Number(results[1], "speedPrecise");
    const ToolRun precise = Run({"stats", "--figure", "precise", "--json"});
    ASSERT_EQ(precise.status, 0) << precise.err;
    EXPECT_EQ(Number(precise.out, "n"), 2);
    // (The statistics work on single-precision speeds, as the store keeps them.)
    EXPECT_NEAR(*Number(precise.out, "mean"), (a + b) / 2, 1e-3);
    // With two shots the spread between the fastest and the slowest is simply the difference of
    // the two.
    EXPECT_NEAR(*Number(precise.out, "es"), std::abs(a - b), 1e-3);
    // Keeps the spread check from being met by two equal speeds and a spread of zero.
    EXPECT_GT(std::abs(a - b), 1.0);
    // The threshold figure stays the default, as before the log.
    const ToolRun threshold = Run({"stats", "--json"});
    EXPECT_EQ(Number(threshold.out, "n"), 2);
    // The two means have to differ by more than the tolerance used above, otherwise this could not
    // tell which figure was the default.
    EXPECT_GT(std::abs(*Number(threshold.out, "mean") - (a + b) / 2), 1e-3);

    const ToolRun strings = Run({"strings", "--json"});
    ASSERT_EQ(strings.status, 0) << strings.err;
    const std::vector<std::string> list = Lines(strings.out);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NE(list[0].find("\"name\":\"JSB 8.44\""), std::string::npos) << list[0];
    EXPECT_EQ(Number(list[0], "shots"), 2);
    EXPECT_NEAR(*Number(list[0], "meanPrecise"), (a + b) / 2, 1e-3);
    EXPECT_NEAR(*Number(list[0], "esPrecise"), std::abs(a - b), 1e-3);
    EXPECT_EQ(Number(list[0], "mean"), Number(threshold.out, "mean"));

    // The CSV: today's columns, then the log's.
    const ToolRun csv = Run({"history", "--csv"});
    ASSERT_EQ(csv.status, 0);
    const std::vector<std::string> table = Lines(csv.out);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], "index,time,speed_mps,speed_fps,description,speed_precise_mps,"
                        "speed_precise_err_mps,warning,string\r");
    EXPECT_NE(table[1].find(",JSB 8.44\r"), std::string::npos) << table[1];
    // The description is empty, so the first pair of adjacent commas stands right before the
    // precise figure; stod then stops at the next comma.
    EXPECT_NEAR(std::stod(table[1].substr(table[1].find(",,") + 2)), a, 1e-6) << table[1];
    // With decimal commas the precise figure follows the table's style.
    const std::vector<std::string> comma = Lines(Run({"history", "--csv", "--decimal-comma"}).out);
    ASSERT_EQ(comma.size(), 3u);
    std::string figure = table[1].substr(table[1].find(",,") + 2);
    figure = figure.substr(0, figure.find(','));
    std::replace(figure.begin(), figure.end(), '.', ',');
    // In this style semicolons part the columns, so a figure of 12.5 would be looked for as
    // ;;12,5; in the row.
    EXPECT_NE(comma[1].find(";;" + figure + ";"), std::string::npos) << comma[1];
}

TEST_F(LogVerbs, StatsOfOneStringAndRenaming) {
    Put("a.wav", RingingShot(150.4));
    ASSERT_EQ(Run({"analyze", "--record", "a.wav"}).status, 0);
    // Prints 2 because the shot recorded before any string was started already opened string 1.
    ASSERT_EQ(Run({"string", "new", "second"}).out, "2\n");
    // The same file given twice counts as two shots; nothing is merged.
    ASSERT_EQ(Run({"analyze", "--record", "a.wav", "a.wav"}).status, 0);
    EXPECT_EQ(Number(Run({"stats", "--string", "1", "--json"}).out, "n"), 1);
    EXPECT_EQ(Number(Run({"stats", "--string", "2", "--json"}).out, "n"), 2);
    EXPECT_EQ(Number(Run({"stats", "--json"}).out, "n"), 3);
    const ToolRun none = Run({"stats", "--string", "9"});
    // An unknown string gives status 2 here, while renaming one below gives status 1.
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("there is no string 9"), std::string::npos);

    ASSERT_EQ(Run({"string", "rename", "2", "Second, renamed"}).status, 0);
    EXPECT_NE(Run({"strings"}).out.find("2\tSecond, renamed\t2 shots"), std::string::npos);
    const ToolRun missing = Run({"string", "rename", "7", "x"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no string 7"), std::string::npos);
}

TEST_F(LogVerbs, EntriesFromBeforeTheLogJoinAStringOfTheirDates) {
    // The store is in place before the first run and there is no log yet. The two entries lie 25
    // hours apart, so the name of their string has to span two dates.
    Put("tarvik.dat", EncodeStore({{1700000000, 200.f}, {1700090000, 201.f}}));
    Put("a.wav", RingingShot(150.4));
    ASSERT_EQ(Run({"analyze", "--record", "a.wav"}).status, 0);
    const ToolRun strings = Run({"strings", "--json"});
    const std::vector<std::string> list = Lines(strings.out);
    ASSERT_EQ(list.size(), 2u) << strings.out;
    EXPECT_NE(list[0].find("\"name\":\"14.11.2023 - 15.11.2023\""), std::string::npos) << list[0];
    EXPECT_EQ(Number(list[0], "shots"), 2);
    // Looks for the text itself, since Number cannot tell null from a missing key.
    EXPECT_NE(list[0].find("\"meanPrecise\":null"), std::string::npos);
    EXPECT_EQ(Number(list[1], "shots"), 1);
}

TEST_F(LogVerbs, DeletingEntriesRemovesTheirRowsAndAddedEntriesHaveNone) {
    Put("a.wav", RingingShot(150.4));
    ASSERT_EQ(Run({"analyze", "--record", "a.wav", "a.wav", "a.wav"}).status, 0);
    // A copy without the log appends an entry: it has no row, the others keep theirs.
    StoreLoad load = LoadResultsStore(store);
    // Writes to the store alone, which now holds four entries against three rows in the log.
    ASSERT_TRUE(AppendResult(store, {load.records.back().time + 5, 123.f}));
    EXPECT_EQ(Number(Run({"stats", "--figure", "precise", "--json"}).out, "n"), 3);

    // Entry 0 has a row, so both sides shrink by one: three rows become two and four entries
    // become three.
    ASSERT_EQ(Run({"history", "--delete", "0"}).status, 0);
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Number(Run({"stats", "--figure", "precise", "--json"}).out, "n"), 2);
    EXPECT_EQ(Number(Run({"stats", "--json"}).out, "n"), 3);
}

TEST_F(LogVerbs, HistoryStatsAndStringsCreateNoFile) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"history"}, {"history", "--csv"}, {"stats"}, {"strings"}, {"strings", "--json"}}) {
        const ToolRun run = Run(args);
        EXPECT_EQ(run.status, 0) << args[0] << run.err;
    }
    // An empty folder rules out a new store or log and also any side file left by the database.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(LogVerbs, BadStringCommandLines) {
    // Covers a missing name, an unknown action, a string number that is not numeric, an option
    // rename does not take, an unknown figure and string 0; each must end with status 2.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"string", "new"},
                                               {"string", "add", "x"},
                                               {"string", "rename", "x", "y"},
                                               {"string", "rename", "1", "y", "--gun", "g"},
                                               {"stats", "--figure", "best"},
                                               {"stats", "--string", "0"}}) {
        EXPECT_EQ(Run(args).status, 2) << args[1];
    }
}

// The store written by the recorder with the log, and with a log it cannot use (a newer
// schema, a damaged one, none possible): the same bytes for the same shots at the same moments.
TEST(LogAndStore, TheStoreIsWrittenByteForByteAsWithoutTheLog) {
    // The order matters: the first case, where a directory occupies the log's name and no database
    // can be opened, supplies the bytes the others are compared with. Each function prepares its
    // folder before the recorder exists.
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> logs = {
        {"no log possible",
         [](const std::string& f) { std::filesystem::create_directory(f + "/tarvik.db"); }},
        {"the log", [](const std::string&) {}},
        {"a log of a newer schema",
         [](const std::string& f) {
             ShotLog l = ShotLog::Open(f + "/tarvik.db", ShotLog::Mode::Write, kNow);
             l.AddShot(LogShot{}, kNow);
             // Replaces the log object in use before the same file is opened again through SQLite
             // directly.
             l = ShotLog{};
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open((f + "/tarvik.db").c_str(), &db), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(db, "PRAGMA user_version = 5", nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
         }},
        {"a damaged log",
         [](const std::string& f) { WriteBytes(f + "/tarvik.db", std::string(3000, 'z')); }},
    };
    PreciseResult precise;
    precise.measured = true;
    precise.speed = 250.125;
    precise.speedError = 0.25;
    std::string expected;
    // The recorder is given no path and works in the current directory. That belongs to the whole
    // process, so it is saved here and restored in each round before the temporary folder goes
    // away.
    const std::string start = std::filesystem::current_path().string();
    for (const auto& [name, prepare] : logs) {
        SCOPED_TRACE(name);
        TempFolder folder;
        WriteBytes(folder / "tarvik.dat", EncodeStore({{962625780, 100.5f}}));
        prepare(folder.Path());
        ASSERT_EQ(::chdir(folder.Path().c_str()), 0);
        std::ostringstream out, err;
        const Console console{out, err};
        {
            // The inner block ends the recorder's life before the directory is changed back and
            // the store is read.
            HistoryRecorder recorder(console);
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(recorder.Record(kNow + i, 250.f + static_cast<float>(i) * 0.5f, precise,
                                            ShotConditions{}));
        }
        ASSERT_EQ(::chdir(start.c_str()), 0);
        const std::string bytes = ReadBytes(folder / "tarvik.dat");
        // Empty only in the first round, whose own comparison therefore always holds; the size
        // check below is what tests that round.
        if (expected.empty())
            expected = bytes;
        EXPECT_EQ(bytes, expected);
        // Four entries: the one written beforehand and the three recorded.
        EXPECT_EQ(bytes.size(), 32u);
        // Wrapped in std::string because comparing the bare pointers would not compare the text. A
        // log that cannot be used must be reported, although each Record call still returned true.
        if (std::string(name) != "the log") {
            EXPECT_NE(err.str().find("warning: The shot log tarvik.db"), std::string::npos)
                << err.str();
        }
    }
}

} // namespace
} // namespace tarvik::cli::test
