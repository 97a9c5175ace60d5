/*
 * Asks the PulseAudio server whether it can be reached and builds one line for standard error from
 * the answer. TellSoundInputFailure runs the probe, hands its text to SoundInputFailureLine and
 * prints the result; an empty text selects the wording that blames the device. The probe opens a
 * connection of its own and closes it before it returns.
 */
#include "capture_qt/SoundServerCheck.h"

#include <cstdio>

#ifdef TARVIK_HAVE_PULSE
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#endif

namespace tarvik {

#ifdef TARVIK_HAVE_PULSE
std::string SoundServerProblem() {
    pa_mainloop* loop = pa_mainloop_new();
    if (!loop)
        return "out of memory";
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Tarvik Meter");
    std::string problem;
    if (!context) {
        problem = "out of memory";
    } else if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        // The error is read while the context still exists; the copy in `problem` outlives the
        // release below.
        problem = pa_strerror(pa_context_errno(context));
    } else {
        // Half a second a round, ten rounds: a server that has not answered by then counts as
        // unreachable.
        constexpr int kRounds = 10;
        constexpr int kRoundMicroseconds = 500000;
        pa_context_state_t state = pa_context_get_state(context);
        // Ends early on READY or on a failed state. A round is over as soon as an event arrives,
        // so 10 x 500000 microseconds = 5 s is the upper bound.
        for (int round = 0;
             round < kRounds && PA_CONTEXT_IS_GOOD(state) && state != PA_CONTEXT_READY; ++round) {
            if (pa_mainloop_prepare(loop, kRoundMicroseconds) < 0 || pa_mainloop_poll(loop) < 0 ||
                pa_mainloop_dispatch(loop) < 0)
                break;
            state = pa_context_get_state(context);
        }
        if (state != PA_CONTEXT_READY) {
            const int error = pa_context_errno(context);
            // Error 0 means that the context reports no failure, as when the rounds ran out. The
            // text must not be empty, since an empty `problem` reads as a server that answered.
            problem = error != 0 ? pa_strerror(error) : "no answer";
        }
        pa_context_disconnect(context);
    }
    // The context goes before the loop whose API it was made with.
    if (context)
        pa_context_unref(context);
    pa_mainloop_free(loop);
    return problem;
}
#else
std::string SoundServerProblem() {
    return {};
}
#endif

std::string SoundInputFailureLine(std::string_view step, std::string_view deviceError,
                                  const std::string& serverProblem) {
    std::string line = "Tarvik Meter: sound input: ";
    line += step;
    if (!deviceError.empty()) {
        line += " (";
        line += deviceError;
        line += ')';
    }
    if (!serverProblem.empty()) {
        line += ": the sound server cannot be reached: ";
        line += serverProblem;
    } else {
        line += ": the sound server answers, so the device itself refused (another program may "
                "hold it, or it lacks this format)";
    }
    return line;
}

void TellSoundInputFailure(std::string_view step, std::string_view deviceError) {
    const std::string line = SoundInputFailureLine(step, deviceError, SoundServerProblem());
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace tarvik
