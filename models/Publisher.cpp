/*
 * Ends subscriptions; one that is assigned over is cancelled before it takes the other's function.
 */
#include "models/Publisher.h"

namespace tarvik {

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Cancel();
        cancel_ = std::exchange(other.cancel_, {});
    }
    return *this;
}

void Subscription::Cancel() {
    // Emptied before the call, so a nested Cancel does nothing.
    if (const std::function<void()> cancel = std::exchange(cancel_, {}))
        cancel();
}

} // namespace tarvik
