/*
 * Asks OutputRefusal whether a path may be written, given the current wave's source file, and
 * turns a refusal into the command's error box.
 */
#include "commands/OutputTarget.h"

#include "core/File.h"
#include "res/StringTable.h"
#include "res/Translate.h"

namespace tarvik {

bool OutputRefused(MeterContext& ctx, const std::string& path, std::uint32_t failureId) {
    const char* reason = OutputRefusal(ctx.wave.SourcePath(), path);
    // A null reason means no objection: no box appears and the caller goes on to write.
    if (reason == nullptr)
        return false;
    std::string text(LoadString(failureId));
    text += "\n\n";
    text += path;
    text += ": ";
    text += TranslateText("File", reason);
    ctx.window.MessageBoxText(failureId, text, MessageKind::Error);
    return true;
}

} // namespace tarvik
