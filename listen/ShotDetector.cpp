#include "listen/ShotDetector.h"

#include "core/ImpulseSearch.h"
#include "res/StringTable.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace tarvik {
namespace {

// Separate sounds on one channel in one window that make it a hiss: a shot gives one, its
// echoes and the trap's ring a few more.
constexpr std::uint32_t kHissSounds = 8;
// A noise that starts again this soon after it went quiet is the same noise (a hiss has
// moments of quiet), told once.
constexpr std::uint32_t kNoiseJoinMs = 50;

} // namespace

std::uint32_t PreTriggerFrames(std::uint32_t rate) {
    return std::max<std::uint32_t>(8, rate / 1000);
}

std::uint32_t MarginFrames(std::uint32_t rate) {
    return std::max<std::uint32_t>(1, rate / 100);
}

bool PlausibleSpeed(float speed, std::uint32_t maxSpeed) {
    return speed > 0 && (maxSpeed == 0 || speed <= static_cast<float>(maxSpeed));
}

std::optional<ShotWindowLayout> LayOutShotWindow(const WaveHeader& format,
                                                 const MeterSettings& meter,
                                                 const ListenSettings& listen,
                                                 std::uint32_t ringFrames) {
    const std::uint32_t frameSize = FrameSize(format);
    const bool stereo8 = format.wBitsPerSample == 8 && frameSize == 2;
    const bool stereo16 = format.wBitsPerSample == 16 && frameSize == 4;
    const std::uint32_t rate = format.nSamplesPerSec;
    if (format.nChannels != 2 || !(stereo8 || stereo16) || rate == 0 || listen.MinSpeed == 0)
        return std::nullopt;
    ShotWindowLayout layout;
    layout.frameSize = frameSize;
    layout.preTrigger = PreTriggerFrames(rate);
    layout.margin = MarginFrames(rate);
    // distance [mm] / 1000 / speed [m/s] seconds, rounded up to whole frames.
    const std::uint64_t perMetre = std::uint64_t{listen.MinSpeed} * 1000;
    const std::uint64_t flight = (std::uint64_t{meter.Distance} * rate + perMetre - 1) / perMetre;
    const std::uint64_t frames = flight + layout.preTrigger + layout.margin;
    constexpr std::uint64_t kMaxWaveBytes = std::numeric_limits<std::uint32_t>::max();
    if (frames * frameSize > kMaxWaveBytes || 2 * frames * frameSize > kMaxWaveBytes)
        return std::nullopt;
    layout.flight = static_cast<std::uint32_t>(flight);
    layout.frames = static_cast<std::uint32_t>(frames);
    layout.skip = ScanStart(format, meter.Skip) / frameSize;
    layout.holdOff = std::uint64_t{rate} * listen.HoldOff / 1000;
    // A sensor's impulse rises in a few samples and rings for well under a millisecond; a
    // tone burst of a few milliseconds is still one. A hiss or a compressor stays loud.
    layout.impulse = std::max<std::uint32_t>(4, rate / 2000);
    layout.gap = std::max<std::uint32_t>(4, rate / 1000);
    // Short enough that a shot 5 ms after a hiss is heard, long enough that a hiss's own
    // moments of quiet seldom end it.
    layout.noiseQuiet = std::max<std::uint32_t>(layout.preTrigger, rate * 3 / 1000);
    layout.sustained = std::min<std::uint32_t>(rate * 8 / 1000,
                                               layout.flight + layout.margin > layout.gap + 1
                                                   ? layout.flight + layout.margin - layout.gap - 1
                                                   : 1);
    layout.maxSpeed = listen.MaxSpeed;
    layout.expectedDirectionOnly = listen.ExpectedDirectionOnly;
    // A power of two, so that a position in the ring is a mask and not a division: the scan
    // looks one up for every block the device delivers.
    const std::uint64_t ring =
        std::bit_ceil(std::max<std::uint64_t>(ringFrames, 2 * frames + kScanBlockFrames));
    if (ring * frameSize > kMaxWaveBytes)
        return std::nullopt;
    layout.ringFrames = static_cast<std::uint32_t>(ring);
    return layout;
}

ShotDetector::ShotDetector(const WaveHeader& format, const MeterSettings& meter,
                           const ShotWindowLayout& layout, ShotListener& listener)
    : header_(format), meter_(meter), layout_(layout), listener_(listener),
      threshold_(DetectionThreshold(meter.Noise, format.wBitsPerSample == 8)),
      frameShift_(layout.frameSize == 2 ? 1 : 2), armAt_(0),
      noiseJoin_(std::uint64_t{format.nSamplesPerSec} * kNoiseJoinMs / 1000) {
    // The window is analysed from its own first frame.
    meter_.Skip = 0;
    ring_.resize(std::size_t{layout.ringFrames} * layout.frameSize);
    window_.resize(std::size_t{layout.frames} * layout.frameSize);
}

void ShotDetector::Feed(const std::uint8_t* data, std::size_t bytes) {
    const std::size_t ringBytes = ring_.size();
    // At most this much is written before the frames are scanned, so that a window that ends
    // in it (or in the frames still waiting from before) has its first frame in the ring.
    const std::size_t pieceBytes =
        std::size_t{layout_.ringFrames - layout_.frames - kScanBlockFrames} * layout_.frameSize;
    while (bytes != 0) {
        const std::size_t n = std::min(bytes, pieceBytes);
        const auto at = static_cast<std::size_t>(written_ & (ringBytes - 1));
        const std::size_t first = std::min(n, ringBytes - at);
        std::memcpy(ring_.data() + at, data, first);
        std::memcpy(ring_.data(), data + first, n - first);
        written_ += n;
        data += n;
        bytes -= n;
        Scan(written_ >> frameShift_, false);
    }
}

void ShotDetector::Lose(std::uint64_t frames) {
    const std::uint64_t frameSize = layout_.frameSize;
    // What came before the loss is whole and is looked at first.
    Scan(written_ / frameSize, true);
    const bool partial = written_ % frameSize != 0;
    StreamLoss loss;
    loss.frame = written_ / frameSize;
    loss.lostFrames = frames + (partial ? 1 : 0);
    if (loss.lostFrames == 0)
        return;
    loss.at = static_cast<double>(loss.frame) / header_.nSamplesPerSec;
    written_ = (loss.frame + loss.lostFrames) * frameSize;
    if (noise_)
        EndNoise(); // as far as it was heard
    TellNoise();
    scanned_ = written_ / frameSize;
    quietSince_ = scanned_;
    lost_ += loss.lostFrames;
    listener_.OnLoss(loss);
    DropWindow();
}

void ShotDetector::Break() {
    Scan(written_ / layout_.frameSize, true);
    if (noise_)
        EndNoise();
    TellNoise();
    quietSince_ = scanned_;
    DropWindow();
}

void ShotDetector::DropWindow() {
    if (collecting_ && held_) {
        collecting_ = false;
        HeardEvent event;
        event.kind = EventKind::HeldOff;
        event.frame = trigger_;
        Tell(event);
    } else if (collecting_) {
        // Its frames are no longer all there, so no time in it can be trusted.
        collecting_ = false;
        armAt_ = trigger_ + layout_.holdOff;
        DetectedShot shot;
        shot.kind = ShotKind::Overrun;
        shot.windowStart = windowStart_;
        shot.triggerFrame = trigger_;
        shot.firstImpulse = trigger_;
        shot.at = static_cast<double>(trigger_) / header_.nSamplesPerSec;
        Report(shot);
    }
}

void ShotDetector::Finish() {
    for (;;) {
        Scan(written_ / layout_.frameSize, true);
        if (!collecting_)
            break;
        // What it gives may send the scan back over the window's frames.
        scanned_ = EndWindow(std::min<std::uint64_t>(windowStart_ + layout_.frames, scanned_));
    }
    if (noise_)
        EndNoise();
    TellNoise();
}

void ShotDetector::Scan(std::uint64_t to, bool all) {
    std::uint64_t p = scanned_;
    while (p < to) {
        if (collecting_) {
            const std::uint64_t end = windowStart_ + layout_.frames;
            if (end > to) {
                p = to;
                break;
            }
            p = EndWindow(end);
            continue;
        }
        // Whole blocks of the block test only, unless told otherwise: the frames short of a
        // block wait for the next bytes, which costs a shot at most a block's delay.
        const std::uint64_t limit = all ? to : p + (to - p) / kScanBlockFrames * kScanBlockFrames;
        if (limit == p)
            break;
        const std::uint64_t loud = FindLoud(p, limit);
        if (noise_ && std::min(loud, limit) >= quietSince_ + layout_.noiseQuiet)
            EndNoise();
        if (noiseHeld_ && std::min(loud, limit) >= noiseEnd_ + noiseJoin_)
            TellNoise();
        if (loud >= limit) {
            p = limit;
            continue;
        }
        if (!noise_ && loud >= layout_.skip && loud - quietSince_ >= layout_.preTrigger)
            Trigger(loud);
        else
            quietSince_ = loud + 1;
        p = loud + 1;
    }
    scanned_ = p;
}

// Every byte of the stream passes through here. Built twice, for AVX2 and for any x86-64, and
// picked when the program loads: the block test then takes 32 bytes a step where the CPU can.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
std::uint64_t
ShotDetector::FindLoud(std::uint64_t from, std::uint64_t to) const {
    const std::uint64_t ringFrames = layout_.ringFrames;
    const std::uint64_t frameSize = layout_.frameSize;
    // The frames from `from` on, one stretch of the ring at a time: a frame never straddles
    // the wrap, because the ring holds whole frames.
    while (from < to) {
        const std::uint64_t index = from & (ringFrames - 1);
        const std::uint64_t count = std::min(to - from, ringFrames - index);
        const std::uint64_t begin = index * frameSize;
        const std::uint64_t end = begin + count * frameSize;
        const std::uint64_t found =
            header_.wBitsPerSample == 8
                ? ForwardSearch<true, 2>(ring_.data(), 2, threshold_).FindEither(begin, end)
                : ForwardSearch<false, 4>(ring_.data(), 4, threshold_).FindEither(begin, end);
        if (found < end)
            return from + ((found - begin) >> frameShift_);
        from += count;
    }
    return to;
}

void ShotDetector::Trigger(std::uint64_t frame) {
    collecting_ = true;
    trigger_ = frame;
    windowStart_ = frame - layout_.preTrigger;
    // The window's frames are not scanned at all, so a hold-off shorter than the window ends
    // with the window.
    held_ = frame < armAt_;
}

bool ShotDetector::Loud(std::size_t frame, int channel) const {
    const std::uint8_t* s = windowData_ + frame * layout_.frameSize;
    if (header_.wBitsPerSample == 8)
        return UncheckedMagnitude<true>(s + channel) > threshold_;
    return UncheckedMagnitude<false>(s + 2 * channel) > threshold_;
}

namespace {

// One channel of a window with the sample width fixed when compiled: the walks below go over
// every frame of each shot's window, and asking the width at every frame made them a seventh
// of listening's time at a shot a second.
template <bool EightBit> struct ChannelOf {
    const std::uint8_t* frames; // frame 0
    int channel;
    std::int32_t threshold;
    static constexpr std::size_t kFrame = EightBit ? 2 : 4;
    static constexpr std::size_t kSample = EightBit ? 1 : 2;

    std::int32_t Magnitude(std::uint32_t f) const {
        return UncheckedMagnitude<EightBit>(frames + std::size_t{f} * kFrame +
                                            static_cast<std::size_t>(channel) * kSample);
    }
    bool Loud(std::uint32_t f) const { return Magnitude(f) > threshold; }
    // Whether any sample of either channel in the `count` frames from `f` is loud: a test of
    // contiguous bytes that vectorises, so that the quiet stretches of a window, nearly all of
    // it, are passed a block at a time.
    template <std::uint32_t count> bool AnyLoud(std::uint32_t f) const {
        return BlockMagnitude<EightBit, 1, 2 * count>(frames + std::size_t{f} * kFrame) > threshold;
    }
};

template <bool EightBit>
std::uint32_t SoundLengthOf(ChannelOf<EightBit> c, std::uint32_t onset, std::uint32_t length,
                            std::uint32_t gap) {
    std::uint32_t last = onset;
    for (std::uint32_t f = onset + 1; f < length && f - last <= gap; ++f)
        if (c.Loud(f))
            last = f;
    return last - onset + 1;
}

template <bool EightBit>
std::uint32_t SoundsOf(ChannelOf<EightBit> c, std::uint32_t onset, std::uint32_t length,
                       std::uint32_t impulse) {
    constexpr std::uint32_t kBlock = 32;
    std::uint32_t sounds = 0;
    std::uint64_t last = 0; // one past the last loud frame, 0 before the first
    std::uint32_t f = onset;
    while (f < length) {
        // A quiet frame changes nothing below, so a quiet block is passed whole: the block
        // test's first, as most of a window is quiet, then the small ones round the sounds.
        if (length - f >= kScanBlockFrames && !c.template AnyLoud<kScanBlockFrames>(f)) {
            f += kScanBlockFrames;
            continue;
        }
        if (length - f >= kBlock && !c.template AnyLoud<kBlock>(f)) {
            f += kBlock;
            continue;
        }
        // The ringing after an onset is loud and quiet by turns: its frames are taken as a mask
        // and only the loud ones visited, so that no branch guesses at each frame.
        const std::uint32_t count = std::min(length - f, kBlock);
        std::uint32_t loud = 0;
        for (std::uint32_t i = 0; i < count; ++i)
            loud |= std::uint32_t{c.Loud(f + i)} << i;
        for (; loud != 0; loud &= loud - 1) {
            const std::uint32_t at = f + static_cast<std::uint32_t>(std::countr_zero(loud));
            if (last == 0 || at - last >= impulse)
                ++sounds;
            last = std::uint64_t{at} + 1;
        }
        f += count;
    }
    return sounds;
}

template <bool EightBit>
std::int32_t PeakOf(ChannelOf<EightBit> c, std::uint32_t onset, std::uint32_t to) {
    std::int32_t peak = 0;
    for (std::uint32_t f = onset; f < to; ++f)
        peak = std::max(peak, c.Magnitude(f));
    return peak;
}

} // namespace

std::uint32_t ShotDetector::SoundLength(std::uint32_t onset, std::uint32_t length,
                                        int channel) const {
    if (header_.wBitsPerSample == 8)
        return SoundLengthOf(ChannelOf<true>{windowData_, channel, threshold_}, onset, length,
                             layout_.gap);
    return SoundLengthOf(ChannelOf<false>{windowData_, channel, threshold_}, onset, length,
                         layout_.gap);
}

// Walks the whole window after each onset; built for AVX2 as FindLoud is.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
std::uint32_t
ShotDetector::Sounds(std::uint32_t onset, std::uint32_t length, int channel) const {
    if (header_.wBitsPerSample == 8)
        return SoundsOf(ChannelOf<true>{windowData_, channel, threshold_}, onset, length,
                        layout_.impulse);
    return SoundsOf(ChannelOf<false>{windowData_, channel, threshold_}, onset, length,
                    layout_.impulse);
}

std::int32_t ShotDetector::PeakAfter(std::uint32_t onset, std::uint32_t length, int channel) const {
    const std::uint32_t to = std::min(length, onset + layout_.impulse);
    if (header_.wBitsPerSample == 8)
        return PeakOf(ChannelOf<true>{windowData_, channel, threshold_}, onset, to);
    return PeakOf(ChannelOf<false>{windowData_, channel, threshold_}, onset, to);
}

std::uint64_t ShotDetector::EndWindow(std::uint64_t end) {
    collecting_ = false;
    // The window's frames are not looked at for the next shot's quiet: they hold this one.
    quietSince_ = end;
    const std::uint64_t frameSize = layout_.frameSize;
    const std::size_t ringBytes = ring_.size();
    const auto length = static_cast<std::size_t>((end - windowStart_) * frameSize);
    const auto from = static_cast<std::size_t>(windowStart_ * frameSize % ringBytes);
    // Read where it lies in the ring; only a window across the wrap is put together first.
    if (length <= ringBytes - from) {
        windowData_ = ring_.data() + from;
    } else {
        const std::size_t first = ringBytes - from;
        std::memcpy(window_.data(), ring_.data() + from, first);
        std::memcpy(window_.data() + first, ring_.data(), length - first);
        windowData_ = window_.data();
    }
    const auto frames = static_cast<std::uint32_t>(end - windowStart_);
    const auto onset = static_cast<std::uint32_t>(trigger_ - windowStart_);

    // The onset decides first: a sound that stays, or a hiss whose samples cross the threshold
    // again and again, is noise. The frames after it are looked at again for a shot after it.
    for (int c = 0; c < 2; ++c) {
        if (Loud(onset, c) && (SoundLength(onset, frames, c) >= layout_.sustained ||
                               Sounds(onset, frames, c) >= kHissSounds)) {
            if (!noiseHeld_)
                noiseStart_ = trigger_;
            noiseHeld_ = false;
            noise_ = true;
            quietSince_ = trigger_ + 1;
            return trigger_ + 1;
        }
    }

    DetectedShot shot;
    shot.windowStart = windowStart_;
    shot.triggerFrame = trigger_;
    shot.wave = WaveView{windowData_, static_cast<std::uint32_t>(length), header_};
    shot.result = AnalyzeWaveFigures(shot.wave, meter_, markPos_);
    const bool measured = shot.result.outcome == AnalysisResult::Outcome::Measured;
    const std::int64_t delay =
        measured ? std::int64_t{shot.result.i2} - std::int64_t{shot.result.i1} : 0;
    const std::int32_t peak0 = measured ? PeakAfter(shot.result.i1, frames, 0) : 0;
    const std::int32_t peak1 = measured ? PeakAfter(shot.result.i2, frames, 1) : 0;
    const std::int32_t peak = std::max(peak0, peak1);
    if (noiseHeld_ && std::min(peak0, peak1) <= 2 * threshold_) {
        // Just after a noise, a shot stands out of it on both channels; what does not is the
        // noise's own tail.
        noiseHeld_ = false;
        noise_ = true;
        quietSince_ = trigger_ + 1;
        return trigger_ + 1;
    }
    TellNoise(); // it came before this
    const std::int64_t tolerance = std::max<std::int64_t>(2, std::abs(lastDelay_) / 20);
    const bool echo = shot.result.outcome == AnalysisResult::Outcome::Measured && hasLast_ &&
                      trigger_ - lastTrigger_ <= header_.nSamplesPerSec &&
                      std::abs(delay - lastDelay_) <= tolerance &&
                      std::int64_t{peak} * 10 < std::int64_t{lastPeak_} * 9;
    if (echo || held_) {
        HeardEvent event;
        event.kind = echo ? EventKind::Echo : EventKind::HeldOff;
        event.frame = trigger_;
        event.result = shot.result;
        Tell(event);
        return end;
    }

    armAt_ = trigger_ + layout_.holdOff;
    switch (shot.result.outcome) {
    case AnalysisResult::Outcome::Measured:
        shot.kind = ShotKind::Measured;
        shot.firstImpulse = windowStart_ + std::min(shot.result.i1, shot.result.i2);
        if (!PlausibleSpeed(shot.result.speed, layout_.maxSpeed)) {
            shot.kind = ShotKind::TooFast;
            shot.result.message = Message{IDS_MISS_TOO_FAST, MessageKind::Warning};
        } else if (layout_.expectedDirectionOnly && shot.result.i2 < shot.result.i1) {
            shot.kind = ShotKind::WrongWay;
            shot.result.message = Message{IDS_IMPLAUSIBLE_DIRECTION, MessageKind::Warning};
        } else {
            hasLast_ = true;
            lastTrigger_ = trigger_;
            lastDelay_ = delay;
            lastPeak_ = peak;
        }
        break;
    case AnalysisResult::Outcome::NoPeak:
        shot.kind = ShotKind::OneChannel;
        shot.firstImpulse = trigger_;
        break;
    case AnalysisResult::Outcome::PeaksEqual:
        shot.kind = ShotKind::PeaksEqual;
        shot.firstImpulse = trigger_;
        break;
    }
    shot.at = static_cast<double>(shot.firstImpulse) / header_.nSamplesPerSec;
    Report(shot);
    return end;
}

void ShotDetector::EndNoise() {
    noise_ = false;
    noiseHeld_ = true;
    noiseEnd_ = quietSince_;
}

void ShotDetector::TellNoise() {
    if (!noiseHeld_)
        return;
    noiseHeld_ = false;
    HeardEvent event;
    event.kind = EventKind::Noise;
    event.frame = noiseStart_;
    event.seconds = static_cast<double>(noiseEnd_ - noiseStart_) / header_.nSamplesPerSec;
    Tell(event);
}

void ShotDetector::Tell(HeardEvent& event) {
    ++events_;
    event.at = static_cast<double>(event.frame) / header_.nSamplesPerSec;
    event.after = shots_;
    listener_.OnEvent(event);
}

void ShotDetector::Report(DetectedShot& shot) {
    shot.number = ++shots_;
    if (shot.kind != ShotKind::Measured)
        ++misses_;
    listener_.OnShot(shot);
}

} // namespace tarvik
