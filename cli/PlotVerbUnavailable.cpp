/*
 * The plot command of a build without Qt: it draws nothing, reports one error and returns 1.
 */
#include "cli/PlotVerb.h"

namespace tarvik::cli {

int RunPlot(const CliOptions&, const Console& console) {
    console.err << KindPrefix(MessageKind::Error)
                << "pictures are unavailable: this tarvik-cli was built without Qt "
                   "(TARVIK_BUILD_GUI=OFF)\n"
                << std::flush;
    return 1;
}

} // namespace tarvik::cli
