#include "commands/Commands.h"
#include "history/ResultsList.h"
#include "res/ControlIds.h"

#include <string>
#include <vector>

namespace tarvik {
namespace {

// The description slot of the current entry; null when the entry has none (the archive may
// hold fewer descriptions than the list has entries).
const std::string* CurrentDescription(const MeterContext& ctx) {
    const int index = ctx.window.CurrentIndex();
    if (!IsValidDescriptionIndex(index, ctx.history.Descriptions().size()))
        return nullptr;
    return &ctx.history.Descriptions()[static_cast<std::size_t>(index)];
}

std::vector<std::string> SelectedEntryTexts(const WindowOps& window) {
    std::vector<std::string> texts;
    for (int index : window.SelectedIndexes())
        texts.push_back(window.ListText(index));
    return texts;
}

} // namespace

void OnResultSelChange(MeterContext& ctx) {
    WindowOps& window = ctx.window;
    if (window.IsControlVisible(IDC_DESCRIPTION))
        window.ShowControl(IDC_DESCRIPTION, false); // the typed text is dropped
    const std::vector<std::string> selected = SelectedEntryTexts(window);
    if (selected.size() >= 2) {
        window.SetStatusText(MeanSpeedText(selected));
        return;
    }
    const std::string* description = CurrentDescription(ctx);
    window.SetStatusText(description ? *description : std::string());
}

void OnResultDblClk(MeterContext& ctx) {
    WindowOps& window = ctx.window;
    window.ShowControl(IDC_DESCRIPTION, true);
    // Without a slot the editor keeps the text it last held.
    if (const std::string* description = CurrentDescription(ctx))
        window.SetDlgItemText(IDC_DESCRIPTION, *description);
    window.FocusEditorSelectAll();
}

void OnOK(MeterContext& ctx) {
    WindowOps& window = ctx.window;
    if (!window.IsControlVisible(IDC_DESCRIPTION))
        return; // Enter never closes the window
    if (CurrentDescription(ctx))
        ctx.history.SetDescription(static_cast<std::size_t>(window.CurrentIndex()),
                                   window.GetDlgItemText(IDC_DESCRIPTION));
    window.ShowControl(IDC_DESCRIPTION, false);
    OnResultSelChange(ctx);
}

} // namespace tarvik
