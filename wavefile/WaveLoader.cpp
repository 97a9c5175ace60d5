#include "wavefile/WaveLoader.h"

#include "core/ByteOrder.h"
#include "core/File.h"
#include "core/Format.h"
#include "res/StringTable.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace tarvik {
namespace {

constexpr std::size_t kChunkHeaderSize = 8;

LoadOutcome Refuse(std::uint32_t id) {
    LoadOutcome out;
    out.result = LoadOutcome::Result::Refused;
    out.message = Message{id, MessageKind::Error};
    return out;
}

bool TagIs(const FourCC& tag, const char (&expected)[5]) {
    return tag == MakeFourCC(expected);
}

// The head checks in the order the user learns of them: the container and PCM first, then
// the channel count. The message of the first that fails, none when the head is accepted.
std::optional<std::uint32_t> CheckHead(const WaveHeader& h) {
    if (!TagIs(h.riffTag, "RIFF") || !TagIs(h.waveTag, "WAVE") || !TagIs(h.fmtTag, "fmt ") ||
        h.wFormatTag != 1)
        return IDS_INVALID_TYPE;
    if (h.nChannels != 2)
        return IDS_NEED_STEREO;
    return std::nullopt;
}

// Puts the file position at the end of the format chunk, 20 + fmtSize. A smaller fmtSize moves
// back into the head, as the older program did; a move past the end just leaves nothing to read.
bool SkipRestOfFormat(File& file, std::uint32_t fmtSize) {
    if (fmtSize == 16)
        return true;
    return file.SeekBy(static_cast<std::int64_t>(fmtSize) - 16);
}

// Walks the chunks flat, each skipped by exactly its size (no pad byte), until "data"; the
// declared size of the data chunk, none when the file ends before a whole "data" header.
// Every step moves forward by at least a header, so the walk ends at the end of the file.
std::optional<std::uint32_t> FindDataChunk(File& file) {
    for (;;) {
        std::uint8_t head[kChunkHeaderSize];
        if (file.Read(head, sizeof head) < sizeof head)
            return std::nullopt;
        const std::uint32_t size = ReadU32LE(head + 4);
        if (std::memcmp(head, "data", 4) == 0)
            return size;
        if (!file.SeekBy(size))
            return std::nullopt;
    }
}

// The buffer never exceeds what the file can still supply, so a file that declares gigabytes
// it does not hold costs no more memory than its real length. The outcome is unchanged: the
// read still comes up short of the declared size.
std::size_t BufferSizeFor(const File& file, std::uint32_t declared) {
    const auto size = file.Size();
    const auto position = file.Position();
    if (!size || !position)
        return declared;
    const std::uint64_t available = *size > *position ? *size - *position : 0;
    return static_cast<std::size_t>(std::min<std::uint64_t>(declared, available));
}

} // namespace

LoadOutcome LoadWave(const std::string& path, MeasurementState& state) {
    return LoadWave(path, state,
                    [](MeasurementState& s, std::size_t bytes) { return s.AllocateWave(bytes); });
}

WaveLayout InspectWave(const std::string& path, File& file) {
    WaveLayout layout;
    if (!file.Open(path, File::Mode::Read)) {
        layout.outcome = Refuse(IDS_CANT_OPEN_WAVE);
        layout.outcome.reason = std::strerror(file.LastError());
        return layout;
    }
    // A FIFO would wait for a writer for ever and a device might never end. A folder keeps the
    // message it always had (its head cannot be read).
    struct stat st {};
    if (::fstat(file.Descriptor(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        layout.outcome = Refuse(IDS_CANT_OPEN_WAVE);
        layout.outcome.reason = "not a regular file";
        return layout;
    }

    std::uint8_t headBytes[WaveHeader::kSize];
    if (file.Read(headBytes, sizeof headBytes) < sizeof headBytes) {
        layout.outcome = Refuse(IDS_CANT_READ_HEAD);
        return layout;
    }
    const WaveHeader head = WaveHeader::Decode(headBytes);
    if (const auto refusal = CheckHead(head)) {
        layout.outcome = Refuse(*refusal);
        return layout;
    }

    const auto declared = SkipRestOfFormat(file, head.fmtSize) ? FindDataChunk(file) : std::nullopt;
    const auto position = file.Position();
    if (!declared || !position) {
        layout.outcome = Refuse(IDS_INVALID_TYPE);
        return layout;
    }
    layout.header = head;
    layout.dataOffset = *position;
    layout.dataBytes = BufferSizeFor(file, *declared);
    layout.outcome.declaredSize = *declared;
    layout.outcome.infoLine = InfoLine(head, *declared);
    if (layout.dataBytes < *declared) {
        layout.outcome.result = LoadOutcome::Result::ShortRead;
        layout.outcome.message = Message{IDS_CANT_LOAD_WAVE, MessageKind::Warning};
    } else {
        layout.outcome.result = LoadOutcome::Result::Loaded;
    }
    return layout;
}

LoadOutcome LoadWave(const std::string& path, MeasurementState& state,
                     const WaveAllocator& allocate) {
    File file;
    const WaveLayout layout = InspectWave(path, file);
    if (layout.outcome.result == LoadOutcome::Result::Refused)
        return layout.outcome;

    LoadOutcome out;
    out.declaredSize = layout.outcome.declaredSize;
    state.header = layout.header;
    const std::size_t bufferSize = layout.dataBytes;
    if (!allocate(state, bufferSize)) {
        state.ReleaseWave();
        out.result = LoadOutcome::Result::NoMemory;
        out.message = Message{IDS_NO_MEMORY, MessageKind::Error};
        return out;
    }

    // A read error ends the read like the end of the file: the bytes that arrived are kept.
    const std::size_t got = file.Read(state.SampleData(), bufferSize);
    state.SetDataLength(static_cast<std::uint32_t>(got));
    if (got < out.declaredSize) {
        out.result = LoadOutcome::Result::ShortRead;
        out.message = Message{IDS_CANT_LOAD_WAVE, MessageKind::Warning};
    } else {
        out.result = LoadOutcome::Result::Loaded;
    }
    out.infoLine = layout.outcome.infoLine;
    return out;
}

} // namespace tarvik
