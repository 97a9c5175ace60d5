#include "listen/ListenSession.h"

#include "capture/CaptureSizing.h"
#include "res/StringTable.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <limits>

namespace tarvik {

namespace {

// A loop that did not run for this long was stopped, not slow.
constexpr std::int64_t kStallMs = 1000;
// The stretch over which a drifting clock is followed.
constexpr std::int64_t kDriftMs = 10000;
// A device that delivered nothing for this long, while the loop ran, has stopped: a sound
// server sends a block every few tens of milliseconds, silence included.
constexpr std::int64_t kSilentMs = 5000;

ListenOutcome Refused(std::uint32_t id) {
    return {ListenOutcome::Result::Refused, Message{id, MessageKind::Error}};
}

} // namespace

ListenSession::ListenSession(CaptureService& service, std::uint32_t queueMs)
    : service_(service), queueMs_(queueMs), clock_([] {
          return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now().time_since_epoch())
                                               .count());
      }) {}

ListenSession::~ListenSession() {
    CloseDevice();
}

ListenOutcome ListenSession::Start(const CaptureFormat& format, const MeterSettings& meter,
                                   const ListenSettings& listen, ListenEvents& events) {
    if (deviceOpen_)
        return {ListenOutcome::Result::Refused, std::nullopt};
    // Asked first: the calls below could hold the user-interface thread for half a minute.
    if (!service_.Answers())
        return Refused(IDS_LISTEN_NO_SERVER);
    DeviceCaps caps;
    if (service_.GetDevCaps(caps) != kCaptureOk)
        return Refused(IDS_CANT_SET_PARAMS);
    if (caps.channels != 2)
        return Refused(IDS_NEED_STEREO);
    const WaveHeader header = HeaderFor(format);
    const std::optional<ShotWindowLayout> layout = LayOutShotWindow(header, meter, listen);
    if (!layout)
        return Refused(IDS_CANT_LISTEN_FORMAT);
    // The device's notice is for a queued buffer, and listening queues none.
    struct NoNotice : CaptureNotice {
        void PostCaptureDone() override {}
    };
    static NoNotice noNotice;
    if (service_.Open(format, noNotice) != kCaptureOk)
        return Refused(IDS_CANT_OPEN_RECORD);
    deviceOpen_ = true;

    header_ = header;
    events_ = &events;
    onDeviceThread_ = service_.StreamsOnItsOwnThread();
    detector_ = std::make_unique<ShotDetector>(
        header, meter, *layout,
        onDeviceThread_ ? static_cast<ShotListener&>(outbox_) : static_cast<ShotListener&>(events));
    const std::size_t queueBytes = std::bit_ceil(
        std::max<std::size_t>(65536, CaptureCapacity(format.nAvgBytesPerSec, queueMs_)));
    {
        std::lock_guard lock(mutex_);
        queue_.assign(queueBytes, 0);
        queuedFrom_ = queuedTo_ = streamBytes_ = 0;
        losses_.clear();
        losses_.reserve(64);
        posted_ = ended_ = false;
        feeding_ = true;
        told_.clear();
        silentFor_ = -1;
    }
    scratch_.assign(queueBytes, 0);
    takenLosses_.reserve(64);
    fedBytes_ = skip_ = 0;
    anchored_ = false;
    clockLostFrames_ = 0;
    // The device's thread beats by itself: a gap in its blocks is the device's from the start.
    heartbeat_ = onDeviceThread_;
    stalledMs_ = 0;
    deliveredMs_ = aliveMs_ = clock_();
    tickedBytes_ = 0;
    levels_.SetBits(header.wBitsPerSample);
    levels_.Take();

    if (service_.AddStream(*this) != kCaptureOk || service_.Start() != kCaptureOk) {
        CloseDevice();
        detector_.reset();
        return Refused(IDS_CANT_RECORD);
    }
    running_ = true;
    return {ListenOutcome::Result::Started, std::nullopt};
}

void ListenSession::TakeBlock(const std::uint8_t* data, std::size_t size) {
    bool post = false;
    if (onDeviceThread_) {
        {
            std::lock_guard lock(mutex_);
            if (!feeding_)
                return;
            streamBytes_ += size;
            CheckAgainstClock(size);
            FeedInOrder(data, size);
            post = !told_.empty() && !posted_;
            posted_ = posted_ || post;
        }
        if (post && events_)
            events_->PostStreamData();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        const std::size_t capacity = queue_.size();
        if (capacity == 0)
            return;
        if (queuedTo_ - queuedFrom_ + size > capacity) {
            // Dropped whole, and told at its place: the frames after it keep their times.
            if (!losses_.empty() && losses_.back().position + losses_.back().bytes == streamBytes_)
                losses_.back().bytes += size;
            else if (losses_.size() < losses_.capacity())
                losses_.push_back({streamBytes_, size});
            else // so many that they are told as one, up to here
                losses_.back().bytes = streamBytes_ + size - losses_.back().position;
        } else {
            const auto at = static_cast<std::size_t>(queuedTo_ & (capacity - 1));
            const std::size_t first = std::min(size, capacity - at);
            std::memcpy(queue_.data() + at, data, first);
            std::memcpy(queue_.data(), data + first, size - first);
            queuedTo_ += size;
        }
        streamBytes_ += size;
        post = !posted_;
        posted_ = true;
    }
    if (post && events_)
        events_->PostStreamData();
}

void ListenSession::StreamEnded() {
    bool post = false;
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
        // The window under way is measured before the end is told, as when the
        // user-interface thread finds the end.
        if (onDeviceThread_ && feeding_) {
            feeding_ = false;
            detector_->Finish();
        }
        post = !posted_;
        posted_ = true;
    }
    if (post && events_)
        events_->PostStreamData();
}

void ListenSession::Beat() {
    bool post = false;
    {
        std::lock_guard lock(mutex_);
        if (!feeding_)
            return;
        const std::int64_t now = clock_();
        if (Heartbeat(now)) {
            feeding_ = false;
            silentFor_ = static_cast<double>(now - deliveredMs_) / 1000;
            detector_->Finish();
        }
        post = (!told_.empty() || silentFor_ >= 0) && !posted_;
        posted_ = posted_ || post;
    }
    if (post && events_)
        events_->PostStreamData();
}

void ListenSession::Keep(Told told) {
    told_.push_back(std::move(told));
}

void ListenSession::Outbox::OnShot(const DetectedShot& shot) {
    Told told;
    told.kind = Told::Kind::Shot;
    told.shot = shot;
    // The window lies in the detector's ring, which the next block overwrites.
    if (shot.wave.data)
        told.wave.assign(shot.wave.data, shot.wave.data + shot.wave.length);
    told.shot.wave.data = nullptr;
    session_.Keep(std::move(told));
}

void ListenSession::Outbox::OnLoss(const StreamLoss& loss) {
    Told told;
    told.kind = Told::Kind::Loss;
    told.loss = loss;
    session_.Keep(std::move(told));
}

void ListenSession::Outbox::OnEvent(const HeardEvent& event) {
    Told told;
    told.kind = Told::Kind::Event;
    told.event = event;
    session_.Keep(std::move(told));
}

void ListenSession::TellStall(double at, double seconds) {
    if (!onDeviceThread_) {
        events_->OnStall(at, seconds);
        return;
    }
    Told told;
    told.kind = Told::Kind::Stall;
    told.at = at;
    told.seconds = seconds;
    Keep(std::move(told));
}

void ListenSession::TellKept() {
    std::vector<Told> told;
    bool ended = false;
    double silentFor = -1;
    {
        std::lock_guard lock(mutex_);
        told.swap(told_);
        ended = ended_;
        silentFor = silentFor_;
        posted_ = false;
    }
    for (Told& t : told) {
        switch (t.kind) {
        case Told::Kind::Shot:
            if (!t.wave.empty())
                t.shot.wave.data = t.wave.data();
            events_->OnShot(t.shot);
            break;
        case Told::Kind::Loss:
            events_->OnLoss(t.loss);
            break;
        case Told::Kind::Event:
            events_->OnEvent(t.event);
            break;
        case Told::Kind::Stall:
            events_->OnStall(t.at, t.seconds);
            break;
        }
    }
    if (!running_)
        return;
    if (ended) {
        CloseDevice();
        running_ = false;
        events_->OnDeviceLost();
    } else if (silentFor >= 0) {
        CloseDevice();
        running_ = false;
        events_->OnDeviceSilent(silentFor);
    }
}

void ListenSession::Drain() {
    if (!detector_)
        return;
    if (onDeviceThread_) {
        TellKept();
        return;
    }
    std::size_t size = 0;
    bool ended = false;
    {
        std::lock_guard lock(mutex_);
        const std::size_t capacity = queue_.size();
        size = static_cast<std::size_t>(queuedTo_ - queuedFrom_);
        const auto at = static_cast<std::size_t>(queuedFrom_ & (capacity - 1));
        const std::size_t first = std::min(size, capacity - at);
        std::memcpy(scratch_.data(), queue_.data() + at, first);
        std::memcpy(scratch_.data() + first, queue_.data(), size - first);
        queuedFrom_ = queuedTo_;
        takenLosses_.assign(losses_.begin(), losses_.end());
        losses_.clear();
        ended = ended_;
        posted_ = false;
    }
    if (size != 0)
        CheckAgainstClock(size);
    FeedInOrder(scratch_.data(), size);
    if (ended && running_) {
        CloseDevice();
        detector_->Finish();
        running_ = false;
        events_->OnDeviceLost();
    }
}

void ListenSession::Tick() {
    if (!running_)
        return;
    if (onDeviceThread_) {
        Beat();
        return;
    }
    const std::int64_t now = clock_();
    bool silent = false;
    {
        std::lock_guard lock(mutex_);
        silent = Heartbeat(now);
    }
    if (!silent)
        return;
    // The loop ran all along and the device sent nothing: it will not. Closed before it is
    // told, so that nothing more is fed while the caller shows it.
    CloseDevice();
    detector_->Finish();
    running_ = false;
    events_->OnDeviceSilent(static_cast<double>(now - deliveredMs_) / 1000);
}

bool ListenSession::Heartbeat(std::int64_t now) {
    // The timer may come before the blocks once the program runs again.
    if (heartbeat_ && now - aliveMs_ > kStallMs) {
        stalledMs_ = std::max(stalledMs_, now - aliveMs_);
        // The device's thread stopped with the program: its silence counts from now.
        deliveredMs_ = std::max(deliveredMs_, now);
    }
    heartbeat_ = true;
    aliveMs_ = now;
    // What the device's thread put, drained or not.
    if (streamBytes_ != tickedBytes_ || queuedTo_ != queuedFrom_) {
        tickedBytes_ = streamBytes_;
        deliveredMs_ = now;
    }
    return now - deliveredMs_ > kSilentMs;
}

void ListenSession::CheckAgainstClock(std::size_t arriving) {
    const std::uint64_t frameSize = FrameSize(header_);
    const std::int64_t rate = header_.nSamplesPerSec;
    const std::int64_t now = clock_();
    // The frames the stream will have with this drain's blocks and the queue's losses.
    std::uint64_t lostInQueue = 0;
    for (const Loss& loss : takenLosses_)
        lostInQueue += loss.bytes;
    const auto frames = static_cast<std::int64_t>((fedBytes_ + lostInQueue + arriving) / frameSize +
                                                  clockLostFrames_);
    const std::int64_t stalledMs = std::max(stalledMs_, now - aliveMs_);
    stalledMs_ = 0;
    aliveMs_ = now;
    auto anchor = [&] {
        anchored_ = true;
        anchorMs_ = driftFromMs_ = now;
        anchorFrames_ = frames;
        leastBehind_ = std::numeric_limits<std::int64_t>::max();
    };
    if (!anchored_) {
        anchor();
        return;
    }
    if (heartbeat_ && stalledMs > kStallMs) {
        // The device's thread stopped with the program, so what the server could not keep is
        // simply missing; where is unknown, and no frames are made up for it.
        const double at =
            static_cast<double>((fedBytes_ + lostInQueue) / frameSize + clockLostFrames_) /
            static_cast<double>(rate);
        detector_->Break();
        TellStall(at, static_cast<double>(stalledMs) / 1000);
        anchor();
        return;
    }
    const std::int64_t elapsed = now > anchorMs_ ? now - anchorMs_ : 0;
    std::int64_t behind = anchorFrames_ + elapsed * rate / 1000 - frames;
    // A second of slack: the server's own buffering and the window's delays stay below it.
    // A frame cut by the last block waits for its rest; the next drain looks again.
    if (behind > rate && fedBytes_ % frameSize == 0) {
        // The device delivered nothing for them: they are missing before the newest blocks.
        detector_->Lose(static_cast<std::uint64_t>(behind));
        clockLostFrames_ += static_cast<std::uint64_t>(behind);
        behind = 0;
    }
    leastBehind_ = std::min(leastBehind_, behind);
    if (now - driftFromMs_ >= kDriftMs) {
        // A clock that runs slow or fast moves the stream by a fraction of a per cent: what it
        // was least behind over these seconds is lateness, not loss. The least, not the last:
        // the server's buffering only ever makes a drain look later than the stream is.
        anchorFrames_ -= leastBehind_;
        leastBehind_ = std::numeric_limits<std::int64_t>::max();
        driftFromMs_ = now;
    }
}

void ListenSession::FeedInOrder(const std::uint8_t* data, std::size_t size) {
    const std::uint64_t frameSize = FrameSize(header_);
    auto feed = [&](std::size_t n) {
        const auto pass = static_cast<std::size_t>(std::min<std::uint64_t>(skip_, n));
        skip_ -= pass;
        levels_.Note(data + pass, n - pass);
        detector_->Feed(data + pass, n - pass);
        data += n;
        size -= n;
        fedBytes_ += n;
    };
    for (const Loss& loss : takenLosses_) {
        feed(static_cast<std::size_t>(std::min<std::uint64_t>(loss.position - fedBytes_, size)));
        // The detector counts in frames: the loss is widened to the frame boundaries around
        // it, and the bytes of the frame it cut at its end are passed over.
        const std::uint64_t before = (fedBytes_ + frameSize - 1) / frameSize;
        const std::uint64_t after = (fedBytes_ + loss.bytes + frameSize - 1) / frameSize;
        skip_ = after * frameSize - (fedBytes_ + loss.bytes);
        fedBytes_ += loss.bytes;
        detector_->Lose(after - before);
    }
    takenLosses_.clear();
    feed(size);
}

double ListenSession::ElapsedSeconds() const {
    if (!detector_ || header_.nSamplesPerSec == 0)
        return 0;
    std::lock_guard lock(mutex_);
    return static_cast<double>(detector_->FramesSeen()) / header_.nSamplesPerSec;
}

ChannelLevels ListenSession::TakeLevels() {
    std::lock_guard lock(mutex_);
    return levels_.Take();
}

void ListenSession::Stop() {
    if (!running_)
        return;
    CloseDevice();
    if (onDeviceThread_) {
        // The device's thread feeds nothing more: the window under way is measured here, and
        // told with what came before it.
        {
            std::lock_guard lock(mutex_);
            if (feeding_) {
                feeding_ = false;
                detector_->Finish();
            }
        }
        Drain();
        running_ = false;
        return;
    }
    Drain();
    running_ = false;
    detector_->Finish();
}

void ListenSession::CloseDevice() {
    if (!deviceOpen_)
        return;
    service_.Reset();
    service_.RemoveStream();
    service_.Close();
    deviceOpen_ = false;
}

} // namespace tarvik
