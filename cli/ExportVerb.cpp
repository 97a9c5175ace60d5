#include "cli/ExportVerb.h"

#include "cli/WaveInput.h"
#include "core/Progress.h"
#include "res/StringTable.h"
#include "wavefile/TextExport.h"

namespace tarvik::cli {

int RunExport(const CliOptions& options, const Console& console) {
    MeasurementState state;
    WaveInput input(state);
    if (!OpenWaveFile(options.files[0], input, console))
        return 1;
    SilentProgress progress;
    const Message failed{IDS_CANT_CREATE_EXPORT, MessageKind::Error};
    if (OutputRefused(options.files[0], options.files[1], failed, console))
        return 1;
    ExportResult result = ExportWave(options.files[1], input.View(), state.markPos, progress);
    LoadOutcome reloaded;
    if (!input.StillIntact(options.files[0], reloaded)) {
        // The file was cut short while it was written out: the table is made again from what
        // it holds now, with the warning of a short file.
        if (reloaded.message)
            PrintMessage(console, *reloaded.message);
        if (!HasWave(reloaded))
            return 1;
        result = ExportWave(options.files[1], input.View(), state.markPos, progress);
    }
    // A write failure has no text of its own: it is the export's failure as well.
    if (result != ExportResult::Exported) {
        PrintMessage(console, Message{IDS_CANT_CREATE_EXPORT, MessageKind::Error});
        return 1;
    }
    return 0;
}

} // namespace tarvik::cli
