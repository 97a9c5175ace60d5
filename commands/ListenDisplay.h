#pragma once
// What the window makes of listening: each shot shown and stored as Analyze shows and stores
// a result, its wave the current wave; a miss, a loss or a kept wave that could not be saved
// told in the status line (a box would stall the stream); the stream's data drained on the
// window's thread through the event the window posts itself.
#include "commands/MeterContext.h"
#include "core/MeasurementState.h"
#include "listen/ListenSession.h"

#include <functional>

namespace tarvik {

class ListenDisplay : public ListenEvents {
public:
    // `post` makes the window call OnListenData on its own thread soon; from any thread.
    ListenDisplay(MeterContext& ctx, std::function<void()> post);

    void PostStreamData() override;
    void OnShot(const DetectedShot& shot) override;
    void OnLoss(const StreamLoss& loss) override;
    void OnEvent(const HeardEvent& event) override;
    void OnStall(double at, double seconds) override;
    void OnDeviceLost() override;
    void OnDeviceSilent(double seconds) override;

private:
    // Saves the shot's wave, measured or missed, in the folder of the settings; false, with the
    // status line set (or its text in `failure` when given), when it could not be written. The
    // kept file's name goes to `fileName` when given.
    bool Keep(const DetectedShot& shot, std::string* fileName = nullptr,
              std::string* failure = nullptr);

    MeterContext& ctx_;
    std::function<void()> post_;
};

// The status line's count of the shots measured and missed since listening started.
void ShowListenCounts(MeterContext& ctx);

} // namespace tarvik
