#include "cli/ExportVerb.h"

#include "cli/WaveInput.h"
#include "core/Progress.h"
#include "res/StringTable.h"
#include "wavefile/TextExport.h"

namespace tarvik::cli {

int RunExport(const CliOptions& options, const Console& console) {
    MeasurementState state;
    if (!LoadWaveFile(options.files[0], state, console))
        return 1;
    SilentProgress progress;
    const Message failed{IDS_CANT_CREATE_EXPORT, MessageKind::Error};
    if (OutputRefused(options.files[0], options.files[1], failed, console))
        return 1;
    // A write failure has no text of its own: it is the export's failure as well.
    if (ExportWave(options.files[1], state, progress) != ExportResult::Exported) {
        PrintMessage(console, Message{IDS_CANT_CREATE_EXPORT, MessageKind::Error});
        return 1;
    }
    return 0;
}

} // namespace tarvik::cli
