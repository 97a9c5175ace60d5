/*
 * Reports a display as soon as one of three environment variables holds text; it does not try to
 * connect, so it proves a name, not a working display.
 */
#include "app/DisplayCheck.h"

#include <cstdlib>

namespace tarvik {
namespace {

bool Set(const char* value) {
    return value != nullptr && value[0] != '\0';
}

} // namespace

bool HasDisplay(const char* qpaPlatform, const char* display, const char* waylandDisplay) {
    return Set(qpaPlatform) || Set(display) || Set(waylandDisplay);
}

bool HasDisplay() {
    return HasDisplay(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                      std::getenv("WAYLAND_DISPLAY"));
}

} // namespace tarvik
