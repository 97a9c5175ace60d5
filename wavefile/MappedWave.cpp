#include "wavefile/MappedWave.h"

#include "core/File.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace tarvik {
namespace {

// The mappings a SIGBUS or a stretch's first read may come from. The handlers only read this
// table's ranges and change a slot's stretches; a slot is taken and given back outside them,
// its range written last and cleared first.
struct GuardedRange {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> damaged{false};
    std::atomic<bool> taken{false};
    bool windowed = false;
    // The readable stretches' starts (0: none), the oldest at `next`.
    std::array<std::uintptr_t, MappedWave::kStretches> open{};
    std::size_t next = 0;
};
std::array<GuardedRange, 16> guarded;
struct sigaction previousBus {};
struct sigaction previousSegv {};

void ForwardToPrevious(const struct sigaction& previous, int signal, siginfo_t* info,
                       void* context) {
    if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
        previous.sa_sigaction(signal, info, context);
        return;
    }
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
        return;
    }
    // The default action, for a fault as for a raised signal.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

GuardedRange* RangeOf(std::uintptr_t address) {
    for (GuardedRange& range : guarded) {
        const std::uintptr_t begin = range.begin.load();
        const std::uintptr_t end = range.end.load();
        if (begin != 0 && address >= begin && address < end)
            return &range;
    }
    return nullptr;
}

// A fault inside a guarded mapping: the file ends before the mapping does. Everything from the
// faulting page on becomes anonymous zeros (mmap over it is a plain system call, safe here),
// so the instruction completes when the handler returns and no later page faults again.
void OnBusError(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // The code interrupted may be about to read errno, which the calls below can change.
    const int savedErrno = errno;
    if (GuardedRange* range = RangeOf(address)) {
        const std::uintptr_t from = address & ~(page - 1);
        const std::uintptr_t end = range->end.load();
        void* zeros = ::mmap(reinterpret_cast<void*>(from), end - from, PROT_READ,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            range->damaged.store(true);
            errno = savedErrno;
            return;
        }
    }
    ForwardToPrevious(previousBus, signal, info, context);
}

// The first read of a stretch of a long map that is not readable: the oldest readable stretch
// gives its pages back and this one opens. A fault in a stretch already open is a real one
// (a write, say) and goes on to whoever handled it before.
void OnSegmentFault(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    const int savedErrno = errno;
    GuardedRange* range = RangeOf(address);
    if (range != nullptr && range->windowed) {
        const std::uintptr_t begin = range->begin.load();
        const std::uintptr_t end = range->end.load();
        const std::uintptr_t start =
            begin + (address - begin) / MappedWave::kStretchBytes * MappedWave::kStretchBytes;
        const std::size_t length = std::min<std::uintptr_t>(MappedWave::kStretchBytes, end - start);
        bool open = false;
        for (const std::uintptr_t s : range->open)
            open = open || s == start;
        if (!open) {
            std::uintptr_t& oldest = range->open[range->next];
            if (oldest != 0) {
                const std::size_t oldLength =
                    std::min<std::uintptr_t>(MappedWave::kStretchBytes, end - oldest);
                ::mprotect(reinterpret_cast<void*>(oldest), oldLength, PROT_NONE);
                ::madvise(reinterpret_cast<void*>(oldest), oldLength, MADV_DONTNEED);
                oldest = 0;
            }
            if (::mprotect(reinterpret_cast<void*>(start), length, PROT_READ) == 0) {
                oldest = start;
                range->next = (range->next + 1) % range->open.size();
                errno = savedErrno;
                return;
            }
        }
    }
    ForwardToPrevious(previousSegv, signal, info, context);
}

void InstallHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        action.sa_sigaction = OnBusError;
        ::sigaction(SIGBUS, &action, &previousBus);
        action.sa_sigaction = OnSegmentFault;
        ::sigaction(SIGSEGV, &action, &previousSegv);
    });
}

int TakeSlot(std::uintptr_t begin, std::uintptr_t end, bool windowed) {
    for (std::size_t i = 0; i < guarded.size(); ++i) {
        bool free = false;
        if (guarded[i].taken.compare_exchange_strong(free, true)) {
            guarded[i].damaged.store(false);
            guarded[i].windowed = windowed;
            guarded[i].open.fill(0);
            guarded[i].next = 0;
            guarded[i].end.store(end);
            guarded[i].begin.store(begin);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GiveBack(int slot) {
    guarded[static_cast<std::size_t>(slot)].begin.store(0);
    guarded[static_cast<std::size_t>(slot)].end.store(0);
    guarded[static_cast<std::size_t>(slot)].taken.store(false);
}

} // namespace

MappedWave::~MappedWave() {
    Release();
}

void MappedWave::Release() {
    if (slot_ >= 0)
        GiveBack(slot_);
    slot_ = -1;
    if (base_ != nullptr)
        ::munmap(base_, mapped_);
    base_ = nullptr;
    mapped_ = 0;
    data_ = nullptr;
    length_ = 0;
}

MappedWave::Mapping MappedWave::Map(const std::string& path, LoadOutcome& outcome) {
    Release();
    File file;
    const WaveLayout layout = InspectWave(path, file);
    outcome = layout.outcome;
    if (outcome.result == LoadOutcome::Result::Refused)
        return Mapping::Refused;
    header_ = layout.header;
    if (layout.dataBytes == 0)
        return Mapping::NotMapped;
    InstallHandlers();
    // From the file's start, so the offset needs no alignment: the head is a few bytes more.
    const std::size_t length = static_cast<std::size_t>(layout.dataOffset) + layout.dataBytes;
    const bool windowed = length > kWindowBytes;
    void* base =
        ::mmap(nullptr, length, windowed ? PROT_NONE : PROT_READ, MAP_SHARED, file.Descriptor(), 0);
    if (base == MAP_FAILED)
        return Mapping::NotMapped;
    const auto begin = reinterpret_cast<std::uintptr_t>(base);
    slot_ = TakeSlot(begin, begin + length, windowed);
    if (slot_ < 0) {
        ::munmap(base, length);
        return Mapping::NotMapped;
    }
    // The scans read it once from start to end.
    ::madvise(base, length, MADV_SEQUENTIAL);
    base_ = base;
    mapped_ = length;
    data_ = static_cast<const std::uint8_t*>(base) + layout.dataOffset;
    length_ = static_cast<std::uint32_t>(layout.dataBytes);
    return Mapping::Mapped;
}

bool MappedWave::Intact() const {
    return slot_ < 0 || !guarded[static_cast<std::size_t>(slot_)].damaged.load();
}

} // namespace tarvik
