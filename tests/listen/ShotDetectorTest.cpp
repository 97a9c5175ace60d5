#include "listen/ShotDetector.h"
#include "core/Analysis.h"
#include "core/ImpulseSearch.h"
#include "core/Progress.h"
#include "res/StringTable.h"
#include "tests/support/StreamScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tarvik {
namespace {

using testsupport::StreamBuilder;
using testsupport::StreamConsumer;
using testsupport::StreamStep;

WaveHeader Format(int bits, std::uint32_t rate) {
    WaveHeader h;
    h.nChannels = 2;
    h.wBitsPerSample = static_cast<std::uint16_t>(bits);
    h.nSamplesPerSec = rate;
    h.nBlockAlign = static_cast<std::uint16_t>(bits / 4);
    h.nAvgBytesPerSec = rate * h.nBlockAlign;
    return h;
}

// A shot as the listener saw it, with a copy of its window.
struct Seen {
    std::uint32_t number = 0;
    ShotKind kind = ShotKind::Measured;
    std::uint64_t windowStart = 0, triggerFrame = 0, firstImpulse = 0;
    double at = 0;
    AnalysisResult result;
    WaveHeader header;
    std::vector<std::uint8_t> wave;
};

struct Heard {
    std::vector<Seen> shots;
    std::vector<StreamLoss> losses;
    std::vector<HeardEvent> events;
    ShotWindowLayout layout;
    std::uint32_t misses = 0;
    std::uint64_t lost = 0;
};

// Feeds a script's blocks to a detector and keeps what it reports.
class Listener : public ShotListener, public StreamConsumer {
public:
    explicit Listener(Heard& heard) : heard_(heard) {}
    ShotDetector* detector = nullptr;

    void Deliver(const std::uint8_t* data, std::size_t bytes) override {
        detector->Feed(data, bytes);
    }
    void Lost(std::uint64_t frames) override { detector->Lose(frames); }

    void OnShot(const DetectedShot& shot) override {
        Seen s{shot.number,       shot.kind,         shot.windowStart,
               shot.triggerFrame, shot.firstImpulse, shot.at,
               shot.result,       shot.wave.header,  {}};
        s.wave.assign(shot.wave.data, shot.wave.data + shot.wave.length);
        // As whoever shows or stores the result forms them.
        FormResultTexts(s.result);
        heard_.shots.push_back(std::move(s));
    }
    void OnLoss(const StreamLoss& loss) override { heard_.losses.push_back(loss); }
    void OnEvent(const HeardEvent& event) override {
        heard_.events.push_back(event);
        FormResultTexts(heard_.events.back().result);
    }

private:
    Heard& heard_;
};

struct Listening {
    MeterSettings meter; // Distance 1000, Noise 5, Skip 100
    ListenSettings listen;
    std::uint32_t ringFrames = 0;
};

Heard Listen(const StreamBuilder& stream, const Listening& setup,
             const std::vector<StreamStep>& steps, bool finish = true) {
    Heard heard;
    const WaveHeader format = Format(stream.Bits(), stream.Rate());
    const auto layout = LayOutShotWindow(format, setup.meter, setup.listen, setup.ringFrames);
    if (!layout) {
        ADD_FAILURE() << "no layout";
        return heard;
    }
    heard.layout = *layout;
    Listener listener(heard);
    ShotDetector detector(format, setup.meter, *layout, listener);
    listener.detector = &detector;
    testsupport::Play(stream.Bytes(), stream.FrameSize(), steps, listener);
    if (finish)
        detector.Finish();
    heard.misses = detector.Misses();
    heard.lost = detector.LostFrames();
    EXPECT_EQ(detector.Shots(), heard.shots.size());
    return heard;
}

// 10 ms blocks, as a sound server delivers them.
std::vector<StreamStep> TenMs(const StreamBuilder& s) {
    return {{s.Rate() / 100 * s.FrameSize(), 0}};
}

int Peak(int bits) {
    return bits == 8 ? 100 : 20000;
}
int Floor(int bits) {
    return bits == 8 ? 3 : 800; // below the threshold of Noise 5 (6 and 1638)
}

AnalysisResult AnalyzeAlone(const Seen& shot, MeterSettings meter) {
    meter.Skip = 0;
    std::array<std::uint32_t, 2> markPos{};
    SilentProgress progress;
    const WaveView view{shot.wave.data(), static_cast<std::uint32_t>(shot.wave.size()),
                        shot.header};
    return AnalyzeWave(view, meter, markPos, progress);
}

void ExpectSameTexts(const AnalysisResult& a, const AnalysisResult& b) {
    EXPECT_EQ(a.outcome, b.outcome);
    EXPECT_EQ(a.i1, b.i1);
    EXPECT_EQ(a.i2, b.i2);
    EXPECT_EQ(a.time1Text, b.time1Text);
    EXPECT_EQ(a.time2Text, b.time2Text);
    EXPECT_EQ(a.speedText, b.speedText);
    EXPECT_EQ(a.speedTip, b.speedTip);
    EXPECT_EQ(a.terrText, b.terrText);
    EXPECT_EQ(a.terrTip, b.terrTip);
    EXPECT_EQ(a.serrText, b.serrText);
    EXPECT_EQ(a.serrTip, b.serrTip);
}

void ExpectSameShots(const Heard& got, const Heard& want) {
    ASSERT_EQ(got.shots.size(), want.shots.size());
    for (std::size_t i = 0; i < got.shots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got.shots[i].kind, want.shots[i].kind);
        EXPECT_EQ(got.shots[i].windowStart, want.shots[i].windowStart);
        EXPECT_EQ(got.shots[i].triggerFrame, want.shots[i].triggerFrame);
        EXPECT_EQ(got.shots[i].wave, want.shots[i].wave);
        ExpectSameTexts(got.shots[i].result, want.shots[i].result);
    }
}

// The frames of the stream from `frame` on, as many as `count`.
std::vector<std::uint8_t> StreamFrames(const StreamBuilder& s, std::uint64_t frame,
                                       std::size_t count) {
    const auto from = s.Bytes().begin() + static_cast<std::ptrdiff_t>(frame * s.FrameSize());
    return {from, from + static_cast<std::ptrdiff_t>(count * s.FrameSize())};
}

// --- The window's layout ---

struct LayoutCase {
    int bits;
    std::uint32_t rate, distance, minSpeed, holdOff, skip;
    std::uint32_t pre, flight, margin;
    std::uint64_t skipFrames, holdOffFrames;
};

TEST(ShotWindowLayout, FramesForFormatAndSettings) {
    const LayoutCase cases[] = {
        {16, 48000, 1000, 20, 250, 100, 48, 2400, 480, 4800, 12000},
        {8, 8000, 1000, 20, 250, 100, 8, 400, 80, 800, 2000},
        {16, 44100, 1500, 30, 0, 0, 44, 2205, 441, 0, 0},
        // 333 mm at 7 m/s is 524.475 frames: a flight rounded up, never cut short.
        {16, 11025, 333, 7, 1000, 100, 11, 525, 110, 1102, 11025},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits " << c.rate << " Hz");
        MeterSettings meter;
        meter.Distance = c.distance;
        meter.Skip = c.skip;
        const auto layout =
            LayOutShotWindow(Format(c.bits, c.rate), meter, ListenSettings{c.minSpeed, c.holdOff});
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->preTrigger, c.pre);
        EXPECT_EQ(layout->flight, c.flight);
        EXPECT_EQ(layout->margin, c.margin);
        EXPECT_EQ(layout->frames, c.pre + c.flight + c.margin);
        EXPECT_EQ(layout->skip, c.skipFrames);
        EXPECT_EQ(layout->holdOff, c.holdOffFrames);
        EXPECT_EQ(layout->ringFrames, std::bit_ceil(2 * layout->frames + kScanBlockFrames));
        EXPECT_EQ(layout->frameSize, static_cast<std::uint32_t>(c.bits / 4));
    }
}

TEST(ShotWindowLayout, RefusesWhatCannotBeListenedTo) {
    const MeterSettings meter;
    WaveHeader mono = Format(16, 48000);
    mono.nChannels = 1;
    MeterSettings far;
    far.Distance = 4000000000u; // a window far beyond a wave's 32-bit length
    EXPECT_FALSE(LayOutShotWindow(mono, meter, {}));
    EXPECT_FALSE(LayOutShotWindow(Format(24, 48000), meter, {}));
    EXPECT_FALSE(LayOutShotWindow(Format(12, 48000), meter, {}));
    EXPECT_FALSE(LayOutShotWindow(Format(16, 0), meter, {}));
    EXPECT_FALSE(LayOutShotWindow(Format(16, 48000), meter, ListenSettings{0, 250}));
    EXPECT_FALSE(LayOutShotWindow(Format(16, 48000), far, ListenSettings{1, 250}));
    // A ring asked for larger than the default is rounded up to a power of two.
    EXPECT_EQ(LayOutShotWindow(Format(16, 48000), meter, {}, 100000)->ringFrames, 131072u);
}

// --- Each shot measured as the analysis measures its window ---

struct ShotCase {
    int bits;
    std::uint32_t rate;
    std::int32_t frames; // second impulse minus first; negative when the second sensor is first
};

TEST(ShotDetector, MeasuresEachShotAsTheAnalysisOfItsWindow) {
    const ShotCase cases[] = {
        {16, 48000, 144},
        {8, 48000, 144},
        {16, 44100, -132},
        {8, 8000, 10},
        // The slowest shot the window is laid out for: 1000 mm at 20 m/s.
        {16, 8000, 400},
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits " << c.rate << " Hz " << c.frames);
        StreamBuilder s(c.bits, c.rate, 3.0, Floor(c.bits));
        const std::uint64_t shotAt[] = {c.rate / 2 + 37, c.rate * 3 / 2 + 5};
        for (std::uint64_t f : shotAt)
            s.Shot(f, f + c.frames, Peak(c.bits));
        Listening setup;
        // 10 frames at 8000 Hz is 800 m/s, beyond the plausible default: here only the
        // window's measurement is looked at.
        setup.listen.MaxSpeed = 1000;
        const Heard heard = Listen(s, setup, TenMs(s));
        ASSERT_EQ(heard.shots.size(), 2u);
        const std::uint32_t pre = heard.layout.preTrigger;
        for (std::size_t i = 0; i < 2; ++i) {
            const Seen& shot = heard.shots[i];
            const std::uint64_t first = std::min<std::uint64_t>(shotAt[i], shotAt[i] + c.frames);
            EXPECT_EQ(shot.number, i + 1);
            EXPECT_EQ(shot.kind, ShotKind::Measured);
            EXPECT_EQ(shot.triggerFrame, first);
            EXPECT_EQ(shot.windowStart, first - pre);
            EXPECT_EQ(shot.firstImpulse, first);
            EXPECT_DOUBLE_EQ(shot.at, static_cast<double>(first) / c.rate);
            EXPECT_EQ(shot.header, Format(c.bits, c.rate));
            EXPECT_EQ(shot.wave, StreamFrames(s, shot.windowStart, heard.layout.frames));
            const std::uint32_t i1 = static_cast<std::uint32_t>(shotAt[i] - shot.windowStart);
            const std::uint32_t i2 = static_cast<std::uint32_t>(i1 + c.frames);
            ExpectSameTexts(shot.result, MeasureSpeed(i1, i2, c.rate, setup.meter.Distance));
            ExpectSameTexts(shot.result, AnalyzeAlone(shot, setup.meter));
        }
        EXPECT_EQ(heard.misses, 0u);
    }
}

TEST(ShotDetector, SwappedChannelsGiveTheSameSpeedWithTheTimesExchanged) {
    for (int bits : {8, 16}) {
        SCOPED_TRACE(bits);
        StreamBuilder s(bits, 44100, 2.0, Floor(bits));
        s.Shot(30000, 30132, Peak(bits));
        const Heard straight = Listen(s, {}, TenMs(s));
        const Heard swapped = Listen(s.SwapChannels(), {}, TenMs(s));
        ASSERT_EQ(straight.shots.size(), 1u);
        ASSERT_EQ(swapped.shots.size(), 1u);
        const AnalysisResult& a = straight.shots[0].result;
        const AnalysisResult& b = swapped.shots[0].result;
        EXPECT_EQ(a.speedText, "334.09 m/s");
        EXPECT_EQ(b.speedText, a.speedText);
        EXPECT_EQ(b.speedTip, a.speedTip);
        EXPECT_EQ(b.serrText, a.serrText);
        EXPECT_EQ(b.terrTip, a.terrTip);
        EXPECT_EQ(b.time1Text, a.time2Text);
        EXPECT_EQ(b.time2Text, a.time1Text);
        EXPECT_EQ(swapped.shots[0].at, straight.shots[0].at);
    }
}

// --- Nothing lost at block edges or at the ring's wrap ---

TEST(ShotDetector, BlockSizesDoNotChangeWhatIsFound) {
    for (int bits : {8, 16}) {
        StreamBuilder s(bits, 48000, 4.0, Floor(bits));
        const std::size_t fs = s.FrameSize();
        // Impulses on the last frame of a 10 ms block, on the first of one, and a window that
        // spans several blocks.
        s.Shot(480 * 100 - 1, 480 * 100 + 143, Peak(bits));
        s.Shot(480 * 200, 480 * 200 - 96, Peak(bits));
        s.Shot(480 * 300 + 200, 480 * 300 + 200 + 2300, Peak(bits));
        const Heard whole = Listen(s, {}, {{s.Bytes().size(), 0}});
        ASSERT_EQ(whole.shots.size(), 3u);
        const std::vector<std::vector<StreamStep>> scripts = {
            {{1, 0}},          // byte by byte: frames split everywhere
            {{3, 0}},          // samples split too
            {{fs, 0}},         // frame by frame
            {{7 * fs + 1, 0}}, // blocks and frames out of step
            {{480 * fs, 0}},   // 10 ms
            // Uneven, now and then larger.
            testsupport::Cycle({5, 4093, 1, 65536}, s.Bytes().size()),
        };
        for (const auto& steps : scripts) {
            SCOPED_TRACE(testing::Message() << bits << " bits, first block " << steps[0].bytes);
            ExpectSameShots(Listen(s, {}, steps), whole);
        }
    }
}

// Whatever the threshold, the bytes round it and where the blocks fall, an 8-bit stream starts a
// window on the very frame that the scans' search finds first: random quiet bytes up to the
// threshold's edges on both sides, and lone loud samples (one byte past an edge or anywhere
// beyond) far enough apart that each starts one. A faster block test must keep this.
TEST(ShotDetector, TheEightBitBlockTestStartsWhereTheScansSearchFinds) {
    std::mt19937 rng(28);
    for (std::uint32_t noise : {0u, 1u, 5u, 37u, 99u, 100u}) {
        Listening setup;
        setup.meter.Noise = noise;
        const std::int32_t threshold = DetectionThreshold(noise, true);
        const int lo = std::max(0, 127 - threshold), hi = std::min(255, 127 + threshold);
        const WaveHeader format = Format(8, 48000);
        const auto layout = LayOutShotWindow(format, setup.meter, setup.listen);
        ASSERT_TRUE(layout);
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(testing::Message() << "noise " << noise << ", round " << round);
            std::vector<std::uint8_t> bytes(2 * 48000 * 3);
            std::uniform_int_distribution<int> quiet(lo, hi);
            for (auto& b : bytes)
                b = static_cast<std::uint8_t>(quiet(rng));
            // Past the skip time, then one loud sample every window and a little more.
            std::vector<int> louder;
            for (int v = 0; v < 256; ++v)
                if (v < lo || v > hi)
                    louder.push_back(v);
            if (louder.empty())
                continue;
            std::uniform_int_distribution<std::size_t> pick(0, louder.size() - 1);
            std::uniform_int_distribution<std::uint64_t> gap(layout->frames + layout->preTrigger,
                                                             2 * layout->frames);
            std::uint64_t frame = layout->skip + gap(rng);
            for (; frame < bytes.size() / 2; frame += gap(rng)) {
                const bool edge = rng() % 2 == 0;
                int v = louder[pick(rng)];
                if (edge && lo > 0 && (hi == 255 || rng() % 2 == 0))
                    v = lo - 1;
                else if (edge && hi < 255)
                    v = hi + 1;
                bytes[2 * frame + rng() % 2] = static_cast<std::uint8_t>(v);
            }
            // Where the scans' own search finds each, from just past the window before it.
            const ForwardSearch<true, 2> search(bytes.data(), 2, threshold);
            std::vector<std::uint64_t> want;
            for (std::uint64_t at = 2 * layout->skip; at < bytes.size();) {
                at = search.FindEither(at, bytes.size());
                if (at >= bytes.size())
                    break;
                want.push_back(at / 2);
                at += 2 * (layout->frames - layout->preTrigger);
            }
            ASSERT_FALSE(want.empty());
            Heard heard;
            Listener listener(heard);
            ShotDetector detector(format, setup.meter, *layout, listener);
            listener.detector = &detector;
            testsupport::Play(
                bytes, 2, testsupport::Cycle({960, 1, 4093, 258, 65536}, bytes.size()), listener);
            detector.Finish();
            std::vector<std::uint64_t> got;
            for (const Seen& shot : heard.shots)
                got.push_back(shot.triggerFrame);
            for (const HeardEvent& event : heard.events)
                got.push_back(event.frame);
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, want);
        }
    }
}

TEST(ShotDetector, WindowsAcrossTheRingsWrapMeasureAsInsideIt) {
    StreamBuilder s(16, 48000, 6.0, Floor(16));
    const Listening plain;
    const auto layout = LayOutShotWindow(Format(16, 48000), plain.meter, plain.listen);
    ASSERT_TRUE(layout);
    // The smallest ring, and windows laid so that each one straddles its wrap.
    Listening small;
    small.ringFrames = layout->ringFrames;
    const std::uint64_t ring = small.ringFrames;
    std::vector<std::uint64_t> triggers;
    for (std::uint64_t wrap = 2 * ring; wrap + ring < s.Frames(); wrap += 3 * ring) {
        const std::uint64_t start = wrap - layout->frames / 2;
        triggers.push_back(start + layout->preTrigger);
        s.Shot(triggers.back(), triggers.back() + 144, Peak(16));
    }
    ASSERT_GE(triggers.size(), 3u);
    Listening large;
    large.ringFrames = 40 * layout->frames;
    const Heard reference = Listen(s, large, TenMs(s));
    ASSERT_EQ(reference.shots.size(), triggers.size());
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        EXPECT_EQ(reference.shots[i].triggerFrame, triggers[i]);
        EXPECT_EQ(reference.shots[i].result.speedText, "333.33 m/s");
    }
    ExpectSameShots(Listen(s, small, TenMs(s)), reference);
    // One block of the whole stream: written into the small ring piece by piece.
    ExpectSameShots(Listen(s, small, {{s.Bytes().size(), 0}}), reference);
}

// --- What starts a shot, and what does not ---

TEST(ShotDetector, StartsOnlyAboveTheThreshold) {
    struct Case {
        int bits;
        int peak;
        std::size_t shots;
    };
    // Noise 5: a magnitude must exceed 6 (8-bit) or 1638 (16-bit); equal is not enough.
    const Case cases[] = {{8, 6, 0}, {8, 7, 1}, {16, 1638, 0}, {16, 1639, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, peak " << c.peak);
        StreamBuilder s(c.bits, 48000, 1.0);
        s.Shot(24000, 24144, c.peak);
        EXPECT_EQ(Listen(s, {}, TenMs(s)).shots.size(), c.shots);
    }
}

TEST(ShotDetector, ShotsInTheSkipTimeAreNotShots) {
    struct Case {
        std::int64_t fromSkip; // the first impulse's frame counted from the end of the skip
        std::uint32_t second;  // frames from the first impulse to the second
        std::vector<ShotKind> shots;
    };
    const Case cases[] = {
        {-2400, 144, {}}, // well inside
        // Inside, with rings that reach past the skip: never quiet before the first frame after.
        {-5, 10, {}},
        // Only the second impulse after the skip: a shot of one channel, never a result.
        {-100, 144, {ShotKind::OneChannel}},
        // The first frame after the skip; the pre-trigger lies in the quiet skip time.
        {0, 144, {ShotKind::Measured}},
        {2400, 144, {ShotKind::Measured}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromSkip);
        StreamBuilder s(16, 48000, 1.0, Floor(16));
        const auto first = static_cast<std::uint64_t>(4800 + c.fromSkip); // Skip 100 ms
        s.Shot(first, first + c.second, Peak(16));
        const Heard heard = Listen(s, {}, TenMs(s));
        std::vector<ShotKind> kinds;
        for (const Seen& shot : heard.shots)
            kinds.push_back(shot.kind);
        EXPECT_EQ(kinds, c.shots);
        if (kinds == std::vector<ShotKind>{ShotKind::Measured}) {
            EXPECT_EQ(heard.shots[0].triggerFrame, first);
            EXPECT_EQ(heard.shots[0].result.speedText, "333.33 m/s");
        }
    }
}

TEST(ShotDetector, NoSecondShotBeforeTheHoldOffAndTheWindowAreOver) {
    struct Case {
        std::uint32_t holdOff;  // ms
        std::uint32_t secondMs; // the second shot after the first
        std::size_t shots;
    };
    const Case cases[] = {
        {250, 100, 1},
        {250, 240, 1},
        {250, 260, 2},
        {250, 600, 2},
        // Without a hold-off the window still holds the first shot (61 ms at 48000 Hz).
        {0, 40, 1},
        {0, 80, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.holdOff << " ms hold-off, " << c.secondMs << " ms");
        StreamBuilder s(16, 48000, 2.0, Floor(16));
        const std::uint64_t first = 24000, second = first + 48 * c.secondMs;
        s.Shot(first, first + 144, Peak(16)).Shot(second, second + 100, Peak(16));
        Listening setup;
        setup.listen.HoldOff = c.holdOff;
        const Heard heard = Listen(s, setup, TenMs(s));
        ASSERT_EQ(heard.shots.size(), c.shots);
        EXPECT_EQ(heard.shots[0].result.speedText, "333.33 m/s");
        if (c.shots == 2) {
            EXPECT_EQ(heard.shots[1].triggerFrame, second);
            EXPECT_EQ(heard.shots[1].result.speedText, "480.00 m/s");
        }
        EXPECT_EQ(heard.misses, 0u);
    }
}

TEST(ShotDetector, EchoesAndRingDownAreNeverASecondShot) {
    const std::uint64_t first = 24000;
    StreamBuilder clean(16, 48000, 2.0, Floor(16));
    clean.Shot(first, first + 144, Peak(16));
    const Heard reference = Listen(clean, {}, TenMs(clean));
    ASSERT_EQ(reference.shots.size(), 1u);

    StreamBuilder echoes = clean;
    // One echo inside the window, after both impulses, and one after the window.
    echoes.Shot(first + 48 * 20, first + 48 * 20 + 144, Peak(16) / 2);
    echoes.Shot(first + 48 * 120, first + 48 * 120 + 144, Peak(16) / 3);
    const Heard echoed = Listen(echoes, {}, TenMs(echoes));
    ASSERT_EQ(echoed.shots.size(), 1u);
    ExpectSameTexts(echoed.shots[0].result, reference.shots[0].result);

    // A ring-down that outlasts the hold-off: the next shot needs quiet before it.
    StreamBuilder ringing = clean;
    ringing.Loud(first + 200, 48 * 400, 3000);
    const Heard rang = Listen(ringing, {}, TenMs(ringing));
    ASSERT_EQ(rang.shots.size(), 1u);
    ExpectSameTexts(rang.shots[0].result, reference.shots[0].result);
}

// --- Noise, echoes and the hold-off: never a shot, always told ---

TEST(ShotDetector, NoiseIsToldOnceAndTheShotAfterItIsCaught) {
    // The range's case: a second of quiet, half a second of noise, a little quiet, then a shot
    // of two 3 ms 4 kHz bursts 5 ms apart (200 m/s over 1000 mm).
    struct Case {
        const char* what;
        std::uint32_t quietMs; // from the noise's end to the shot
        int kind;              // 0 white noise, 1 a hiss, 2 a hum
    };
    const Case cases[] = {
        {"white noise at 0.12, shot 5 ms after", 5, 0},
        {"white noise at 0.12, shot 100 ms after", 100, 0},
        {"a hiss crossing the threshold now and then, shot 5 ms after", 5, 1},
        {"a hiss, shot 100 ms after", 100, 1},
        {"a 1 kHz hum, shot 5 ms after", 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StreamBuilder s(16, 48000, 2.5);
        const std::uint64_t noiseAt = 48000, noiseFrames = 24000;
        if (c.kind == 0)
            s.Noise(noiseAt, noiseFrames, 3932); // sox's whitenoise vol 0.12
        else if (c.kind == 1)
            s.Noise(noiseAt, noiseFrames, 655, true); // the threshold at 2.5 sigma
        else
            s.Tone(0, noiseAt, noiseFrames, 1000, 8000).Tone(1, noiseAt, noiseFrames, 1000, 8000);
        const std::uint64_t shot = noiseAt + noiseFrames + 48 * c.quietMs;
        s.Tone(0, shot, 144, 4000, 16384).Tone(1, shot + 240, 144, 4000, 16384);
        const Heard heard = Listen(s, {}, TenMs(s));
        ASSERT_EQ(heard.events.size(), 1u);
        EXPECT_EQ(heard.events[0].kind, EventKind::Noise);
        EXPECT_EQ(heard.events[0].after, 0u);
        EXPECT_NEAR(heard.events[0].at, 1.0, 0.001);
        EXPECT_NEAR(heard.events[0].seconds, 0.5, 0.002);
        ASSERT_EQ(heard.shots.size(), 1u);
        EXPECT_EQ(heard.shots[0].kind, ShotKind::Measured);
        EXPECT_EQ(heard.shots[0].number, 1u);
        EXPECT_EQ(heard.shots[0].triggerFrame, shot + 1); // a sine's first sample is 0
        EXPECT_EQ(heard.shots[0].result.speedText, "200.00 m/s");
        EXPECT_EQ(heard.misses, 0u);
    }
}

TEST(ShotDetector, EchoesOfAResultAreToldAsEchoesNeverShots) {
    // Echoes off the range's walls 250-450 ms after the shot, past the hold-off: the shot's
    // delay, fainter. A fainter shot of another delay, and one as loud, are shots.
    for (std::uint32_t echoMs : {255u, 300u, 350u, 442u}) {
        SCOPED_TRACE(echoMs);
        StreamBuilder s(16, 48000, 3.0, Floor(16));
        const std::uint64_t first = 24000, echo = first + 48 * echoMs;
        s.Shot(first, first + 144, Peak(16)).Shot(echo, echo + 144, Peak(16) / 3);
        s.Shot(first + 48000, first + 48000 + 100, Peak(16) / 3);
        s.Shot(first + 96000, first + 96000 + 100, Peak(16) / 3);
        const Heard heard = Listen(s, {}, TenMs(s));
        ASSERT_EQ(heard.events.size(), 1u);
        EXPECT_EQ(heard.events[0].kind, EventKind::Echo);
        EXPECT_EQ(heard.events[0].frame, echo);
        EXPECT_DOUBLE_EQ(heard.events[0].at, static_cast<double>(echo) / 48000);
        EXPECT_EQ(heard.events[0].after, 1u);
        EXPECT_EQ(heard.events[0].result.speedText, "333.33 m/s");
        ASSERT_EQ(heard.shots.size(), 3u);
        EXPECT_EQ(heard.shots[0].result.speedText, "333.33 m/s");
        // The same delay and level as the one before, a second later: a shot.
        EXPECT_EQ(heard.shots[1].result.speedText, "480.00 m/s");
        EXPECT_EQ(heard.shots[2].result.speedText, "480.00 m/s");
        EXPECT_EQ(heard.misses, 0u);
    }
}

TEST(ShotDetector, SoundsInsideTheHoldOffAreToldWithTheirTimes) {
    for (std::uint32_t secondMs : {100u, 240u}) {
        SCOPED_TRACE(secondMs);
        StreamBuilder s(16, 48000, 2.0, Floor(16));
        const std::uint64_t first = 24000, second = first + 48 * secondMs;
        s.Shot(first, first + 144, Peak(16)).Shot(second, second + 100, Peak(16));
        const Heard heard = Listen(s, {}, TenMs(s));
        ASSERT_EQ(heard.shots.size(), 1u);
        ASSERT_EQ(heard.events.size(), 1u);
        EXPECT_EQ(heard.events[0].kind, EventKind::HeldOff);
        EXPECT_EQ(heard.events[0].frame, second);
        EXPECT_EQ(heard.events[0].after, 1u);
        EXPECT_EQ(heard.events[0].result.speedText, "480.00 m/s");
    }
}

TEST(ShotDetector, ImpulsesTooCloseForAShotAreAMissWithTheirReason) {
    StreamBuilder s(16, 48000, 2.0, Floor(16));
    const std::uint64_t first = 24000;
    s.Shot(first, first + 48, Peak(16));                 // 1000 m/s
    s.Shot(first + 48000, first + 48000 + 96, Peak(16)); // 500 m/s, the fastest plausible
    const Heard heard = Listen(s, {}, TenMs(s));
    ASSERT_EQ(heard.shots.size(), 2u);
    EXPECT_EQ(heard.shots[0].kind, ShotKind::TooFast);
    ASSERT_TRUE(heard.shots[0].result.message);
    EXPECT_EQ(heard.shots[0].result.message->id, IDS_MISS_TOO_FAST);
    EXPECT_EQ(heard.shots[1].kind, ShotKind::Measured);
    EXPECT_EQ(heard.shots[1].result.speedText, "500.00 m/s");
    EXPECT_EQ(heard.misses, 1u);
}

// The maximum speed as set, and the direction when only the expected one counts: the shot from
// the other side (the same flight, channels swapped) is a miss with its reason, and counts as
// one; without the option it is a result.
TEST(ShotDetector, TheSetMaximumAndTheExpectedDirectionMakeMisses) {
    StreamBuilder s(16, 48000, 3.0, Floor(16));
    s.Shot(24000, 24000 + 144, Peak(16));   // 333.33 m/s
    s.Shot(72000 + 120, 72000, Peak(16));   // 400 m/s, the 2nd sensor first
    s.Shot(120000, 120000 + 120, Peak(16)); // 400 m/s
    struct Case {
        std::uint32_t maxSpeed;
        bool expectedOnly;
        std::vector<ShotKind> kinds;
    } cases[] = {
        {500, false, {ShotKind::Measured, ShotKind::Measured, ShotKind::Measured}},
        {350, false, {ShotKind::Measured, ShotKind::TooFast, ShotKind::TooFast}},
        {500, true, {ShotKind::Measured, ShotKind::WrongWay, ShotKind::Measured}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxSpeed << " " << c.expectedOnly);
        Listening setup;
        setup.listen.MaxSpeed = c.maxSpeed;
        setup.listen.ExpectedDirectionOnly = c.expectedOnly;
        const Heard heard = Listen(s, setup, TenMs(s));
        ASSERT_EQ(heard.shots.size(), c.kinds.size());
        std::uint32_t misses = 0;
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            EXPECT_EQ(heard.shots[i].kind, c.kinds[i]) << i;
            if (c.kinds[i] == ShotKind::WrongWay) {
                ASSERT_TRUE(heard.shots[i].result.message);
                EXPECT_EQ(heard.shots[i].result.message->id, IDS_IMPLAUSIBLE_DIRECTION);
            }
            misses += c.kinds[i] != ShotKind::Measured;
        }
        EXPECT_EQ(heard.misses, misses);
    }
}

// --- Misses ---

TEST(ShotDetector, AWindowWithoutTwoImpulsesIsAMissNeverAResult) {
    struct Case {
        const char* what;
        int channel0, channel1; // peaks; 0 for none
        std::int32_t frames;    // second minus first
        ShotKind kind;
        AnalysisResult::Outcome outcome;
    };
    const Case cases[] = {
        {"first sensor only", Peak(16), 0, 0, ShotKind::OneChannel,
         AnalysisResult::Outcome::NoPeak},
        {"second sensor only", 0, Peak(16), 0, ShotKind::OneChannel,
         AnalysisResult::Outcome::NoPeak},
        {"both in one frame", Peak(16), Peak(16), 0, ShotKind::PeaksEqual,
         AnalysisResult::Outcome::PeaksEqual},
        // The second impulse after the window: too slow to be timed.
        {"second too late", Peak(16), Peak(16), 2400 + 480 + 10, ShotKind::OneChannel,
         AnalysisResult::Outcome::NoPeak},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StreamBuilder s(16, 48000, 2.0, Floor(16));
        const std::uint64_t first = 24000;
        if (c.channel0)
            s.Impulse(0, first, c.channel0);
        if (c.channel1)
            s.Impulse(1, first + static_cast<std::uint64_t>(c.frames), c.channel1);
        s.Shot(first + 48000, first + 48000 + 144, Peak(16)); // a real shot after it
        const Heard heard = Listen(s, {}, TenMs(s));
        ASSERT_EQ(heard.shots.size(), 2u);
        EXPECT_EQ(heard.shots[0].number, 1u);
        EXPECT_EQ(heard.shots[0].kind, c.kind);
        EXPECT_EQ(heard.shots[0].result.outcome, c.outcome);
        EXPECT_EQ(heard.shots[0].firstImpulse, first);
        EXPECT_DOUBLE_EQ(heard.shots[0].at, 0.5);
        EXPECT_EQ(heard.misses, 1u);
        EXPECT_EQ(heard.shots[1].number, 2u);
        EXPECT_EQ(heard.shots[1].kind, ShotKind::Measured);
        EXPECT_EQ(heard.shots[1].result.speedText, "333.33 m/s");
    }
}

// --- Losses ---

TEST(ShotDetector, LostFramesAreReportedAndAWindowMissingSomeIsAMiss) {
    const std::uint64_t first = 24000, second = 72000;
    StreamBuilder s(16, 48000, 2.0, Floor(16));
    s.Shot(first, first + 144, Peak(16)).Shot(second, second + 144, Peak(16));
    const std::size_t fs = s.FrameSize();
    struct Case {
        const char* what;
        std::vector<StreamStep> steps;
        StreamLoss loss;     // frame and lostFrames
        bool firstIsOverrun; // the loss fell into the first shot's window
    };
    const Case cases[] = {
        {"inside the first window",
         {{(first + 10) * fs, 100}, {480 * fs, 0}},
         {first + 10, 100, 0},
         true},
        {"between the shots", {{48000 * fs, 480}, {480 * fs, 0}}, {48000, 480, 0}, false},
        {"half a frame delivered", {{48000 * fs + 2, 5}, {480 * fs, 0}}, {48000, 6, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Heard heard = Listen(s, {}, c.steps);
        ASSERT_EQ(heard.losses.size(), 1u);
        EXPECT_EQ(heard.lost, c.loss.lostFrames);
        EXPECT_EQ(heard.losses[0].frame, c.loss.frame);
        EXPECT_EQ(heard.losses[0].lostFrames, c.loss.lostFrames);
        EXPECT_DOUBLE_EQ(heard.losses[0].at, static_cast<double>(c.loss.frame) / 48000);
        ASSERT_EQ(heard.shots.size(), 2u);
        EXPECT_EQ(heard.shots[0].kind, c.firstIsOverrun ? ShotKind::Overrun : ShotKind::Measured);
        EXPECT_EQ(heard.shots[0].triggerFrame, first);
        EXPECT_EQ(heard.misses, c.firstIsOverrun ? 1u : 0u);
        // The stream's time runs on through the loss: the second shot is where it was played.
        EXPECT_EQ(heard.shots[1].kind, ShotKind::Measured);
        EXPECT_EQ(heard.shots[1].triggerFrame, second);
        EXPECT_DOUBLE_EQ(heard.shots[1].at, 1.5);
        EXPECT_EQ(heard.shots[1].result.speedText, "333.33 m/s");
    }
}

// --- The end of the stream ---

TEST(ShotDetector, AtTheEndAWindowUnderWayIsMeasuredOnWhatItHas) {
    struct Case {
        std::uint64_t endAfter; // frames of the stream after the first impulse
        ShotKind kind;
    };
    const Case cases[] = {{200, ShotKind::Measured}, {100, ShotKind::OneChannel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endAfter);
        const std::uint64_t first = 24000;
        StreamBuilder s(16, 48000, (first + c.endAfter) / 48000.0, Floor(16));
        s.Shot(first, first + 144, Peak(16));
        ASSERT_EQ(s.Frames(), first + c.endAfter);
        EXPECT_TRUE(Listen(s, {}, TenMs(s), false).shots.empty());
        const Heard heard = Listen(s, {}, TenMs(s));
        ASSERT_EQ(heard.shots.size(), 1u);
        EXPECT_EQ(heard.shots[0].kind, c.kind);
        EXPECT_EQ(heard.shots[0].wave.size(), (c.endAfter + heard.layout.preTrigger) * 4);
        if (c.kind == ShotKind::Measured) {
            EXPECT_EQ(heard.shots[0].result.speedText, "333.33 m/s");
        }
    }
}

} // namespace
} // namespace tarvik
