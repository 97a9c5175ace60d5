#pragma once
// The one seam between the command logic and the window: the operations by which every
// command changes the main window. CMeterDlg implements it on the real widgets; tests
// implement it with a recorder that answers message boxes and file dialogs from a script.
#include "core/Message.h"
#include "core/Progress.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

enum class BoxAnswer { Ok, Yes, No };

struct FileDialogRequest {
    bool save = false;       // save dialog (asks before overwriting) or open dialog
    std::string defaultExt;  // "wav", "txt"
    std::string initialName; // proposed file name, may be empty
    std::string filter;      // "Wave files (*.wav)|*.wav|All Files (*.*)|*.*||"
    std::string kind = {};   // which dialog: each kind opens in the folder it was last used in
};

struct FileChoice {
    std::string path;      // full path (GetPathName)
    std::string fileName;  // name with extension, no folder (GetFileName)
    std::string fileTitle; // name without folder and extension (GetFileTitle)
};

// Progress bar (1005) and status line (1000) come from ProgressDisplay.
class WindowOps : public ProgressDisplay {
public:
    // Texts of controls by number (SetDlgItemText/GetDlgItemText); empty text empties.
    virtual void SetDlgItemText(int id, std::string_view text) = 0;
    virtual std::string GetDlgItemText(int id) const = 0;
    // GetDlgItemInt: the text read as a signed decimal integer, 0 when it is none.
    int GetDlgItemInt(int id) const;

    // Tooltip of a control, replacing any earlier text (AddTool).
    virtual void AddTool(int id, std::string_view text) = 0;
    virtual void EnableControl(int id, bool enable) = 0;
    virtual void ShowControl(int id, bool show) = 0;
    virtual bool IsControlVisible(int id) const = 0;
    // Width and height in pixels; the position never changes.
    virtual void ResizeControl(int id, int width, int height) = 0;
    virtual int ControlHeight(int id) const = 0;

    // Toolbar command states (TB_ENABLEBUTTON, TB_PRESSBUTTON).
    virtual void EnableCommand(int command, bool enable) = 0;
    virtual void PressCommand(int command, bool pressed) = 0;

    virtual void SetTitle(std::string_view title) = 0;
    // A message box by string number, captioned "Tarvik Meter": Error/Warning give OK,
    // Information gives Yes and No.
    virtual BoxAnswer MessageBox(std::uint32_t stringId, MessageKind kind) = 0;
    // The same box with a text formed from that string (its figures filled in); a window
    // that cannot show one shows the string itself.
    virtual BoxAnswer MessageBoxText(std::uint32_t stringId, std::string_view text,
                                     MessageKind kind) {
        (void)text;
        return MessageBox(stringId, kind);
    }
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // The file dialog; nullopt when it was not closed with OK.
    virtual std::optional<FileChoice> AskFileName(const FileDialogRequest& request) = 0;
    // UpdateData: true shows the panel's values into the settings (with validation prompts,
    // returning whether all passed), false shows the settings in the panel.
    virtual bool UpdateData(bool saveAndValidate) = 0;

    // Results list 1013 and the description editor 1034.
    virtual void AddListEntry(std::string_view text) = 0;
    // Adds a result's entry: its text (LB_ADDSTRING) and the moment and speed the text was
    // formed from, so that a window may keep eight bytes per entry and form the text again when
    // it is shown. By default the text alone is added.
    virtual void AddResultListEntry(std::string_view text, std::uint32_t time, float speed) {
        (void)time;
        (void)speed;
        AddListEntry(text);
    }
    // False for a window that forms each result's text itself whenever it shows it: it is then
    // given an empty text, so that a history of millions is not formed into texts at start-up
    // only to be thrown away.
    virtual bool WantsResultTexts() const { return true; }
    // `count` more entries are about to be added; a window may make room for them at once.
    virtual void ReserveListEntries(std::size_t count) { (void)count; }
    // The history's entries `first` to `first + count - 1` were just added to it. A window whose
    // list reads the history's records itself takes them from there in one step and answers
    // true; otherwise (false) they are added one by one.
    virtual bool AddHistoryListEntries(std::size_t first, std::size_t count) {
        (void)first;
        (void)count;
        return false;
    }
    virtual int ListCount() const = 0;
    virtual std::string ListText(int index) const = 0;
    virtual std::vector<int> SelectedIndexes() const = 0; // ascending
    virtual int CurrentIndex() const = 0;                 // the focus entry, -1 when none
    virtual void FocusEditorSelectAll() = 0;              // select all, scroll caret, focus
    // Removes the entries at `indexes` (ascending); nothing stays selected.
    virtual void RemoveListEntries(const std::vector<int>& indexes) = 0;
    // Selects exactly `indexes` (ascending) and makes the last one the current entry.
    virtual void SelectListEntries(const std::vector<int>& indexes) = 0;
};

} // namespace tarvik
