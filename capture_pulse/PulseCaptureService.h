#pragma once
// The capture service on the sound server's own library, for listening: the chosen input (by
// default the server's own default input) read as one stream, stereo unsigned 8-bit or signed
// 16-bit PCM at the format's rate, in fragments of 50 ms, on one thread of its own that hands
// each fragment to the stream sink as it comes. That thread wakes once a fragment and for
// nothing else while the stream flows; Qt Multimedia's source wakes its library's thread and
// the application's for every fragment and polls from a timer.
//
// It streams only: a buffer to fill is refused (kCaptureInvalidParam), as recordings go
// through Qt Multimedia's service. The stream ends on its own, with the sink told, when its
// input goes away, when the server moves it to another input (the shots would come from
// somewhere else) and when the server goes; each is said on standard error and kept as the
// end reason, in the words of the Qt service.
#include "capture/CaptureService.h"

#include <memory>
#include <string>

namespace tarvik {

class PulseCaptureService : public CaptureService {
public:
    PulseCaptureService();
    ~PulseCaptureService() override;
    PulseCaptureService(const PulseCaptureService&) = delete;
    PulseCaptureService& operator=(const PulseCaptureService&) = delete;

    // Whether the program was built with the server's library; without it nothing opens.
    static bool Built();

    int GetDevCaps(DeviceCaps& caps) override;
    int Open(const CaptureFormat& format, CaptureNotice& notice) override;
    int Prepare(CaptureBuffer& buffer) override;
    int AddBuffer(CaptureBuffer& buffer) override;
    // Connects to the server and waits, a few seconds at most, until the stream runs.
    int Start() override;
    void Reset() override;
    int Unprepare(CaptureBuffer& buffer) override;
    void Close() override;
    int AddStream(BlockSink& sink) override;
    void RemoveStream() override;
    void ChooseInput(const std::string& name) override { input_ = name; }
    bool Answers() override;
    std::string EndReason() const override;
    bool StreamsOnItsOwnThread() const override { return true; }

    struct State;

private:
    std::unique_ptr<State> state_;
    std::string input_; // as chosen
};

} // namespace tarvik
