// Two running copies of the program using one results history at the same moment: appends of
// both arrive whole, aligned and all of them; archives written by both leave one of them whole.
#include "core/File.h"
#include "history/DescriptionsArchive.h"
#include "history/HistoryFiles.h"
#include "history/ResultsStore.h"
#include "tests/faults/ProcessHelpers.h"
#include "tests/support/WaveBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sched.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarvik::faults {
namespace {

constexpr int kCopies = 2;
constexpr std::uint32_t kAppendsPerCopy = 300;

// The record that copy `copy` writes as its i-th: every record names its writer and place.
ResultRecord RecordOf(int copy, std::uint32_t i) {
    return ResultRecord{static_cast<std::uint32_t>(copy + 1) * 1000000u + i,
                        static_cast<float>(i) + 0.25f};
}

class TwoCopies : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadResultsStore(store_).opened); }

    ScratchFolder folder_;
    std::string store_ = folder_ / "tarvik.dat";
};

TEST_F(TwoCopies, AppendsAtTheSameMomentAllArriveWhole) {
    Gate start;
    std::vector<std::unique_ptr<Child>> copies;
    for (int copy = 0; copy < kCopies; ++copy) {
        copies.push_back(std::make_unique<Child>([&, copy] {
            start.WaitInChild();
            int refused = 0;
            for (std::uint32_t i = 0; i < kAppendsPerCopy; ++i)
                refused += AppendResult(store_, RecordOf(copy, i)) ? 0 : 1;
            return refused < 98 ? refused : 98;
        }));
    }
    start.Open();
    for (auto& copy : copies)
        EXPECT_EQ(copy->Wait(), 0) << "appends refused while the other copy appended";

    const StoreLoad load = LoadResultsStore(store_);
    EXPECT_EQ(load.tornBytes, 0u);
    ASSERT_EQ(load.records.size(), kCopies * kAppendsPerCopy);
    // Each copy's records, in the order that copy wrote them, once each.
    std::map<std::uint32_t, std::vector<std::uint32_t>> seen;
    for (const ResultRecord& r : load.records) {
        const std::uint32_t copy = r.time / 1000000u - 1;
        const std::uint32_t i = r.time % 1000000u;
        ASSERT_LT(copy, static_cast<std::uint32_t>(kCopies)) << "a record nobody wrote";
        ASSERT_EQ(r, RecordOf(static_cast<int>(copy), i)) << "a record mixed from two";
        seen[copy].push_back(i);
    }
    for (const auto& [copy, order] : seen) {
        ASSERT_EQ(order.size(), kAppendsPerCopy);
        for (std::uint32_t i = 0; i < kAppendsPerCopy; ++i)
            EXPECT_EQ(order[i], i) << "copy " << copy;
    }
}

// Two copies appending whole entries (record, description slot, journal) with no pause in
// between, as two `analyze --record` runs over many files do, both on one core as on a busy
// machine: each waits its turn, none gives up after the lock wait. A waiter that slept between
// its tries lost a few hundredths of its appends here: the holder took the lock again before
// the waiter next looked.
TEST_F(TwoCopies, BackToBackEntryAppendsOnOneCoreAllArrive) {
    constexpr std::uint32_t kEntries = 1000;
    ASSERT_TRUE(WriteBytes(folder_ / "tarvik.dat.desc", EncodeDescriptions({})));
    const std::string store = AbsolutePath(store_);
    cpu_set_t allowed;
    ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int core = 0;
    while (!CPU_ISSET(core, &allowed))
        ++core;
    Gate start;
    std::vector<std::unique_ptr<Child>> copies;
    for (int copy = 0; copy < kCopies; ++copy) {
        copies.push_back(std::make_unique<Child>([&, copy] {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(core, &one);
            if (::sched_setaffinity(0, sizeof one, &one) != 0)
                return int{kSetupFailed};
            start.WaitInChild();
            int refused = 0;
            ArchiveTail tail;
            for (std::uint32_t i = 0; i < kEntries; ++i)
                refused += AppendEntry(store, RecordOf(copy, i), &tail).Stored() ? 0 : 1;
            return refused < 98 ? refused : 98;
        }));
    }
    start.Open();
    for (auto& copy : copies)
        EXPECT_EQ(copy->Wait(), 0) << "entries refused while the other copy appended";
    const HistoryLoad load = LoadHistory(store, StoreOpen::ReadOnly);
    EXPECT_EQ(load.store.records.size(), kCopies * kEntries);
    EXPECT_EQ(load.descriptions.size(), kCopies * kEntries);
}

TEST_F(TwoCopies, ArchivesWrittenAtTheSameMomentLeaveOneWhole) {
    const std::vector<std::vector<std::string>> arrays{
        std::vector<std::string>(500, std::string(300, 'a')),
        std::vector<std::string>(700, std::string(200, 'b')),
    };
    Gate start;
    std::vector<std::unique_ptr<Child>> copies;
    for (int copy = 0; copy < kCopies; ++copy) {
        copies.push_back(std::make_unique<Child>([&, copy] {
            start.WaitInChild();
            int written = 0;
            for (int round = 0; round < 40; ++round)
                written += SaveDescriptions(store_, arrays[copy]) == ArchiveSave::Written;
            // A refused save is the close question, not a fault; none at all would be.
            return written > 0 ? 0 : 1;
        }));
    }
    start.Open();
    for (auto& copy : copies)
        EXPECT_EQ(copy->Wait(), 0);

    const ArchiveLoad load = LoadDescriptions(store_);
    ASSERT_EQ(load.status, ArchiveLoad::Status::Loaded);
    EXPECT_TRUE(load.descriptions == arrays[0] || load.descriptions == arrays[1])
        << "a mixed archive of " << load.descriptions.size() << " strings";
}

#ifdef TARVIK_CLI
// An 8-bit stereo wave at 8000 Hz with an impulse on each channel after the default skip time.
std::string ShotWave() {
    return testsupport::StereoWave(
        8000, 8, testsupport::StereoFrames(8, 2000, {{1000, 0, 0xf0}, {1040, 1, 0xf0}}));
}

TEST_F(TwoCopies, TwoCommandLineRunsRecordingAtOnceLoseNothing) {
    constexpr int kFilesPerRun = 60;
    Gate start;
    std::vector<std::unique_ptr<Child>> runs;
    for (int run = 0; run < kCopies; ++run) {
        // A wave of each run's own: a wave file is opened exclusively too, and a copy that
        // cannot read its wave records nothing, which is not what this test is about.
        const std::string wave = folder_ / ("shot" + std::to_string(run) + ".wav");
        WriteBytes(wave, ShotWave());
        runs.push_back(std::make_unique<Child>([&, wave] {
            start.WaitInChild();
            if (::chdir(folder_.Path().c_str()) != 0 || !std::freopen("/dev/null", "w", stdout))
                return kSetupFailed;
            std::vector<std::string> args{TARVIK_CLI, "analyze", "--record"};
            args.insert(args.end(), kFilesPerRun, wave);
            std::vector<char*> argv;
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            return kSetupFailed;
        }));
    }
    start.Open();
    for (auto& run : runs)
        EXPECT_EQ(run->Wait(), 0);

    const StoreLoad load = LoadResultsStore(store_);
    EXPECT_EQ(load.tornBytes, 0u);
    EXPECT_EQ(load.records.size(), static_cast<std::size_t>(kCopies * kFilesPerRun));
    for (const ResultRecord& r : load.records)
        EXPECT_FLOAT_EQ(r.speed, 200.0f);
}
#endif

} // namespace
} // namespace tarvik::faults
