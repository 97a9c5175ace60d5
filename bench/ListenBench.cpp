// The shot detection over a continuous stream: its throughput on a minute of stream fed in
// 10 ms blocks beside memcpy of the same bytes (the whole minute at once, and the same blocks
// into a buffer of the ring's size), the time from the last frame of a shot's window to its
// result, and the memory after an hour of stream against the memory after a minute.
#include "listen/ShotDetector.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <random>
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
    std::uint64_t shots = 0, measured = 0;
    void OnShot(const DetectedShot& shot) override {
        ++shots;
        measured += shot.kind == ShotKind::Measured;
        benchmark::DoNotOptimize(shot.result.speed);
    }
    void OnLoss(const StreamLoss&) override {}
    void OnEvent(const HeardEvent&) override {}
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
    CountingListener listener;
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
