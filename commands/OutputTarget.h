#pragma once
// The window's check of a file about to be written, as the tool makes it: never over the wave
// it holds (an export there would replace the recording) nor over a FIFO or a device.
#include "commands/MeterContext.h"

#include <cstdint>
#include <string>

namespace tarvik {

// True when `path` must not be written; the command's failure box (`failureId`) is then shown
// with the file's name and the reason below its text.
bool OutputRefused(MeterContext& ctx, const std::string& path, std::uint32_t failureId);

} // namespace tarvik
