#include "listen/ShotDetector.h"

#include "core/ImpulseSearch.h"
#include "core/Progress.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace tarvik {

std::uint32_t PreTriggerFrames(std::uint32_t rate) {
    return std::max<std::uint32_t>(8, rate / 1000);
}

std::uint32_t MarginFrames(std::uint32_t rate) {
    return std::max<std::uint32_t>(1, rate / 100);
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
      frameShift_(layout.frameSize == 2 ? 1 : 2), armAt_(layout.skip) {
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
    scanned_ = written_ / frameSize;
    quietSince_ = scanned_;
    lost_ += loss.lostFrames;
    listener_.OnLoss(loss);
    if (collecting_) {
        // Its frames are no longer all there, so no time in it can be trusted.
        collecting_ = false;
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
    Scan(written_ / layout_.frameSize, true);
    if (collecting_)
        EndWindow(std::min<std::uint64_t>(windowStart_ + layout_.frames, scanned_));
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
            p = end;
            EndWindow(end);
            continue;
        }
        // Whole blocks of the block test only, unless told otherwise: the frames short of a
        // block wait for the next bytes, which costs a shot at most a block's delay.
        const std::uint64_t limit = all ? to : p + (to - p) / kScanBlockFrames * kScanBlockFrames;
        if (limit == p)
            break;
        const std::uint64_t loud = FindLoud(p, limit);
        if (loud >= limit) {
            p = limit;
            continue;
        }
        if (loud >= armAt_ && loud - quietSince_ >= layout_.preTrigger)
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
    armAt_ = frame + layout_.holdOff;
}

void ShotDetector::EndWindow(std::uint64_t end) {
    collecting_ = false;
    // The window's frames are not looked at for the next shot's quiet: they hold this one.
    quietSince_ = end;
    const std::uint64_t frameSize = layout_.frameSize;
    const std::size_t ringBytes = ring_.size();
    const auto length = static_cast<std::size_t>((end - windowStart_) * frameSize);
    const auto from = static_cast<std::size_t>(windowStart_ * frameSize % ringBytes);
    const std::size_t first = std::min(length, ringBytes - from);
    std::memcpy(window_.data(), ring_.data() + from, first);
    std::memcpy(window_.data() + first, ring_.data(), length - first);

    DetectedShot shot;
    shot.windowStart = windowStart_;
    shot.triggerFrame = trigger_;
    shot.wave = WaveView{window_.data(), static_cast<std::uint32_t>(length), header_};
    SilentProgress progress;
    shot.result = AnalyzeWave(shot.wave, meter_, markPos_, progress);
    switch (shot.result.outcome) {
    case AnalysisResult::Outcome::Measured:
        shot.kind = ShotKind::Measured;
        shot.firstImpulse = windowStart_ + std::min(shot.result.i1, shot.result.i2);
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
}

void ShotDetector::Report(DetectedShot& shot) {
    shot.number = ++shots_;
    if (shot.kind != ShotKind::Measured)
        ++misses_;
    listener_.OnShot(shot);
}

} // namespace tarvik
