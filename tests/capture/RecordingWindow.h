#pragma once
// A stand-in for the main window as the capture controller sees it: it answers the panel's
// texts, keeps what the controller sets and logs the calls in order. NoticeWindow also takes
// the capture's end notices the way the real window does, as posted events that the test
// delivers when it chooses.
#include "capture/CaptureController.h"
#include "ui/WindowOps.h"

#include <map>
#include <string>
#include <vector>

namespace tarvik::test {

class RecordingWindow : public WindowOps {
public:
    RecordingWindow();

    std::map<int, std::string> texts;
    std::map<int, std::string> tooltips;
    std::map<int, bool> commandEnabled;
    std::map<int, bool> commandPressed;
    std::map<int, bool> controlEnabled;
    std::string status = "Step 1: press Load or Record ...";
    std::string title;
    std::vector<std::uint32_t> boxes;
    bool updateResult = true;
    int waitDepth = 0;
    int waitBegins = 0;
    int progress = 0;

    // In order: "status <t>", "text <id> <t>", "enable <id> <0|1>", "control <id> <0|1>",
    // "press <id> <0|1>", "title <t>", "box <id>", "wait+", "wait-", "update <0|1>".
    std::vector<std::string> log;

    // The panel as the controller reads it: bits, rate (the selected items' texts) and the
    // time-out edit.
    void SetPanel(const std::string& bits, const std::string& rate, const std::string& timeout);
    // The log entries from `first` on, beginning with `prefix`.
    std::vector<std::string> LogFrom(std::size_t first, const std::string& prefix = "") const;

    int ProgressPosition() const override { return progress; }
    void SetProgressPosition(int position) override { progress = position; }
    void SetStatusText(std::string_view text) override;
    void SetDlgItemText(int id, std::string_view text) override;
    std::string GetDlgItemText(int id) const override;
    void AddTool(int id, std::string_view text) override { tooltips[id] = text; }
    void EnableControl(int id, bool enable) override;
    void ShowControl(int, bool) override {}
    bool IsControlVisible(int) const override { return true; }
    void ResizeControl(int, int, int) override {}
    int ControlHeight(int) const override { return 0; }
    void EnableCommand(int command, bool enable) override;
    void PressCommand(int command, bool pressed) override;
    void SetTitle(std::string_view text) override;
    BoxAnswer MessageBox(std::uint32_t stringId, MessageKind kind) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    std::optional<FileChoice> AskFileName(const FileDialogRequest&) override { return {}; }
    bool UpdateData(bool saveAndValidate) override;
    void AddListEntry(std::string_view) override {}
    int ListCount() const override { return 0; }
    std::string ListText(int) const override { return {}; }
    std::vector<int> SelectedIndexes() const override { return {}; }
    int CurrentIndex() const override { return -1; }
    void FocusEditorSelectAll() override {}
};

class NoticeWindow : public RecordingWindow, public CaptureNotice {
public:
    int posted = 0; // notices not yet delivered
    int postedEver = 0;

    void PostCaptureDone() override {
        ++posted;
        ++postedEver;
    }
    // Delivers the pending notices to `controller`, as the event loop would.
    void Deliver(CaptureController& controller);
};

} // namespace tarvik::test
