#pragma once
// The files the file benchmarks read and write, made once per run in one folder: the largest
// recording as a WAV, the default recording for the export, a results store of a million
// records and an archive of a hundred thousand descriptions. The folder is a fresh temporary
// one removed at exit, unless TARVIK_BENCH_DIR names one to keep them in (the comparison
// script runs other tools on the same files).
#include "core/Progress.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvik::bench {

constexpr std::uint32_t kRate = 48000;
constexpr std::uint32_t kLargestSeconds = 60; // 16-bit: 11,520,000 data bytes
constexpr std::uint32_t kExportSeconds = 30;  // 8-bit: 2,880,000 data bytes
constexpr std::size_t kStoreRecords = 1'000'000;
constexpr std::size_t kDescriptions = 100'000;

// The fixed names inside the folder, also used by bench/compare.sh.
inline constexpr std::string_view kLargestWaveName = "largest-16bit-48000-60s.wav";
inline constexpr std::string_view kExportWaveName = "export-8bit-48000-30s.wav";
inline constexpr std::string_view kStoreName = "tarvik.dat";

// The folder, created (and the files written) on first use; exits the run when that fails.
const std::string& BenchFolder();
std::string BenchPath(std::string_view name);

// The canonical 44-byte head and stereo noise of `seconds` at kRate.
std::string MakeWaveFile(std::uint16_t bits, std::uint32_t seconds);
// `count` 8-byte records, about a hundred a day from 2000 on (a million reach 2024), speeds
// of 80 to 320 m/s.
std::string MakeStoreBytes(std::size_t count);
// The archive of `count` descriptions in the string array layout: the 32-bit count form,
// texts of 0 to 120 single-byte characters (Cyrillic letters among them) and every 500th one
// of 300 characters, so both short and long length prefixes are read.
std::string MakeArchiveBytes(std::size_t count);

// The large inputs of the whole-command comparisons (bench/make-large-inputs.sh) in `folder`:
// history-1e6/ and history-1e7/ (a store of 10^6 or 10^7 records and an archive of a tenth as
// many descriptions) and hour-16bit-48000.wav (an hour of quiet 16-bit stereo noise, 691.2 MB,
// written a minute at a time). False, with the reason on stderr, when one cannot be written.
bool WriteLargeInputs(const std::string& folder);

} // namespace tarvik::bench
