#pragma once
// The window operations for a terminal, so that code written against the window (the capture
// controller) runs unchanged from the command line: message boxes become lines on standard
// error, control texts, tooltips and states are kept in maps for reading back, and the
// recording settings come from the command line's options. There are no file dialogs.
#include "cli/CliOptions.h"
#include "cli/Console.h"
#include "ui/WindowOps.h"

#include <map>
#include <string>
#include <vector>

namespace tarvik::cli {

class ConsoleWindow : public WindowOps {
public:
    ConsoleWindow(const Console& console, const RecordOptions& record);

    // When set, every non-empty status line text is also written to standard error (the
    // record command tells the user this way that the recording runs).
    void EchoStatus(bool echo) { echoStatus_ = echo; }

    // ProgressDisplay
    int ProgressPosition() const override { return progress_; }
    void SetProgressPosition(int position) override { progress_ = position; }
    void SetStatusText(std::string_view text) override;

    void SetDlgItemText(int id, std::string_view text) override;
    // The bits, rate and time-out lists answer with the options' values.
    std::string GetDlgItemText(int id) const override;
    void AddTool(int id, std::string_view text) override { tooltips_[id] = std::string(text); }
    void EnableControl(int id, bool enable) override { controlEnabled_[id] = enable; }
    void ShowControl(int id, bool show) override { controlVisible_[id] = show; }
    bool IsControlVisible(int id) const override;
    void ResizeControl(int id, int width, int height) override;
    int ControlHeight(int id) const override;
    void EnableCommand(int command, bool enable) override { commandEnabled_[command] = enable; }
    void PressCommand(int command, bool pressed) override { commandPressed_[command] = pressed; }
    void SetTitle(std::string_view title) override { title_ = std::string(title); }
    // Error and warning boxes print their line; the question answers Yes.
    BoxAnswer MessageBox(std::uint32_t stringId, MessageKind kind) override;
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    std::optional<FileChoice> AskFileName(const FileDialogRequest&) override {
        return std::nullopt;
    }
    bool UpdateData(bool) override { return true; }
    void AddListEntry(std::string_view text) override { list_.emplace_back(text); }
    int ListCount() const override { return static_cast<int>(list_.size()); }
    std::string ListText(int index) const override;
    std::vector<int> SelectedIndexes() const override { return {}; }
    int CurrentIndex() const override { return -1; }
    void FocusEditorSelectAll() override {}

    // What the window would show, for the command and its tests.
    const std::string& StatusText() const { return status_; }
    const std::string& Title() const { return title_; }
    std::string Tooltip(int id) const;
    bool CommandEnabled(int command) const;
    bool CommandPressed(int command) const;
    bool ControlEnabled(int id) const;
    // The message boxes shown so far, in order.
    const std::vector<Message>& Messages() const { return messages_; }

private:
    struct Size {
        int width = 0;
        int height = 0;
    };

    const Console& console_;
    RecordOptions record_;
    bool echoStatus_ = false;
    int progress_ = 0;
    std::string status_;
    std::string title_;
    std::map<int, std::string> texts_;
    std::map<int, std::string> tooltips_;
    std::map<int, bool> controlEnabled_;
    std::map<int, bool> controlVisible_;
    std::map<int, Size> sizes_;
    std::map<int, bool> commandEnabled_;
    std::map<int, bool> commandPressed_;
    std::vector<std::string> list_;
    std::vector<Message> messages_;
};

} // namespace tarvik::cli
