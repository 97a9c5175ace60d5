#pragma once
// The end of a capture as the window receives it: an event posted to the main window from
// whatever thread the sound service gives the buffer back on, handled on the window's thread.
#include <QEvent>

namespace tarvik {

inline QEvent::Type CaptureDoneEventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// The stream of listening has data for the window: posted from the device's thread.
inline QEvent::Type ListenDataEventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace tarvik
