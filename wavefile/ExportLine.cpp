#include "wavefile/ExportLine.h"

#include <charconv>

namespace tarvik {

double FrameTime(std::uint32_t offset, std::uint32_t avgBytesPerSec) {
    if (avgBytesPerSec == 0)
        return 0.0;
    return static_cast<double>(offset) / static_cast<double>(avgBytesPerSec);
}

char* FormatExportLine(char* out, double time, std::uint32_t x1, std::uint32_t x2) {
    char* const end = out + kMaxExportLine;
    // Five decimals make at least "0.00000", already wider than the format's minimum of four.
    char* p = std::to_chars(out, end, time, std::chars_format::fixed, 5).ptr;
    *p++ = '\t';
    p = std::to_chars(p, end, x1).ptr;
    *p++ = '\t';
    p = std::to_chars(p, end, x2).ptr;
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

} // namespace tarvik
