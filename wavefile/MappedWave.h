#pragma once
// A wave file's samples mapped into memory instead of read into a buffer of their own: the
// tool's commands scan an hour of recording at the speed of the page cache, and the process
// holds no copy of it. The head is checked exactly as LoadWave checks it, with its messages.
//
// A file cut short while it is mapped would end the process (SIGBUS at the first sample past
// its new end). The pages that vanish are put back as zeros instead, and the map then says it
// is no longer intact: the caller throws away what it computed and reads the file again.
//
// The pages a scan has read stay in the process's resident set until they are unmapped, so an
// hour of recording read once would count as 700 MB of the process. A long map is therefore
// readable a few stretches at a time: the first read of another stretch faults (SIGSEGV), the
// oldest readable stretch gives its pages back (they stay in the page cache) and the new one
// becomes readable. Reads anywhere, in any order, see the file's bytes; the map's pages in
// the resident set stay under kWindowBytes. Only one thread at a time reads a long map.
#include "core/SampleAccess.h"
#include "core/WaveHeader.h"
#include "wavefile/WaveLoader.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvik {

class MappedWave {
public:
    MappedWave() = default;
    ~MappedWave();
    MappedWave(const MappedWave&) = delete;
    MappedWave& operator=(const MappedWave&) = delete;

    enum class Mapping {
        Mapped,    // View() shows the samples; the outcome is Loaded or ShortRead
        Refused,   // the outcome is LoadWave's refusal of the file
        NotMapped, // accepted, but the samples cannot be mapped (none, or the system refused):
                   // read them with LoadWave
    };
    // Maps the samples of `path`; `outcome` is what LoadWave would give for the file as it is.
    Mapping Map(const std::string& path, LoadOutcome& outcome);

    WaveView View() const { return WaveView{data_, length_, header_}; }
    const WaveHeader& Header() const { return header_; }
    // False once some of the mapped samples vanished from the file (they read as zeros since).
    bool Intact() const;
    // Unmaps the samples. The map holds the file's exclusive lock (it keeps the opened file)
    // until then, as a load holds it while it reads.
    void Release();

    // Maps longer than this are readable a stretch at a time, at most this much at once.
    static constexpr std::size_t kStretchBytes = std::size_t{4} << 20;
    static constexpr std::size_t kStretches = 4;
    static constexpr std::size_t kWindowBytes = kStretches * kStretchBytes;

private:
    void* base_ = nullptr; // the mapping, from the file's first page
    std::size_t mapped_ = 0;
    const std::uint8_t* data_ = nullptr;
    std::uint32_t length_ = 0;
    WaveHeader header_;
    int slot_ = -1; // in the table of guarded mappings
};

} // namespace tarvik
