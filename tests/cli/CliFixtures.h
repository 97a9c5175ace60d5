#pragma once
// Helpers of the command-line tests: a temporary folder, small WAV files with impulses where
// the test wants them, and running the built tarvik-cli as a child process.
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaveBytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvik::cli::test {

using testsupport::Impulse;
using testsupport::ReadBytes;
using testsupport::TempFolder;

// Fails the test when the file could not be written.
void WriteBytes(const std::string& path, const std::string& bytes);

// A canonical stereo PCM WAV: 44-byte head, `frames` frames of silence (0, or 127 for 8 bits)
// with the impulses written in.
inline std::string MakeWave(std::uint32_t rate, int bits, std::uint32_t frames,
                            const std::vector<Impulse>& impulses = {}) {
    return testsupport::StereoWave(rate, bits, testsupport::StereoFrames(bits, frames, impulses));
}

// The worked example: 44100 Hz 16 bits, impulses at frames 4410 (1st) and 4542 (2nd).
std::string ShotWave();

struct ToolRun {
    int status = -1; // exit status; -1 when the tool did not exit normally
    std::string out;
    std::string err;
};

// Runs tarvik-cli with `args` in the folder `cwd`, with TZ set when `tz` is not empty.
ToolRun RunTool(const std::vector<std::string>& args, const std::string& cwd,
                const std::string& tz = "UTC");

// The path of the built tool.
const char* ToolPath();

} // namespace tarvik::cli::test
