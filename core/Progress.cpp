/*
 * Turns one percentage into status text and a bar position, with the bar itself remembering the
 * last report.
 */
#include "core/Progress.h"

#include "core/Format.h"
#include "res/StringTable.h"

namespace tarvik {

void ReportProgress(ProgressDisplay& display, int percentage, bool clear) {
    if (percentage < 0 || percentage > 100)
        return;
    // Holds for `clear` too: with the bar already at 100, a clearing report of 100 leaves the text
    // standing.
    if (display.ProgressPosition() == percentage)
        return;
    if (clear)
        display.SetStatusText({});
    else if (display.ShowsStatusText())
        display.SetStatusText(FormatString(IDS_PROGRESS, percentage));
    display.SetProgressPosition(percentage);
}

} // namespace tarvik
