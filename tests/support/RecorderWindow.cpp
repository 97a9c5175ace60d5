/*
 * Keeps window state in plain fields and maps that a test can preset and read back. Setters
 * overwrite the stored value and several also append a log line, so the fields show the final
 * state and the log shows the sequence. File dialogs and questions take their answers from the
 * front of queues filled beforehand, and an empty queue throws instead of picking an answer.
 * UpdateData carries values between the panel and the settings, and GetDlgItemText turns the
 * panel's list indexes back into text.
 */
#include "tests/support/RecorderWindow.h"

#include "res/ComboLists.h"
#include "res/ControlIds.h"

#include <stdexcept>

namespace tarvik::test {
namespace {

// An index outside the list, such as -1 for no selection, reads as empty text.
template <std::size_t N>
std::string ItemText(const std::array<std::string_view, N>& items, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N
               ? std::string(items[static_cast<std::size_t>(index)])
               : std::string();
}

// The inverse of ItemText: empty text gives -1, and text that is not in the list throws, so a
// misspelt item fails the test at once instead of passing as no selection.
template <std::size_t N>
int ItemIndex(const std::array<std::string_view, N>& items, const std::string& text) {
    if (text.empty())
        return -1;
    for (std::size_t i = 0; i < N; ++i)
        if (items[i] == text)
            return static_cast<int>(i);
    throw std::logic_error("no list item " + text);
}

const char* OnOff(bool on) {
    return on ? " on" : " off";
}

} // namespace

bool RecorderWindow::IsEnabled(int id, bool fallback) const {
    const auto it = controlEnabled.find(id);
    return it == controlEnabled.end() ? fallback : it->second;
}

bool RecorderWindow::IsCommandEnabled(int command, bool fallback) const {
    const auto it = commandEnabled.find(command);
    return it == commandEnabled.end() ? fallback : it->second;
}

// The title is cut at the last dot of the file name, after the directories are gone, so a dot in a
// folder does not count: "/tmp/x.d/shot.1.wav" gives the name "shot.1.wav" and the title "shot.1".
void RecorderWindow::ChooseFile(const std::string& path) {
    FileChoice choice;
    choice.path = path;
    const auto slash = path.find_last_of('/');
    choice.fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = choice.fileName.find_last_of('.');
    choice.fileTitle = dot == std::string::npos ? choice.fileName : choice.fileName.substr(0, dot);
    fileAnswers.push_back(choice);
}

void RecorderWindow::Select(std::initializer_list<int> indexes) {
    selected.clear();
    for (int i : indexes) {
        selected.insert(i);
        // Follows the order of the arguments, while the set sorts them: Select({4, 1}) selects 1
        // and 4 with 1 as the current entry.
        current = i;
    }
}

int RecorderWindow::CountLog(const std::string& prefix) const {
    int n = 0;
    for (const auto& line : log)
        if (line.rfind(prefix, 0) == 0)
            ++n;
    return n;
}

// A test can note log.size() before a command and pass it as `first` to see only what that command
// logged. A start past the end gives an empty result.
std::vector<std::string> RecorderWindow::LogFrom(std::size_t first,
                                                 const std::string& prefix) const {
    std::vector<std::string> out;
    for (std::size_t i = first; i < log.size(); ++i)
        if (log[i].rfind(prefix, 0) == 0)
            out.push_back(log[i]);
    return out;
}

void RecorderWindow::SetPanel(const std::string& bits, const std::string& rate,
                              const std::string& timeOut) {
    panel.bits = ItemIndex(kBitsItems, bits);
    panel.rate = ItemIndex(kRateItems, rate);
    panel.timeOut = timeOut;
}

void RecorderWindow::SetDlgItemText(int id, std::string_view text) {
    // The status line has its own field and log form, so a change made by control id logs "status
    // ..." just like a direct SetStatusText.
    if (id == IDC_STATUS) {
        SetStatusText(text);
        return;
    }
    texts[id] = std::string(text);
    log.push_back("text " + std::to_string(id) + " " + std::string(text));
}

std::string RecorderWindow::GetDlgItemText(int id) const {
    if (id == IDC_STATUS)
        return status;
    // The panel's controls show the panel values; a list shows its selected item.
    switch (id) {
    case IDC_DISTANCE:
        return panel.distance;
    case IDC_NOISE:
        return panel.noise;
    case IDC_SKIP:
        return panel.skip;
    case IDC_TIMEOUT:
        return panel.timeOut;
    case IDC_BITS:
        return ItemText(kBitsItems, panel.bits);
    case IDC_RATE:
        return ItemText(kRateItems, panel.rate);
    case IDC_BASE_MODEL:
        return ItemText(kModelItems, panel.baseModel);
    default:
        break;
    }
    const auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
}

void RecorderWindow::AddTool(int id, std::string_view text) {
    tooltips[id] = std::string(text);
}

void RecorderWindow::EnableControl(int id, bool enable) {
    controlEnabled[id] = enable;
    log.push_back("enable " + std::to_string(id) + OnOff(enable));
}

void RecorderWindow::ShowControl(int id, bool show) {
    visible[id] = show;
}

bool RecorderWindow::IsControlVisible(int id) const {
    const auto it = visible.find(id);
    // A control whose visibility was never set counts as hidden, whereas IsEnabled lets the caller
    // choose the answer for an unset one.
    return it != visible.end() && it->second;
}

void RecorderWindow::ResizeControl(int id, int width, int height) {
    sizes[id] = {width, height};
}

int RecorderWindow::ControlHeight(int id) const {
    const auto it = sizes.find(id);
    // Until a control is resized its height reads as 13.
    return it == sizes.end() ? 13 : it->second.second;
}

void RecorderWindow::EnableCommand(int command, bool enable) {
    commandEnabled[command] = enable;
    log.push_back("command " + std::to_string(command) + OnOff(enable));
}

void RecorderWindow::PressCommand(int command, bool pressed) {
    commandPressed[command] = pressed;
    log.push_back("press " + std::to_string(command) + OnOff(pressed));
}

void RecorderWindow::SetTitle(std::string_view text) {
    title = std::string(text);
    log.push_back("title " + title);
}

// Only the text is kept separately; MessageBox does the rest, so boxes with and without their own
// text share one list, one log form and one answer queue.
BoxAnswer RecorderWindow::MessageBoxText(std::uint32_t stringId, std::string_view text,
                                         MessageKind kind) {
    boxTexts.emplace_back(text);
    return MessageBox(stringId, kind);
}

BoxAnswer RecorderWindow::MessageBox(std::uint32_t stringId, MessageKind kind) {
    boxes.push_back({stringId, kind});
    log.push_back("box " + std::to_string(stringId));
    // Kinds other than Information return Ok and leave the scripted answers untouched, so a test
    // queues answers for Information boxes only.
    if (kind != MessageKind::Information)
        return BoxAnswer::Ok;
    if (boxAnswers.empty())
        throw std::logic_error("a question was asked that the test did not script");
    const BoxAnswer answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
}

void RecorderWindow::BeginWaitCursor() {
    ++waitDepth;
    // Counts up only, so a test can tell that a wait took place even after waitDepth is back at 0.
    ++waitBegins;
    log.push_back("wait+");
}

void RecorderWindow::EndWaitCursor() {
    --waitDepth;
    log.push_back("wait-");
}

std::optional<FileChoice> RecorderWindow::AskFileName(const FileDialogRequest& request) {
    fileRequests.push_back(request);
    log.push_back("dialog");
    // An empty queue is a test error, unlike a queued nullopt, which is taken off and returned as
    // a cancelled dialog.
    if (fileAnswers.empty())
        throw std::logic_error("a file dialog was shown that the test did not script");
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

// True reads the panel into the settings, false fills the panel from them. Without settings
// nothing is exchanged or counted, though a refused validation still fails a save.
bool RecorderWindow::UpdateData(bool saveAndValidate) {
    log.push_back(saveAndValidate ? "update 1" : "update 0");
    if (!settings)
        return !(saveAndValidate && refuseValidation);
    if (saveAndValidate) {
        ++updateSaves;
        // A value returned by ReadSettings means a problem, so an empty result is the valid case.
        // The call is made even when refuseValidation will force the answer to false.
        const bool valid = !ReadSettings(panel, *settings).has_value();
        return valid && !refuseValidation;
    }
    ++updateShows;
    // Replaces the whole panel, so edits that were not saved first are gone.
    panel = ShowSettings(*settings);
    return true;
}

void RecorderWindow::AddListEntry(std::string_view text) {
    listEntries.emplace_back(text);
    log.push_back("list " + std::string(text));
}

int RecorderWindow::ListCount() const {
    return static_cast<int>(listEntries.size());
}

std::string RecorderWindow::ListText(int index) const {
    return listEntries.at(static_cast<std::size_t>(index));
}

std::vector<int> RecorderWindow::SelectedIndexes() const {
    // The set yields ascending indexes without duplicates, the order RemoveListEntries relies on.
    return {selected.begin(), selected.end()};
}

int RecorderWindow::CurrentIndex() const {
    return current;
}

void RecorderWindow::FocusEditorSelectAll() {
    ++editorFocusCalls;
}

void RecorderWindow::RemoveListEntries(const std::vector<int>& indexes) {
    // Erases from the back so that the remaining indexes stay right: {1, 3} on a, b, c, d takes d,
    // then b. From the front, index 3 would lie past the end after the first erase. The indexes
    // must be ascending and in range.
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
        listEntries.erase(listEntries.begin() + *it);
    selected.clear();
    current = -1;
    log.push_back("remove " + std::to_string(indexes.size()));
}

void RecorderWindow::SelectListEntries(const std::vector<int>& indexes) {
    selected = std::set<int>(indexes.begin(), indexes.end());
    // The last index passed becomes current, whatever its place in the sorted set.
    current = indexes.empty() ? -1 : indexes.back();
    log.push_back("select " + std::to_string(indexes.size()));
}

void RecorderWindow::SetProgressPosition(int position) {
    progress = position;
    log.push_back("progress " + std::to_string(position));
}

void RecorderWindow::SetStatusText(std::string_view text) {
    status = std::string(text);
    log.push_back("status " + status);
}

} // namespace tarvik::test
