#pragma once
// The service listening reads through: the sound server's own (capture_pulse), which reads the
// stream on one thread of its own, when the program has its library and the server answers;
// Qt Multimedia's otherwise. Chosen at each Answers, which listening asks before anything else,
// so that the server is asked once; every other call goes to the service chosen. The input
// chosen is given to both.
#include "capture/CaptureService.h"
#include "capture_pulse/PulseCaptureService.h"
#include "capture_qt/QtCaptureService.h"

namespace tarvik {

class ListeningCaptureService : public CaptureService {
public:
    ListeningCaptureService();

    int GetDevCaps(DeviceCaps& caps) override { return chosen_->GetDevCaps(caps); }
    int Open(const CaptureFormat& format, CaptureNotice& notice) override {
        return chosen_->Open(format, notice);
    }
    int Prepare(CaptureBuffer& buffer) override { return chosen_->Prepare(buffer); }
    int AddBuffer(CaptureBuffer& buffer) override { return chosen_->AddBuffer(buffer); }
    int Start() override { return chosen_->Start(); }
    void Reset() override { chosen_->Reset(); }
    int Unprepare(CaptureBuffer& buffer) override { return chosen_->Unprepare(buffer); }
    void Close() override { chosen_->Close(); }
    int AddStream(BlockSink& sink) override { return chosen_->AddStream(sink); }
    void RemoveStream() override { chosen_->RemoveStream(); }
    void ChooseInput(const std::string& name) override;
    bool Answers() override;
    std::string EndReason() const override { return chosen_->EndReason(); }
    bool StreamsOnItsOwnThread() const override { return chosen_->StreamsOnItsOwnThread(); }

    // Whether the server's own service was chosen; for tests.
    bool ChoseServersOwn() const { return chosen_ == &pulse_; }

private:
    PulseCaptureService pulse_;
    QtCaptureService qt_;
    CaptureService* chosen_;
};

} // namespace tarvik
