#pragma once
// Whether a window can be shown at all, decided before Qt is asked (it aborts without one).

namespace tarvik {

// True when a platform is chosen explicitly (QT_QPA_PLATFORM) or an X11 or Wayland display
// is named. Null and empty values count as unset.
bool HasDisplay(const char* qpaPlatform, const char* display, const char* waylandDisplay);

// The same for this process's environment.
bool HasDisplay();

} // namespace tarvik
