/*
 * Records what a controller or command does to the window, so that tests can check both the final
 * state and the order of the calls. The setters here store the value and append one line of text
 * to a shared log. Capture notices are only counted until Deliver hands them on.
 */
#include "tests/capture/RecordingWindow.h"

#include "res/ControlIds.h"

namespace tarvik::test {

namespace {
std::string Flag(bool on) {
    return on ? "1" : "0";
}
} // namespace

// Starts with a panel of 8 bits, 48000 Hz and 30000 ms.
RecordingWindow::RecordingWindow() {
    SetPanel("8", "48000", "30000");
}

// Writes the texts directly instead of through SetDlgItemText, so preparing a panel leaves no
// lines in the log.
void RecordingWindow::SetPanel(const std::string& bits, const std::string& rate,
                               const std::string& timeout) {
    texts[IDC_BITS] = bits;
    texts[IDC_RATE] = rate;
    texts[IDC_TIMEOUT] = timeout;
}

// A test passes the log size it noted earlier as first to see only what came later. Searching
// backwards from position 0 makes rfind a test for a prefix; an empty prefix matches each entry,
// and a first past the end gives an empty list.
std::vector<std::string> RecordingWindow::LogFrom(std::size_t first,
                                                  const std::string& prefix) const {
    std::vector<std::string> out;
    for (std::size_t i = first; i < log.size(); ++i)
        if (log[i].rfind(prefix, 0) == 0)
            out.push_back(log[i]);
    return out;
}

void RecordingWindow::SetStatusText(std::string_view text) {
    status = text;
    log.push_back("status " + status);
}

void RecordingWindow::SetDlgItemText(int id, std::string_view text) {
    texts[id] = text;
    log.push_back("text " + std::to_string(id) + " " + std::string(text));
}

// Uses find because operator[] would insert an entry and cannot be called in a const method; an
// unknown id reads as empty text.
std::string RecordingWindow::GetDlgItemText(int id) const {
    const auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
}

void RecordingWindow::EnableControl(int id, bool enable) {
    controlEnabled[id] = enable;
    log.push_back("control " + std::to_string(id) + " " + Flag(enable));
}

void RecordingWindow::EnableCommand(int command, bool enable) {
    commandEnabled[command] = enable;
    log.push_back("enable " + std::to_string(command) + " " + Flag(enable));
}

void RecordingWindow::PressCommand(int command, bool pressed) {
    commandPressed[command] = pressed;
    log.push_back("press " + std::to_string(command) + " " + Flag(pressed));
}

void RecordingWindow::SetTitle(std::string_view text) {
    title = text;
    log.push_back("title " + title);
}

// Answers at once instead of blocking: Yes to an Information box and Ok to the other kinds.
BoxAnswer RecordingWindow::MessageBox(std::uint32_t stringId, MessageKind kind) {
    boxes.push_back(stringId);
    log.push_back("box " + std::to_string(stringId) +
                  (kind == MessageKind::Error ? " error" : " other"));
    return kind == MessageKind::Information ? BoxAnswer::Yes : BoxAnswer::Ok;
}

void RecordingWindow::BeginWaitCursor() {
    ++waitDepth;
    ++waitBegins;
    log.push_back("wait+");
}

// The depth is back at 0 only when each begin had its end, while waitBegins keeps the total.
void RecordingWindow::EndWaitCursor() {
    --waitDepth;
    log.push_back("wait-");
}

bool RecordingWindow::UpdateData(bool saveAndValidate) {
    log.push_back("update " + Flag(saveAndValidate));
    return updateResult;
}

void NoticeWindow::Deliver(CaptureController& controller) {
    while (posted > 0) {
        // Counted down before the call, so a notice posted from inside OnCaptureDone adds to the
        // count and is delivered by this same loop.
        --posted;
        controller.OnCaptureDone();
    }
}

} // namespace tarvik::test
