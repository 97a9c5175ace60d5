#pragma once
// Where the sound server has this program's recording: PulseAudio moves a recording stream to
// another input when its own input is removed, when the default input changes (`pactl
// set-default-source`) or when asked to (`pactl move-source-output`), and Qt Multimedia passes
// none of it on. Shots heard through another input (a laptop's microphone) are not the
// sensors', so the capture service ends the recording instead of following it. The watch asks
// on a connection and a thread of its own, told of every change of a recording stream, so that
// the user-interface thread never waits for the server.
#include <memory>
#include <string>

namespace tarvik {

class SourceWatch {
public:
    enum class Finding {
        None,  // every stream of this program is on the input watched, or the server said
               // nothing (none running, no answer yet)
        Moved, // one is on another input, and the one watched is still there
        Gone,  // one is on another input, and the one watched is no more
    };

    SourceWatch();
    ~SourceWatch();
    SourceWatch(const SourceWatch&) = delete;
    SourceWatch& operator=(const SourceWatch&) = delete;

    // Watches this program's recording streams against the input named `source`; returns at
    // once, whatever the server does.
    void Watch(const std::string& source);
    void Stop();
    // What has been found since Watch, and the input a stream is on instead.
    Finding Found(std::string* movedTo = nullptr) const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace tarvik
