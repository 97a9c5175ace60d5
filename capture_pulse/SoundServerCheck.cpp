/*
 * Asks the sound server short questions and words the answers for the user. Each question opens a
 * connection of its own, runs its loop on the caller's thread and closes it again, so no state
 * outlives a call, but a call can block for seconds. A name is resolved to a source by way of the
 * server's default when it is empty. The failure lines share one prefix and go to standard error;
 * the one for a refused step first asks whether the server answers at all. Built without the
 * server's library, the questions return empty at once.
 */
#include "capture_pulse/SoundServerCheck.h"

#include "core/Format.h"
#include "res/Translate.h"

#include <cstdio>

#ifdef TARVIK_HAVE_PULSE
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#endif

namespace tarvik {

#ifdef TARVIK_HAVE_PULSE
namespace {

// A connection to the server for one question, without starting a server of its own.
class ServerAsk {
public:
    // Connects and waits for the context to become ready. An empty problem_ afterwards means
    // ready, which the callers check before they ask anything through Context().
    ServerAsk() {
        loop_ = pa_mainloop_new();
        if (!loop_) {
            problem_ = TranslateText("SoundInput", "out of memory");
            return;
        }
        context_ = pa_context_new(pa_mainloop_get_api(loop_), "Tarvik Meter");
        if (!context_) {
            problem_ = TranslateText("SoundInput", "out of memory");
        } else if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            problem_ = pa_strerror(pa_context_errno(context_));
        } else {
            // Set only once the connect call was accepted, so that the destructor disconnects
            // nothing that was never connecting.
            connected_ = true;
            pa_context_state_t state = pa_context_get_state(context_);
            for (int round = 0;
                 round < kRounds && PA_CONTEXT_IS_GOOD(state) && state != PA_CONTEXT_READY;
                 ++round) {
                if (!Round())
                    break;
                state = pa_context_get_state(context_);
            }
            if (state != PA_CONTEXT_READY) {
                // The error is still 0 when the rounds simply ran out, and then "no answer" stands
                // in for the library's text.
                const int error = pa_context_errno(context_);
                problem_ = error != 0 ? std::string(pa_strerror(error))
                                      : TranslateText("SoundInput", "no answer");
            }
        }
    }
    // The context lives on the loop's API, so the loop is freed last.
    ~ServerAsk() {
        if (connected_)
            pa_context_disconnect(context_);
        if (context_)
            pa_context_unref(context_);
        if (loop_)
            pa_mainloop_free(loop_);
    }
    ServerAsk(const ServerAsk&) = delete;
    ServerAsk& operator=(const ServerAsk&) = delete;

    // Why the server cannot be asked; empty when it answers.
    const std::string& Problem() const { return problem_; }
    pa_context* Context() const { return context_; }
    // Runs the loop until `done` or the rounds run out; false when they did.
    bool Await(const bool& done) {
        for (int round = 0; round < kRounds && !done; ++round)
            if (!Round())
                return false;
        return done;
    }

private:
    // Half a second a round, ten rounds: a server that has not answered by then counts as
    // unreachable.
    static constexpr int kRounds = 10;
    // The poll's time-out, so the longest a round waits: an event ends it sooner, and ten rounds
    // wait about 5 s at most.
    static constexpr int kRoundMicroseconds = 500000;
    bool Round() {
        return pa_mainloop_prepare(loop_, kRoundMicroseconds) >= 0 &&
               pa_mainloop_poll(loop_) >= 0 && pa_mainloop_dispatch(loop_) >= 0;
    }

    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    bool connected_ = false;
    std::string problem_;
};

} // namespace

std::string SoundServerProblem() {
    // The text is copied into the result before the temporary connection, which owns it, is
    // destroyed.
    return ServerAsk().Problem();
}

std::string DefaultSourceName() {
    ServerAsk ask;
    if (!ask.Problem().empty())
        return {};
    struct Answer {
        std::string name;
        bool done = false;
    } answer;
    pa_operation* op = pa_context_get_server_info(
        ask.Context(),
        [](pa_context*, const pa_server_info* info, void* data) {
            auto* a = static_cast<Answer*>(data);
            // Without a default source the name stays empty, the same result as an unreachable
            // server gives.
            if (info && info->default_source_name)
                a->name = info->default_source_name;
            a->done = true;
        },
        &answer);
    if (!op)
        return {};
    ask.Await(answer.done);
    pa_operation_unref(op);
    return answer.name;
}

// An empty name costs two connections one after the other, one for the default's name and one for
// the source itself.
std::optional<ServerSource> FindServerSource(const std::string& name) {
    const std::string wanted = name.empty() ? DefaultSourceName() : name;
    if (wanted.empty())
        return std::nullopt;
    ServerAsk ask;
    if (!ask.Problem().empty())
        return std::nullopt;
    struct Answer {
        std::optional<ServerSource> source;
        bool done = false;
    } answer;
    pa_operation* op = pa_context_get_source_info_by_name(
        ask.Context(), wanted.c_str(),
        [](pa_context*, const pa_source_info* info, int eol, void* data) {
            auto* a = static_cast<Answer*>(data);
            // Only a source that monitors no sink is taken; the monitor of an output counts as not
            // found, even when it is the server's default.
            if (info && info->monitor_of_sink == PA_INVALID_INDEX)
                a->source = ServerSource{info->name ? info->name : "",
                                         info->description ? info->description : "",
                                         info->sample_spec.channels};
            // eol is 0 with an entry, positive after the last and negative on failure. Both ends
            // finish the wait; a failure leaves the source empty.
            if (eol != 0)
                a->done = true;
        },
        &answer);
    if (!op)
        return std::nullopt;
    ask.Await(answer.done);
    pa_operation_unref(op);
    // An entry whose end mark did not come in time is dropped.
    return answer.done ? answer.source : std::nullopt;
}
#else
// Empty reads as no problem, so TellIfUnreachable returns true here.
std::string SoundServerProblem() {
    return {};
}

std::string DefaultSourceName() {
    return {};
}

std::optional<ServerSource> FindServerSource(const std::string&) {
    return std::nullopt;
}
#endif

bool TellIfUnreachable(const std::string& problem) {
    if (problem.empty())
        return true;
    const std::string line = SoundInputLine(
        FormatText(TranslateText("SoundInput", "the sound server cannot be reached: %s").c_str(),
                   problem.c_str()));
    std::fprintf(stderr, "%s\n", line.c_str());
    return false;
}

void TellNoInput(const std::string& name) {
    if (name.empty()) {
        TellSoundInputFailure(TranslateText("SoundInput", "no default input device"));
        return;
    }
    const std::string line = SoundInputLine(
        FormatText(TranslateText("SoundInput", "the sound server has no input named %s").c_str(),
                   name.c_str()));
    std::fprintf(stderr, "%s\n", line.c_str());
}

std::string SoundInputLine(std::string_view text) {
    std::string line = "Tarvik Meter: ";
    line += TranslateText("SoundInput", "sound input");
    line += ": ";
    line += text;
    return line;
}

// With step "the recording stopped" and error "the device failed", the untranslated line begins
// "Tarvik Meter: sound input: the recording stopped (the device failed): ", and the server's state
// follows.
std::string SoundInputFailureLine(std::string_view step, std::string_view deviceError,
                                  const std::string& serverProblem) {
    std::string text(step);
    if (!deviceError.empty()) {
        text += " (";
        text += deviceError;
        text += ')';
    }
    text += ": ";
    if (!serverProblem.empty())
        text += FormatText(
            TranslateText("SoundInput", "the sound server cannot be reached: %s").c_str(),
            serverProblem.c_str());
    else
        text += TranslateText("SoundInput",
                              "the sound server answers, so the device itself refused (another "
                              "program may hold it, or it lacks this format)");
    return SoundInputLine(text);
}

// Asks the server anew on each call, so it can hold the caller until the rounds run out.
void TellSoundInputFailure(std::string_view step, std::string_view deviceError) {
    const std::string line = SoundInputFailureLine(step, deviceError, SoundServerProblem());
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace tarvik
