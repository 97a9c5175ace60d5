#pragma once
// The one stand-in for the main window in every test folder: it keeps every control text,
// tooltip, state and list entry the commands set, answers file dialogs and message boxes from
// scripted queues, and logs the calls whose order matters, so a test can check a command's
// outcome and its sequence.
#include "core/MeterSettings.h"
#include "seam/WindowOps.h"

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik::test {

struct ShownBox {
    std::uint32_t id;
    MessageKind kind;
    bool operator==(const ShownBox&) const = default;
};

class RecorderWindow : public WindowOps {
public:
    // The settings that UpdateData exchanges with `panel`; usually the context's.
    MeterSettings* settings = nullptr;
    PanelValues panel = ShowSettings(MeterSettings{});

    std::map<int, std::string> texts;
    std::map<int, std::string> tooltips;
    std::map<int, bool> controlEnabled;
    std::map<int, bool> visible;
    std::map<int, std::pair<int, int>> sizes;
    std::map<int, bool> commandEnabled;
    std::map<int, bool> commandPressed;
    std::string title;
    std::string status = "Step 1: press Load or Record ...";
    int progress = 0;

    std::deque<std::optional<FileChoice>> fileAnswers;
    std::vector<FileDialogRequest> fileRequests;
    std::deque<BoxAnswer> boxAnswers;
    std::vector<ShownBox> boxes;
    std::vector<std::string> boxTexts; // of the boxes shown with a text of their own
    int waitDepth = 0;
    int waitBegins = 0;
    int updateSaves = 0;
    int updateShows = 0;
    int editorFocusCalls = 0;
    // When set, UpdateData(true) reports a failed validation whatever the panel holds.
    bool refuseValidation = false;

    std::vector<std::string> listEntries;
    std::set<int> selected;
    int current = -1;

    // Calls in order: "box <id>", "status <text>", "text <id> <text>", "progress <n>",
    // "wait+", "wait-", "update <0|1>", "dialog", "title <text>", "list <text>",
    // "enable <id> on|off" (a control), "command <id> on|off", "press <id> on|off",
    // "remove <n>" (entries taken off the list), "select <n>".
    std::vector<std::string> log;

    // Whether the named control's state was ever set, and to what; unset reads as `fallback`.
    bool IsEnabled(int id, bool fallback = true) const;
    bool IsCommandEnabled(int command, bool fallback = true) const;
    // Queues the answer of the next file dialog as if `path` had been chosen.
    void ChooseFile(const std::string& path);
    void CancelDialog() { fileAnswers.push_back(std::nullopt); }
    // Selects exactly `indexes` and makes the last of them the current entry.
    void Select(std::initializer_list<int> indexes);
    int CountLog(const std::string& prefix) const;
    // The log entries from `first` on, beginning with `prefix`.
    std::vector<std::string> LogFrom(std::size_t first, const std::string& prefix = "") const;
    // The recording part of the panel by the texts shown: bits and rate as items of their
    // lists ("" for no selection), the time-out as typed.
    void SetPanel(const std::string& bits, const std::string& rate, const std::string& timeOut);

    void SetDlgItemText(int id, std::string_view text) override;
    std::string GetDlgItemText(int id) const override;
    void AddTool(int id, std::string_view text) override;
    void EnableControl(int id, bool enable) override;
    void ShowControl(int id, bool show) override;
    bool IsControlVisible(int id) const override;
    void ResizeControl(int id, int width, int height) override;
    int ControlHeight(int id) const override;
    void EnableCommand(int command, bool enable) override;
    void PressCommand(int command, bool pressed) override;
    void SetTitle(std::string_view text) override;
    BoxAnswer MessageBox(std::uint32_t stringId, MessageKind kind) override;
    BoxAnswer MessageBoxText(std::uint32_t stringId, std::string_view text,
                             MessageKind kind) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    std::optional<FileChoice> AskFileName(const FileDialogRequest& request) override;
    bool UpdateData(bool saveAndValidate) override;
    void AddListEntry(std::string_view text) override;
    int ListCount() const override;
    std::string ListText(int index) const override;
    std::vector<int> SelectedIndexes() const override;
    int CurrentIndex() const override;
    void FocusEditorSelectAll() override;
    void RemoveListEntries(const std::vector<int>& indexes) override;
    void SelectListEntries(const std::vector<int>& indexes) override;

    int ProgressPosition() const override { return progress; }
    void SetProgressPosition(int position) override;
    void SetStatusText(std::string_view text) override;
};

} // namespace tarvik::test
