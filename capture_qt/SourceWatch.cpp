/*
 * Follows this process's recording streams on the PulseAudio server and remembers whether one
 * turns up on an input other than the one watched. Watch resets the finding, connects and starts
 * the loop's thread; from then on OnState, OnChange, OnOutput and OnOtherSource run there as a
 * chain of requests and replies that ends in State::Find. Found reads the result from the caller's
 * thread under the same mutex. Stop ends the thread before it touches what the callbacks use.
 * Built without Pulse, the finding stays None.
 */
#include "capture_qt/SourceWatch.h"

#include <mutex>

#ifdef TARVIK_HAVE_PULSE
#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>
#include <unistd.h>
#endif

namespace tarvik {

struct SourceWatch::State {
    // Guards `found` and `movedTo`, written on the loop's thread and read by Found.
    mutable std::mutex mutex;
    Finding found = Finding::None;
    std::string movedTo;
    // The loop's thread's own, or the caller's before the loop starts and after it stops.
    std::string source;
    std::string pid;
    std::string other; // the input a stream was last seen on instead
#ifdef TARVIK_HAVE_PULSE
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    bool connected = false;
#endif

    // Gone is final until the next Watch, so a later reply cannot turn it back into Moved; Moved
    // can still become Gone.
    void Find(Finding finding, const std::string& where) {
        std::lock_guard lock(mutex);
        if (found == Finding::Gone)
            return;
        found = finding;
        movedTo = where;
    }
};

#ifdef TARVIK_HAVE_PULSE
namespace {

using State = SourceWatch::State;

// A stream of ours is on `where`: whether the input watched is still there tells a move from
// an input that went.
void OnOtherSource(State& state, const std::string& where) {
    // Kept in the state since the reply comes later, when `where` may no longer exist.
    state.other = where;
    pa_operation* op = pa_context_get_source_info_by_name(
        state.context, state.source.c_str(),
        [](pa_context*, const pa_source_info* info, int eol, void* data) {
            auto& s = *static_cast<State*>(data);
            if (info)
                s.Find(SourceWatch::Finding::Moved, s.other);
            else if (eol < 0) // no input by that name
                s.Find(SourceWatch::Finding::Gone, s.other);
        },
        &state);
    if (op)
        pa_operation_unref(op);
}

void OnOutput(pa_context* context, const pa_source_output_info* info, int eol, void* data) {
    auto& state = *static_cast<State*>(data);
    // A list ends with eol above 0 and a failed request has it below 0; neither carries a stream.
    if (eol != 0 || !info || !info->proplist)
        return;
    const char* pid = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
    // Streams of other programs are dropped here, by comparing process IDs as text.
    if (!pid || state.pid != pid)
        return;
    // A stream carries just its input's index, so the name to compare needs a second request.
    pa_operation* op = pa_context_get_source_info_by_index(
        context, info->source,
        [](pa_context*, const pa_source_info* source, int, void* d) {
            auto& s = *static_cast<State*>(d);
            if (source && source->name && s.source != source->name)
                OnOtherSource(s, source->name);
        },
        &state);
    if (op)
        pa_operation_unref(op);
}

void OnChange(pa_context* context, pa_subscription_event_type_t type, std::uint32_t index,
              void* data) {
    // A removed stream can no longer be on a wrong input; new and changed ones are asked about by
    // index.
    if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) != PA_SUBSCRIPTION_EVENT_SOURCE_OUTPUT ||
        (type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_REMOVE)
        return;
    if (pa_operation* op = pa_context_get_source_output_info(context, index, OnOutput, data))
        pa_operation_unref(op);
}

void OnState(pa_context* context, void* data) {
    if (pa_context_get_state(context) != PA_CONTEXT_READY)
        return;
    // Subscribing before listing leaves no gap: a stream that starts in between is reported by the
    // event, the list or both.
    pa_context_set_subscribe_callback(context, OnChange, data);
    if (pa_operation* op =
            pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT, nullptr, nullptr))
        pa_operation_unref(op);
    // The streams already there, ours among them.
    if (pa_operation* op = pa_context_get_source_output_info_list(context, OnOutput, data))
        pa_operation_unref(op);
}

} // namespace
#endif

SourceWatch::SourceWatch() : state_(std::make_unique<State>()) {}

SourceWatch::~SourceWatch() {
    Stop();
}

void SourceWatch::Watch(const std::string& source) {
    Stop();
    {
        std::lock_guard lock(state_->mutex);
        state_->found = Finding::None;
        state_->movedTo.clear();
    }
    state_->source = source;
#ifdef TARVIK_HAVE_PULSE
    State& s = *state_;
    s.pid = std::to_string(::getpid());
    s.loop = pa_threaded_mainloop_new();
    if (!s.loop)
        return;
    s.context = pa_context_new(pa_threaded_mainloop_get_api(s.loop), "Tarvik Meter input watch");
    if (!s.context) {
        Stop();
        return;
    }
    pa_context_set_state_callback(s.context, OnState, &s);
    // Connecting only sends; the answers come on the loop's thread.
    if (pa_context_connect(s.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        pa_threaded_mainloop_start(s.loop) < 0) {
        Stop();
        return;
    }
    s.connected = true;
#endif
}

void SourceWatch::Stop() {
#ifdef TARVIK_HAVE_PULSE
    State& s = *state_;
    // Waits for the thread to end, so Stop must not be called from one of the callbacks.
    if (s.loop)
        pa_threaded_mainloop_stop(s.loop);
    if (s.context) {
        // The loop's thread is gone: the callbacks can be taken off without its lock.
        pa_context_set_state_callback(s.context, nullptr, nullptr);
        pa_context_set_subscribe_callback(s.context, nullptr, nullptr);
        if (s.connected)
            pa_context_disconnect(s.context);
        // The context goes before its loop is freed. The pointers set to null let a second Stop,
        // as from the destructor, find nothing left to do.
        pa_context_unref(s.context);
        s.context = nullptr;
    }
    s.connected = false;
    if (s.loop) {
        pa_threaded_mainloop_free(s.loop);
        s.loop = nullptr;
    }
#endif
}

SourceWatch::Finding SourceWatch::Found(std::string* movedTo) const {
    // One lock for both, so that the input returned belongs to the finding returned.
    std::lock_guard lock(state_->mutex);
    if (movedTo)
        *movedTo = state_->movedTo;
    return state_->found;
}

} // namespace tarvik
