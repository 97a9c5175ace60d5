#pragma once
// Real failures for the fault tests: child processes that lose their rights, hit a file size
// limit or are killed mid-write, a gate that starts several children at the same moment, and
// scratch folders. A child reports through its exit code; the parent checks the files.
#include "tests/support/ChildProcess.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

#include <sys/types.h>

#include <functional>

namespace tarvik::faults {

// A child that could not set up its failure exits with kSetupFailed, so that a test does not
// pass by luck. RunInChild returns the child's exit code, or 128 + the signal number when the
// child was killed.
using testsupport::BecomeNobody;
using testsupport::FileSize;
using testsupport::kSetupFailed;
using testsupport::LimitFileSize;
using testsupport::ReadBytes;
using testsupport::RunInChild;
using testsupport::WriteBytes;

// A started child that the parent ends itself.
class Child {
public:
    explicit Child(const std::function<int()>& body);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    pid_t Pid() const { return pid_; }
    void Kill();
    // The exit code, or 128 + signal.
    int Wait();

private:
    pid_t pid_ = -1;
};

// Children wait at the gate until the parent opens it, so that they start together.
class Gate {
public:
    Gate();
    ~Gate();
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    void WaitInChild(); // blocks until Open(); call in the child
    void Open();        // call in the parent once every child is started

private:
    int fds_[2] = {-1, -1};
};

// One byte per event from a child to the parent, so the parent acts at a known point of the
// child's work without looking at a clock.
class Signal {
public:
    Signal();
    ~Signal();
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    void Raise();          // in the child
    bool Await(int count); // in the parent: false when the child ended first

private:
    int fds_[2] = {-1, -1};
};

// A temporary folder, removed with everything in it at the end of the test. It is open to
// every user for reading, so a child that dropped its rights can read but not write there.
class ScratchFolder : public testsupport::TempFolder {
public:
    ScratchFolder() : TempFolder("tarvik-faults", Access::ReadableByAll) {}
};

} // namespace tarvik::faults
