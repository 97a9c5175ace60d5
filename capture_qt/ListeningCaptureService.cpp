#include "capture_qt/ListeningCaptureService.h"

#include "capture_pulse/SoundServerCheck.h"

namespace tarvik {

ListeningCaptureService::ListeningCaptureService()
    : chosen_(PulseCaptureService::Built() ? static_cast<CaptureService*>(&pulse_) : &qt_) {}

void ListeningCaptureService::ChooseInput(const std::string& name) {
    pulse_.ChooseInput(name);
    qt_.ChooseInput(name);
}

bool ListeningCaptureService::Answers() {
    if (!PulseCaptureService::Built())
        return (chosen_ = &qt_)->Answers();
    const std::string problem = SoundServerProblem();
    chosen_ = problem.empty() ? static_cast<CaptureService*>(&pulse_) : &qt_;
    // Qt's service asks the same server, and would give the same answer: it is given here
    // from the one question, so that a server that does not answer costs its seconds once.
    return TellIfUnreachable(problem);
}

} // namespace tarvik
