// The shot detection over a continuous stream: its throughput on a minute of stream fed in
// 10 ms blocks beside memcpy of the same bytes (the whole minute at once, and the same blocks
// into a buffer of the ring's size), the time from the last frame of a shot's window to its
// result, the memory after an hour of stream against the memory after a minute, and a heard
// shot recorded into histories of a hundred, ten thousand and a million entries.
#include "bench/BenchFiles.h"
#include "core/ShotMeasurement.h"
#include "history/HistoryFiles.h"
#include "listen/ShotDetector.h"
#include "log/LogHistory.h"
#include "res/ComboLists.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <unistd.h>
#include <utility>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tarvik {
namespace {

constexpr std::uint32_t kRate = 48000;
constexpr std::uint32_t kBlockFrames = kRate / 100; // 10 ms

WaveHeader Format(std::uint16_t bits) {
    WaveHeader h;
    h.nChannels = 2;
    h.wBitsPerSample = bits;
    h.nSamplesPerSec = kRate;
    h.nBlockAlign = static_cast<std::uint16_t>(bits / 4);
    h.nAvgBytesPerSec = kRate * h.nBlockAlign;
    return h;
}

// One second of stream: quiet noise below the threshold of Noise 5 and, when `shot`, one shot
// of 333 m/s over 1000 mm at half a second, with a ring of 30 frames on each impulse.
// Repeated, it is a shooter firing once a second.
struct SecondOfStream {
    std::vector<std::uint8_t> bytes;
    std::uint32_t frameSize;

    SecondOfStream(std::uint16_t bits, bool shot) : frameSize(bits / 4u) {
        bytes.resize(std::size_t{kRate} * frameSize);
        std::mt19937 rng(11);
        const int noise = bits == 8 ? 4 : 1200;
        const int peak = bits == 8 ? 100 : 20000;
        std::uniform_int_distribution<int> floor(-noise, noise);
        for (std::uint32_t f = 0; f < kRate; ++f)
            for (int c = 0; c < 2; ++c)
                Set(f, c, floor(rng));
        for (int c = 0; c < 2 && shot; ++c) {
            double v = peak;
            for (std::uint32_t k = 0; k < 30; ++k, v *= 0.8)
                Set(kRate / 2 + 144 * static_cast<std::uint32_t>(c) + k, c,
                    (k % 2 ? -1 : 1) * static_cast<int>(v));
        }
    }

    void Set(std::uint32_t frame, int channel, int value) {
        std::uint8_t* p = bytes.data() + std::size_t{frame} * frameSize +
                          static_cast<std::size_t>(channel) * (frameSize / 2);
        if (frameSize == 2) {
            *p = static_cast<std::uint8_t>(127 + value);
            return;
        }
        const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
        p[0] = static_cast<std::uint8_t>(u);
        p[1] = static_cast<std::uint8_t>(u >> 8);
    }
};

const SecondOfStream& StreamOf(std::int64_t bits, bool shot = true) {
    static const SecondOfStream eight(8, true), eightQuiet(8, false);
    static const SecondOfStream sixteen(16, true), sixteenQuiet(16, false);
    if (bits == 8)
        return shot ? eight : eightQuiet;
    return shot ? sixteen : sixteenQuiet;
}

// A minute in one buffer (11.52 MB at 16 bits), so that the bytes come from memory as a
// device's would, not from a second that stays in the cache: `shots` of them, one every
// 60 / shots seconds, and quiet seconds between.
const std::vector<std::uint8_t>& MinuteOf(std::int64_t bits, std::int64_t shots) {
    static const auto make = [](std::int64_t b, std::int64_t n) {
        std::vector<std::uint8_t> minute;
        for (std::int64_t s = 0; s < 60; ++s) {
            const SecondOfStream& second = StreamOf(b, n != 0 && s % (60 / n) == 0);
            minute.insert(minute.end(), second.bytes.begin(), second.bytes.end());
        }
        return minute;
    };
    static std::map<std::pair<std::int64_t, std::int64_t>, std::vector<std::uint8_t>> made;
    auto& minute = made[{bits, shots}];
    if (minute.empty())
        minute = make(bits, shots);
    return minute;
}

class CountingListener : public ShotListener {
public:
    // Whether each result's texts are formed, as when they are shown.
    explicit CountingListener(bool formTexts = false) : formTexts_(formTexts) {}
    std::uint64_t shots = 0, measured = 0;
    void OnShot(const DetectedShot& shot) override {
        ++shots;
        measured += shot.kind == ShotKind::Measured;
        benchmark::DoNotOptimize(shot.result.speed);
        if (formTexts_) {
            AnalysisResult shown = shot.result;
            FormResultTexts(shown);
            benchmark::DoNotOptimize(shown.speedText.data());
        }
    }
    void OnLoss(const StreamLoss&) override {}
    void OnEvent(const HeardEvent&) override {}

private:
    bool formTexts_;
};

ShotWindowLayout DefaultLayout(std::uint16_t bits) {
    return *LayOutShotWindow(Format(bits), MeterSettings{}, ListenSettings{});
}

// Feeds `seconds` of stream in 10 ms blocks.
void FeedSeconds(ShotDetector& detector, const SecondOfStream& stream, std::uint64_t seconds) {
    const std::size_t block = std::size_t{kBlockFrames} * stream.frameSize;
    for (std::uint64_t s = 0; s < seconds; ++s)
        for (std::size_t at = 0; at < stream.bytes.size(); at += block)
            detector.Feed(stream.bytes.data() + at, block);
}

void BM_ListenStream(benchmark::State& state) {
    const auto bits = static_cast<std::uint16_t>(state.range(0));
    const std::int64_t shots = state.range(1);
    const std::vector<std::uint8_t>& minute = MinuteOf(bits, shots);
    const ShotWindowLayout layout = DefaultLayout(bits);
    const std::size_t block = std::size_t{kBlockFrames} * layout.frameSize;
    std::uint64_t measured = 0;
    for (auto _ : state) {
        CountingListener listener;
        ShotDetector detector(Format(bits), MeterSettings{}, layout, listener);
        for (std::size_t at = 0; at < minute.size(); at += block)
            detector.Feed(minute.data() + at, block);
        measured = listener.measured;
    }
    if (measured != static_cast<std::uint64_t>(shots))
        state.SkipWithError("the stream's shots were not all measured");
    state.counters["shots"] = static_cast<double>(measured);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(minute.size()));
}

// The reference of the goal: the same minute copied at once into a buffer of its size.
void BM_MemcpyStream(benchmark::State& state) {
    const std::vector<std::uint8_t>& minute = MinuteOf(state.range(0), 60);
    std::vector<std::uint8_t> copy(minute.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), minute.data(), minute.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(minute.size()));
}

// A stricter one: the same 10 ms blocks copied in turn into a buffer of the detector's ring
// size, wrapping as the ring does; the copy that the detector itself makes.
void BM_MemcpyBlocks(benchmark::State& state) {
    const std::vector<std::uint8_t>& minute = MinuteOf(state.range(0), 60);
    const ShotWindowLayout layout = DefaultLayout(static_cast<std::uint16_t>(state.range(0)));
    std::vector<std::uint8_t> ring(std::size_t{layout.ringFrames} * layout.frameSize);
    const std::size_t block = std::size_t{kBlockFrames} * layout.frameSize;
    for (auto _ : state) {
        std::size_t at = 0;
        for (std::size_t from = 0; from < minute.size(); from += block) {
            const std::size_t first = std::min(block, ring.size() - at);
            std::memcpy(ring.data() + at, minute.data() + from, first);
            std::memcpy(ring.data(), minute.data() + from + first, block - first);
            at = (at + block) % ring.size();
        }
        benchmark::DoNotOptimize(ring.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(minute.size()));
}

// From the frame that completes a shot's window to the listener's result: the window taken
// out of the ring and analysed. The rest of each second is fed untimed.
void BM_ShotWindowToResult(benchmark::State& state) {
    const auto bits = static_cast<std::uint16_t>(state.range(0));
    const SecondOfStream& stream = StreamOf(bits);
    const ShotWindowLayout layout = DefaultLayout(bits);
    CountingListener listener(true);
    ShotDetector detector(Format(bits), MeterSettings{}, layout, listener);
    // The shot's window ends on this frame of each second.
    const std::size_t last = kRate / 2 - layout.preTrigger + layout.frames - 1;
    const std::size_t lastByte = last * stream.frameSize;
    const std::uint8_t* data = stream.bytes.data();
    for (auto _ : state) {
        state.PauseTiming();
        detector.Feed(data, lastByte);
        const std::uint64_t before = listener.measured;
        state.ResumeTiming();
        detector.Feed(data + lastByte, stream.frameSize);
        state.PauseTiming();
        if (listener.measured != before + 1)
            state.SkipWithError("the window's last frame gave no result");
        detector.Feed(data + lastByte + stream.frameSize,
                      stream.bytes.size() - lastByte - stream.frameSize);
        state.ResumeTiming();
    }
}

std::size_t HeapInUse() {
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#else
    return 0;
#endif
}

// Memory after a minute and after an hour of stream with a shot each second (3600 shots):
// the detector's own bytes and the heap in use; the goal is no growth at all.
void BM_ListenMemory(benchmark::State& state) {
    const auto bits = static_cast<std::uint16_t>(state.range(0));
    const SecondOfStream& stream = StreamOf(bits);
    for (auto _ : state) {
        CountingListener listener;
        ShotDetector detector(Format(bits), MeterSettings{}, DefaultLayout(bits), listener);
        FeedSeconds(detector, stream, 60);
        const std::size_t ownMinute = detector.MemoryBytes();
        const std::size_t heapMinute = HeapInUse();
        FeedSeconds(detector, stream, 3600 - 60);
        const std::size_t ownHour = detector.MemoryBytes();
        const std::size_t heapHour = HeapInUse();
        if (listener.measured != 3600)
            state.SkipWithError("the hour's 3600 shots were not all measured");
        state.counters["detector_bytes_minute"] = static_cast<double>(ownMinute);
        state.counters["detector_bytes_hour"] = static_cast<double>(ownHour);
        state.counters["heap_bytes_minute"] = static_cast<double>(heapMinute);
        state.counters["heap_bytes_hour"] = static_cast<double>(heapHour);
        state.counters["heap_growth"] =
            static_cast<double>(heapHour) - static_cast<double>(heapMinute);
    }
}

// A history of `entries` records and as many descriptions, with the shot log beside it that
// adopted them, in a folder of its own removed at the end of the case.
class HeardHistory {
public:
    explicit HeardHistory(std::size_t entries) {
        std::string pattern = std::filesystem::temp_directory_path() / "tarvik-recordbench-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        folder_ = pattern;
        store_ = folder_ + "/tarvik.dat";
        Write(store_, bench::MakeStoreBytes(entries));
        Write(store_ + ".desc", bench::MakeArchiveBytes(entries));
        const StoreLoad load = LoadResultsStore(store_);
        opened_ = load.opened && load.records.size() == entries;
        log_ = OpenLogBeside(store_, load.records, 1767092400);
    }
    ~HeardHistory() {
        log_ = ShotLog{};
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    bool Ready() const { return opened_ && log_.IsOpen(); }
    const std::string& Store() const { return store_; }
    const std::string& Folder() const { return folder_; }
    ShotLog& Log() { return log_; }

private:
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            std::abort();
    }
    std::string folder_, store_;
    bool opened_ = false;
    ShotLog log_;
};

// What the tool's listening does with a measured shot: the shot completed (comparison and
// precise figure), its record and empty description appended under the journal, and its row
// in the shot log. Each step's time is kept for the counters.
class RecordingListener : public ShotListener {
public:
    RecordingListener(HeardHistory& history, bool withLog) : history_(history), withLog_(withLog) {
        window_.Skip = 0;
    }
    std::uint64_t stored = 0, failed = 0;
    std::chrono::nanoseconds measure{}, append{}, log{};

    void OnShot(const DetectedShot& shot) override {
        using Clock = std::chrono::steady_clock;
        if (shot.kind != ShotKind::Measured) {
            ++failed;
            return;
        }
        const auto t0 = Clock::now();
        const ShotMeasurement measured =
            CompleteShot(shot.result, shot.wave, window_, 0.0, kModelItems[1]);
        const auto t1 = Clock::now();
        const ResultRecord record{++time_, shot.result.speed};
        const AppendOutcome outcome = AppendEntry(history_.Store(), record, &tail_);
        const auto t2 = Clock::now();
        bool logged = true;
        if (withLog_) {
            ShotConditions conditions;
            conditions.rate = kRate;
            conditions.bits = shot.wave.header.wBitsPerSample;
            conditions.distance = window_.Distance;
            conditions.noise = window_.Noise;
            conditions.waveFile = "shot-20261230-130000-0001.wav";
            logged = history_.Log().AddShot(
                MakeLogShot(record.time, record.speed, measured.precise, conditions), time_);
        }
        const auto t3 = Clock::now();
        measure += t1 - t0;
        append += t2 - t1;
        log += t3 - t2;
        if (outcome.status == AppendOutcome::Status::Appended && logged && measured.Measured())
            ++stored;
        else
            ++failed;
    }
    void OnLoss(const StreamLoss&) override {}
    void OnEvent(const HeardEvent&) override {}

private:
    HeardHistory& history_;
    bool withLog_;
    MeterSettings window_;
    ArchiveTail tail_;
    std::uint32_t time_ = 1800000000;
};

// From the frame that completes a shot's window to its result stored: the window analysed as
// in BM_ShotWindowToResult, then the shot recorded as above into a history of range(0)
// entries, with (range(1) = 1) or without its shot log row. Each append syncs five times: the
// journal and its folder, the store, the archive, and the folder once the journal is gone.
void BM_RecordHeardShot(benchmark::State& state) {
    constexpr std::uint16_t bits = 16;
    HeardHistory history(static_cast<std::size_t>(state.range(0)));
    if (!history.Ready()) {
        state.SkipWithError("the history was not made");
        return;
    }
    const SecondOfStream& stream = StreamOf(bits);
    const ShotWindowLayout layout = DefaultLayout(bits);
    RecordingListener listener(history, state.range(1) != 0);
    ShotDetector detector(Format(bits), MeterSettings{}, layout, listener);
    const std::size_t last = kRate / 2 - layout.preTrigger + layout.frames - 1;
    const std::size_t lastByte = last * stream.frameSize;
    const std::uint8_t* data = stream.bytes.data();
    for (auto _ : state) {
        state.PauseTiming();
        detector.Feed(data, lastByte);
        const std::uint64_t before = listener.stored;
        state.ResumeTiming();
        detector.Feed(data + lastByte, stream.frameSize);
        state.PauseTiming();
        if (listener.stored != before + 1) {
            state.SkipWithError("the window's last frame gave no stored result");
            break;
        }
        detector.Feed(data + lastByte + stream.frameSize,
                      stream.bytes.size() - lastByte - stream.frameSize);
        state.ResumeTiming();
    }
    const auto perShot = [&](std::chrono::nanoseconds total) {
        return benchmark::Counter(static_cast<double>(total.count()) / 1e3,
                                  benchmark::Counter::kAvgIterations);
    };
    state.counters["measure_us"] = perShot(listener.measure);
    state.counters["append_us"] = perShot(listener.append);
    state.counters["log_us"] = perShot(listener.log);
}

// The references: the bare 8-byte record appended to a store (open, lock, write, sync,
// close), and 8 bytes written and synced to an open file, in the same folder kind.
void BM_BareStoreAppend(benchmark::State& state) {
    HeardHistory history(100);
    const std::string store = history.Folder() + "/bare.dat";
    std::uint32_t time = 1800000000;
    for (auto _ : state) {
        if (!AppendResult(store, ResultRecord{++time, 250.f})) {
            state.SkipWithError("append failed");
            break;
        }
    }
}

void BM_WriteFsync8(benchmark::State& state) {
    HeardHistory history(100);
    const std::string path = history.Folder() + "/synced.bin";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) {
        state.SkipWithError("cannot open");
        return;
    }
    const char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (auto _ : state) {
        if (::write(fd, bytes, sizeof bytes) != static_cast<ssize_t>(sizeof bytes) ||
            ::fsync(fd) != 0) {
            state.SkipWithError("write failed");
            break;
        }
    }
    ::close(fd);
}

BENCHMARK(BM_RecordHeardShot)
    ->ArgNames({"entries", "log"})
    ->ArgsProduct({{100, 10'000, 1'000'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareStoreAppend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFsync8)->Unit(benchmark::kMillisecond);

// A shot every second, every five seconds, none.
BENCHMARK(BM_ListenStream)
    ->ArgNames({"bits", "shots"})
    ->ArgsProduct({{16, 8}, {60, 12, 0}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyStream)->ArgName("bits")->Arg(16)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyBlocks)->ArgName("bits")->Arg(16)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShotWindowToResult)->ArgName("bits")->Arg(16)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListenMemory)
    ->ArgName("bits")
    ->Arg(16)
    ->Arg(8)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarvik
