/*
 * Replaces the global operator new and delete so that requests pass through Note, which keeps the
 * largest size seen while a LargestAllocation is watching. The flag and the maximum are shared by
 * the whole process, so keep one such object alive at a time: a second would reset the maximum and
 * its end would stop the watch.
 */
#include "tests/history/AllocationProbe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> gWatching{false};
std::atomic<std::size_t> gLargest{0};

void Note(std::size_t n) {
    if (!gWatching.load(std::memory_order_relaxed))
        return;
    std::size_t seen = gLargest.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once the stored value is at least n: with n
    // at 100, another thread's 120 stays.
    while (n > seen && !gLargest.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
    }
}

void* Allocate(std::size_t n) {
    Note(n);
    // malloc(0) may return null, while new must give a pointer even for 0 bytes.
    if (void* p = std::malloc(n == 0 ? 1 : n))
        return p;
    throw std::bad_alloc();
}

} // namespace

// The test program's own allocation functions; they only add the watch to malloc and free.
void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace tarvik::testing {

LargestAllocation::LargestAllocation() {
    gLargest = 0;
    gWatching = true;
}

LargestAllocation::~LargestAllocation() {
    gWatching = false;
}

std::size_t LargestAllocation::Bytes() const {
    return gLargest.load();
}

} // namespace tarvik::testing
