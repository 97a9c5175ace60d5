/*
 * Writes a wave as a text table, frame by frame, into a file that replaces the old one only when
 * complete. Each frame's magnitudes pass through markPos into a line formatted straight into the
 * writer's buffer. The outcome is decided at the end: the buffer must flush before the new file is
 * committed.
 */
#include "wavefile/TextExport.h"

#include "core/File.h"
#include "res/StringTable.h"
#include "wavefile/ExportLine.h"
#include "wavefile/FrameWalk.h"

namespace tarvik {
namespace {

// The magnitudes go through markPos and the line is formed from there, as the older program
// did; afterwards markPos shows the last frame written.
void TakeMagnitudes(const WaveView& view, std::uint32_t frameStart,
                    std::array<std::uint32_t, 2>& markPos) {
    markPos[0] = view.SampleMagnitude(frameStart, 0);
    markPos[1] = view.SampleMagnitude(frameStart, 1);
}

void WriteFrameLine(BufferedWriter& out, double time, const std::array<std::uint32_t, 2>& mark) {
    // The longest possible line is reserved, but only the bytes really formatted are committed.
    char* const line = out.Reserve(kMaxExportLine);
    char* const end = FormatExportLine(line, time, mark[0], mark[1]);
    out.Commit(static_cast<std::size_t>(end - line));
}

bool WriteTable(File& file, const WaveView& view, std::array<std::uint32_t, 2>& markPos,
                ProgressDisplay& progress) {
    BufferedWriter out(file);
    out.Write(LoadString(IDS_EXPORT_HEAD));
    ReportProgress(progress, 0, false);

    const std::uint32_t avgBytesPerSec = view.header.nAvgBytesPerSec;
    ScanProgress scan(progress, view.length, 0);
    // The walk's result is not needed: it stops early only when the writer has already failed.
    ForEachFrame(view.length, FrameSize(view.header), [&](std::uint32_t frameStart) {
        if (out.Failed())
            return false; // the disk is full: no point in formatting the rest
        scan.Update(frameStart);
        TakeMagnitudes(view, frameStart, markPos);
        // At 176400 bytes per second, frame start 4 gives 0.00002 and frame start 176400 gives
        // 1.00000.
        WriteFrameLine(out, FrameTime(frameStart, avgBytesPerSec), markPos);
        return true;
    });
    return out.Flush();
}

} // namespace

ExportResult ExportWave(const std::string& path, MeasurementState& state,
                        ProgressDisplay& progress) {
    return ExportWave(path, state.View(), state.markPos, progress);
}

ExportResult ExportWave(const std::string& path, const WaveView& view,
                        std::array<std::uint32_t, 2>& markPos, ProgressDisplay& progress) {
    WholeFileWriter writer;
    if (!writer.Open(path))
        return ExportResult::CannotCreate;
    const bool written = WriteTable(writer.Output(), view, markPos, progress);
    // Commit runs only after a full write; otherwise the file there before stays.
    return written && writer.Commit() ? ExportResult::Exported : ExportResult::WriteFailed;
}

} // namespace tarvik
