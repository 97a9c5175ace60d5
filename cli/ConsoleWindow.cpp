/*
 * Answers the window's calls from memory: what a caller sets is kept by control or command number
 * and read back later, while message boxes and, on request, status texts go to standard error.
 */
#include "cli/ConsoleWindow.h"

#include "res/ControlIds.h"

namespace tarvik::cli {
namespace {

// Uses find, since the maps are const here and reading must not add an entry.
template <typename Map, typename Value> Value Lookup(const Map& map, int key, Value fallback) {
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

} // namespace

ConsoleWindow::ConsoleWindow(const Console& console, const RecordOptions& record)
    : console_(console), record_(record) {}

void ConsoleWindow::SetStatusText(std::string_view text) {
    status_ = std::string(text);
    // An empty text still clears the stored status but prints no blank line.
    if (echoStatus_ && !status_.empty())
        console_.err << status_ << '\n' << std::flush;
}

void ConsoleWindow::SetDlgItemText(int id, std::string_view text) {
    // The status line has a field of its own, so setting it by control number must take the same
    // path to be echoed.
    if (id == IDC_STATUS) {
        SetStatusText(text);
        return;
    }
    texts_[id] = std::string(text);
}

std::string ConsoleWindow::GetDlgItemText(int id) const {
    switch (id) {
    case IDC_STATUS:
        return status_;
    case IDC_BITS:
        return std::to_string(record_.bits);
    case IDC_RATE:
        return std::to_string(record_.rate);
    case IDC_TIMEOUT:
        return std::to_string(record_.timeOut);
    default:
        return Lookup(texts_, id, std::string());
    }
}

bool ConsoleWindow::IsControlVisible(int id) const {
    return Lookup(controlVisible_, id, false);
}

void ConsoleWindow::ResizeControl(int id, int width, int height) {
    sizes_[id] = Size{width, height};
}

int ConsoleWindow::ControlHeight(int id) const {
    return Lookup(sizes_, id, Size{}).height;
}

BoxAnswer ConsoleWindow::MessageBox(std::uint32_t stringId, MessageKind kind) {
    const Message message{stringId, kind};
    messages_.push_back(message);
    // Results written so far are flushed first, so that on a shared terminal they appear before
    // the message.
    console_.out << std::flush;
    PrintMessage(console_, message);
    return kind == MessageKind::Information ? BoxAnswer::Yes : BoxAnswer::Ok;
}

std::string ConsoleWindow::ListText(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= list_.size())
        return {};
    return list_[static_cast<std::size_t>(index)];
}

std::string ConsoleWindow::Tooltip(int id) const {
    return Lookup(tooltips_, id, std::string());
}

bool ConsoleWindow::CommandEnabled(int command) const {
    return Lookup(commandEnabled_, command, false);
}

bool ConsoleWindow::CommandPressed(int command) const {
    return Lookup(commandPressed_, command, false);
}

bool ConsoleWindow::ControlEnabled(int id) const {
    // A control nobody has touched counts as enabled, whereas untouched commands and visibility
    // read as false.
    return Lookup(controlEnabled_, id, true);
}

} // namespace tarvik::cli
