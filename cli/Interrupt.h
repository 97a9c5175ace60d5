#pragma once
// Ctrl+C for the commands that run an event loop (record, listen): the signal handler only
// writes a byte, which the loop then reads as the user's stop.
namespace tarvik::cli {

class InterruptGuard {
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    bool Ok() const { return ok_; }
    // Readable when Ctrl+C was pressed; Drain takes the byte.
    int ReadEnd() const;
    void Drain() const;

private:
    bool ok_ = false;
    void (*previous_)(int) = nullptr;
};

} // namespace tarvik::cli
