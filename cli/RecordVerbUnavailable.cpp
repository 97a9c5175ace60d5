/*
 * The capture commands of a build without sound capture: each ignores its options, writes one
 * error to console.err and returns 1, so the callers link unchanged.
 */
#include "cli/ListenVerb.h"
#include "cli/RecordVerb.h"

namespace tarvik::cli {

int RunRecord(const CliOptions&, const Console& console) {
    console.err << KindPrefix(MessageKind::Error)
                << "recording is unavailable: this tarvik-cli was built without the "
                   "sound capture (TARVIK_BUILD_GUI=OFF)\n"
                << std::flush;
    return 1;
}

// Nothing goes to console.out, so a script reading the list gets no line it could take for a
// device.
int RunDevices(const CliOptions&, const Console& console) {
    console.err << KindPrefix(MessageKind::Error)
                << "no inputs to list: this tarvik-cli was built without the sound "
                   "capture (TARVIK_BUILD_GUI=OFF)\n"
                << std::flush;
    return 1;
}

int RunListen(const CliOptions&, const Console& console) {
    console.err << KindPrefix(MessageKind::Error)
                << "listening is unavailable: this tarvik-cli was built without the "
                   "sound capture (TARVIK_BUILD_GUI=OFF)\n"
                << std::flush;
    return 1;
}

} // namespace tarvik::cli
