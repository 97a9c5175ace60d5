#pragma once
// A message for the user as the subsystems return it: a string number and the box's kind.
// The caller shows it; nothing below the window layer shows anything itself.
#include <cstdint>

namespace tarvik {

enum class MessageKind {
    Error,       // error icon, OK: the operation failed
    Warning,     // warning icon, OK: a problem after which the operation goes on
    Information, // information icon with Yes and No: the one question at close
};

struct Message {
    std::uint32_t id = 0;
    MessageKind kind = MessageKind::Error;

    bool operator==(const Message&) const = default;
};

} // namespace tarvik
