#include "wavefile/MappedWave.h"

#include "core/File.h"

#include <array>
#include <atomic>
#include <csignal>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace tarvik {
namespace {

// The mappings a SIGBUS may come from. The handler only reads this table and sets a flag; a
// slot is taken and given back outside the handler, its range written last and cleared first.
struct GuardedRange {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> damaged{false};
    std::atomic<bool> taken{false};
};
std::array<GuardedRange, 16> guarded;
struct sigaction previous {};

void ForwardToPrevious(int signal, siginfo_t* info, void* context) {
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

// A fault inside a guarded mapping: the file ends before the mapping does. Everything from the
// faulting page on becomes anonymous zeros (mmap over it is a plain system call, safe here),
// so the instruction completes when the handler returns and no later page faults again.
void OnBusError(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    for (GuardedRange& range : guarded) {
        const std::uintptr_t begin = range.begin.load();
        const std::uintptr_t end = range.end.load();
        if (begin == 0 || address < begin || address >= end)
            continue;
        const std::uintptr_t from = address & ~(page - 1);
        void* zeros = ::mmap(reinterpret_cast<void*>(from), end - from, PROT_READ,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros == MAP_FAILED)
            break;
        range.damaged.store(true);
        return;
    }
    ForwardToPrevious(signal, info, context);
}

void InstallHandler() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &previous);
    });
}

int TakeSlot(std::uintptr_t begin, std::uintptr_t end) {
    for (std::size_t i = 0; i < guarded.size(); ++i) {
        bool free = false;
        if (guarded[i].taken.compare_exchange_strong(free, true)) {
            guarded[i].damaged.store(false);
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
    InstallHandler();
    // From the file's start, so the offset needs no alignment: the head is a few bytes more.
    const std::size_t length = static_cast<std::size_t>(layout.dataOffset) + layout.dataBytes;
    void* base = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, file.Descriptor(), 0);
    if (base == MAP_FAILED)
        return Mapping::NotMapped;
    const auto begin = reinterpret_cast<std::uintptr_t>(base);
    slot_ = TakeSlot(begin, begin + length);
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
