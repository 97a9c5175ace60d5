#include "capture_pulse/PulseCaptureService.h"

#include "capture_pulse/SoundServerCheck.h"
#include "core/Format.h"
#include "res/Translate.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

#ifdef TARVIK_HAVE_PULSE
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>
#endif

namespace tarvik {

namespace {

// The fragment asked of the server: what a shot's result waits for at most before the
// detector sees its frames, and what Qt's source asked for.
constexpr std::uint64_t kFragmentUs = 50000;
// How long the server may take to connect or to start the stream.
constexpr std::uint64_t kAnswerUs = 5000000;
// A stream silent for this long has its sink beaten, so that it can tell a silent device from
// a program that did not run. It is the loop's poll's own time-out: no timer to keep.
constexpr int kQuietUs = 250000;

// `text` with %1, %2 ... replaced by `args`, as QString::arg would: the end reasons are the Qt
// service's texts, so that they read the same (and translate the same) whichever service ran.
std::string WithArgs(const std::string& text, std::initializer_list<std::string> args) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        if (text[i] == '%' && next >= '1' && next <= '9' && index < args.size()) {
            out += *(args.begin() + index);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "tarvik_mic (Remapped Monitor of Null Output)": an input as the lines name it.
std::string Named(const ServerSource& source) {
    return source.name + " (" + source.description + ")";
}

} // namespace

struct PulseCaptureService::State {
    bool open = false;
    ServerSource source; // the input opened
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;

    // The sink, under sinkMutex: the loop's thread hands it blocks while the caller may add
    // or remove it.
    std::mutex sinkMutex;
    BlockSink* sink = nullptr;
    // The loop's thread's own while it runs, the caller's before it starts and once it is
    // joined.
    bool streaming = false;            // the stream has run: an end before that is a refused start
    bool ended = false;                // the stream stopped on its own; told once
    bool held = false;                 // moved to another input: its fragments are not the input's
    std::atomic<bool> stopping{false}; // our own stop: the loop ends, and nothing it sees is an end
#ifdef TARVIK_HAVE_PULSE
    pa_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    std::string movedTo;
    std::thread thread; // runs the loop while the stream runs
#endif

    mutable std::mutex reasonMutex;
    std::string endReason;

    // The stream stopped on its own: the line said, the reason kept, the sink told. On the
    // loop's thread.
    void End(const std::string& line, const std::string& reason) {
        if (ended || stopping || !streaming)
            return;
        ended = true;
        std::fprintf(stderr, "%s\n", line.c_str());
        {
            std::lock_guard lock(reasonMutex);
            endReason = reason;
        }
        std::lock_guard lock(sinkMutex);
        if (sink)
            sink->StreamEnded();
    }

    void Gone() {
        const std::string input = Named(source);
        End(SoundInputLine(FormatText(
                TranslateText("SoundInput", "the input %s went away; the recording stopped")
                    .c_str(),
                input.c_str())),
            WithArgs(TranslateText("QtCaptureService", "the input %1 went away"), {input}));
    }

    void Failed() {
        if (ended || stopping || !streaming)
            return;
        const std::string error = TranslateText("SoundInput", "the device failed");
        // Asks the server why, as the Qt service's line does; a server that went refuses at once.
        End(SoundInputFailureLine(TranslateText("SoundInput", "the recording stopped"), error,
                                  SoundServerProblem()),
            WithArgs(TranslateText("QtCaptureService", "the input %1 failed (%2)"),
                     {source.name, error}));
    }
};

#ifdef TARVIK_HAVE_PULSE
namespace {

using State = PulseCaptureService::State;

// Runs the loop on the caller's thread until `done` or the server's time is up; whether done.
// Only before the loop's own thread starts.
bool Await(State& s, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(kAnswerUs);
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0 ||
            pa_mainloop_prepare(s.loop, static_cast<int>(std::min<long long>(left, 500000))) < 0 ||
            pa_mainloop_poll(s.loop) < 0 || pa_mainloop_dispatch(s.loop) < 0)
            return done();
    }
    return true;
}

void OnContextState(pa_context* context, void* data) {
    auto& s = *static_cast<State*>(data);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED)
        s.Failed();
}

void OnStreamState(pa_stream* stream, void* data) {
    auto& s = *static_cast<State*>(data);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state != PA_STREAM_FAILED && state != PA_STREAM_TERMINATED)
        return;
    // The server kills a stream whose input went with nowhere to move it to; with the server
    // itself gone, the context has failed first.
    if (pa_context_get_state(s.context) == PA_CONTEXT_READY)
        s.Gone();
    else
        s.Failed();
}

void OnRead(pa_stream* stream, std::size_t, void* data) {
    auto& s = *static_cast<State*>(data);
    std::lock_guard lock(s.sinkMutex);
    for (;;) {
        const void* bytes = nullptr;
        std::size_t size = 0;
        if (pa_stream_peek(stream, &bytes, &size) < 0 || size == 0)
            break;
        // A hole (no bytes for that size) is left to the sink's own count against the clock.
        if (bytes && s.sink && !s.held && !s.ended)
            s.sink->TakeBlock(static_cast<const std::uint8_t*>(bytes), size);
        pa_stream_drop(stream);
    }
}

// The loop's thread: one poll a fragment, a beat when the poll's time-out passes without one.
void Run(State& s) {
    while (!s.stopping) {
        if (pa_mainloop_prepare(s.loop, kQuietUs) < 0)
            break;
        const int ready = pa_mainloop_poll(s.loop);
        if (ready < 0 || pa_mainloop_dispatch(s.loop) < 0)
            break;
        if (ready == 0 && !s.stopping && !s.ended) {
            std::lock_guard lock(s.sinkMutex);
            if (s.sink)
                s.sink->Beat();
        }
    }
    // A loop that fails under a running stream can deliver no more.
    if (!s.stopping)
        s.Failed();
}

// The server moved the stream: to follow it would be to hear another input. Whether the input
// is still there tells a move from an input that went.
void OnMoved(pa_stream* stream, void* data) {
    auto& s = *static_cast<State*>(data);
    const char* now = pa_stream_get_device_name(stream);
    if (s.ended || s.stopping || !now || s.source.name == now)
        return;
    s.held = true;
    s.movedTo = now;
    pa_operation* op = pa_context_get_source_info_by_name(
        s.context, s.source.name.c_str(),
        [](pa_context*, const pa_source_info* info, int eol, void* d) {
            auto& st = *static_cast<State*>(d);
            if (info) {
                const std::string input = Named(st.source);
                st.End(SoundInputLine(FormatText(
                           TranslateText("SoundInput",
                                         "the sound server moved the recording from the input "
                                         "%s to %s; the recording stopped")
                               .c_str(),
                           input.c_str(), st.movedTo.c_str())),
                       WithArgs(TranslateText("QtCaptureService",
                                              "the sound server moved the recording from the "
                                              "input %1 to %2"),
                                {input, st.movedTo}));
            } else if (eol < 0) {
                st.Gone();
            }
        },
        &s);
    if (op)
        pa_operation_unref(op);
}

// Ends the loop's thread and takes the stream and the connection down without a word: an end
// asked for. On the caller's thread.
void Disconnect(State& s) {
    if (!s.loop)
        return;
    s.stopping = true;
    if (s.thread.joinable()) {
        pa_mainloop_wakeup(s.loop);
        s.thread.join();
    }
    s.streaming = false;
    if (s.stream) {
        pa_stream_set_state_callback(s.stream, nullptr, nullptr);
        pa_stream_set_read_callback(s.stream, nullptr, nullptr);
        pa_stream_set_moved_callback(s.stream, nullptr, nullptr);
        pa_stream_disconnect(s.stream);
        pa_stream_unref(s.stream);
        s.stream = nullptr;
    }
    if (s.context) {
        pa_context_set_state_callback(s.context, nullptr, nullptr);
        pa_context_disconnect(s.context);
        pa_context_unref(s.context);
        s.context = nullptr;
    }
    pa_mainloop_free(s.loop);
    s.loop = nullptr;
}

// Connects to the server on a loop of its own and starts the stream; false when it would not.
bool Connect(State& s) {
    s.stopping = false;
    s.loop = pa_mainloop_new();
    if (!s.loop)
        return false;
    s.context = pa_context_new(pa_mainloop_get_api(s.loop), "Tarvik Meter");
    if (!s.context)
        return false;
    pa_context_set_state_callback(s.context, OnContextState, &s);
    if (pa_context_connect(s.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;
    const bool ready = Await(s, [&] {
        const pa_context_state_t state = pa_context_get_state(s.context);
        return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
    });
    if (!ready || pa_context_get_state(s.context) != PA_CONTEXT_READY)
        return false;

    pa_sample_spec spec{};
    spec.format = s.bits == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
    spec.rate = s.rate;
    spec.channels = 2;
    pa_channel_map map;
    pa_channel_map_init_stereo(&map);
    s.stream = pa_stream_new(s.context, "Tarvik Meter", &spec, &map);
    if (!s.stream)
        return false;
    pa_stream_set_state_callback(s.stream, OnStreamState, &s);
    pa_stream_set_read_callback(s.stream, OnRead, &s);
    pa_stream_set_moved_callback(s.stream, OnMoved, &s);
    pa_buffer_attr attr;
    attr.maxlength = std::numeric_limits<std::uint32_t>::max();
    attr.tlength = attr.prebuf = attr.minreq = std::numeric_limits<std::uint32_t>::max();
    attr.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(kFragmentUs, &spec));
    if (pa_stream_connect_record(s.stream, s.source.name.c_str(), &attr, PA_STREAM_ADJUST_LATENCY) <
        0)
        return false;
    const bool started = Await(s, [&] {
        const pa_stream_state_t state = pa_stream_get_state(s.stream);
        return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
    });
    if (!started || pa_stream_get_state(s.stream) != PA_STREAM_READY)
        return false;
    s.streaming = true;
    s.thread = std::thread([&s] { Run(s); });
    return true;
}

} // namespace

bool PulseCaptureService::Built() {
    return true;
}
#else
bool PulseCaptureService::Built() {
    return false;
}
#endif

PulseCaptureService::PulseCaptureService() : state_(std::make_unique<State>()) {}

PulseCaptureService::~PulseCaptureService() {
    Close();
}

bool PulseCaptureService::Answers() {
    return TellIfUnreachable(SoundServerProblem());
}

std::string PulseCaptureService::EndReason() const {
    std::lock_guard lock(state_->reasonMutex);
    return state_->endReason;
}

int PulseCaptureService::GetDevCaps(DeviceCaps& caps) {
    if (!Built())
        return kCaptureNoDriver;
    if (!FindServerSource(input_)) {
        TellNoInput(input_);
        return kCaptureBadDevice;
    }
    // The server makes the stereo stream asked for of any input, as Qt's source takes it.
    caps.channels = 2;
    return kCaptureOk;
}

int PulseCaptureService::Open(const CaptureFormat& format, CaptureNotice&) {
    State& s = *state_;
    if (s.open)
        return kCaptureAllocated;
    if (!Built())
        return kCaptureNoDriver;
    // Stereo 8 or 16 bits with a block and byte rate that agree, as Qt's format takes them.
    const std::uint32_t block = format.nChannels * format.wBitsPerSample / 8u;
    if (format.wFormatTag != 1 || format.nChannels != 2 ||
        (format.wBitsPerSample != 8 && format.wBitsPerSample != 16) || format.nSamplesPerSec == 0 ||
        format.nBlockAlign != block ||
        format.nAvgBytesPerSec != std::uint64_t{block} * format.nSamplesPerSec ||
        format.nSamplesPerSec > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        return kCaptureBadFormat;
    const std::optional<ServerSource> source = FindServerSource(input_);
    if (!source) {
        TellNoInput(input_);
        return kCaptureBadDevice;
    }
#ifdef TARVIK_HAVE_PULSE
    pa_sample_spec spec{};
    spec.format = format.wBitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
    spec.rate = format.nSamplesPerSec;
    spec.channels = 2;
    if (!pa_sample_spec_valid(&spec)) {
        TellSoundInputFailure(
            FormatText(TranslateText("SoundInput", "the input %s does not take the format").c_str(),
                       source->name.c_str()));
        return kCaptureBadFormat;
    }
#endif
    {
        std::lock_guard lock(s.reasonMutex);
        s.endReason.clear();
    }
    s.source = *source;
    s.rate = format.nSamplesPerSec;
    s.bits = format.wBitsPerSample;
    s.ended = s.held = false;
    s.open = true;
    return kCaptureOk;
}

int PulseCaptureService::Prepare(CaptureBuffer&) {
    return state_->open ? kCaptureInvalidParam : kCaptureInvalidHandle;
}

int PulseCaptureService::AddBuffer(CaptureBuffer&) {
    return state_->open ? kCaptureInvalidParam : kCaptureInvalidHandle;
}

int PulseCaptureService::Unprepare(CaptureBuffer&) {
    return state_->open ? kCaptureInvalidParam : kCaptureInvalidHandle;
}

int PulseCaptureService::Start() {
    State& s = *state_;
    if (!s.open)
        return kCaptureInvalidHandle;
#ifdef TARVIK_HAVE_PULSE
    if (s.stream)
        return kCaptureOk;
    if (!Connect(s)) {
        Disconnect(s);
        TellSoundInputFailure(TranslateText("SoundInput", "the recording would not start"),
                              TranslateText("SoundInput", "the device would not open"));
        return kCaptureError;
    }
    return kCaptureOk;
#else
    return kCaptureNoDriver;
#endif
}

void PulseCaptureService::Reset() {
#ifdef TARVIK_HAVE_PULSE
    Disconnect(*state_);
#endif
}

void PulseCaptureService::Close() {
    State& s = *state_;
    if (!s.open)
        return;
#ifdef TARVIK_HAVE_PULSE
    Disconnect(s);
#endif
    {
        std::lock_guard lock(s.sinkMutex);
        s.sink = nullptr;
    }
    s.open = false;
}

int PulseCaptureService::AddStream(BlockSink& sink) {
    State& s = *state_;
    if (!s.open)
        return kCaptureInvalidHandle;
    std::lock_guard lock(s.sinkMutex);
    if (s.sink)
        return kCaptureAllocated;
    s.sink = &sink;
    return kCaptureOk;
}

void PulseCaptureService::RemoveStream() {
    State& s = *state_;
    std::lock_guard lock(s.sinkMutex);
    s.sink = nullptr;
}

} // namespace tarvik
