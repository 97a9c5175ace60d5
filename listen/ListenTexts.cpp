#include "listen/ListenTexts.h"

#include "core/Format.h"
#include "res/StringTable.h"

namespace tarvik {

std::string ListeningText(const ListenCounts& c) {
    return c.others == 0 ? FormatString(IDS_LISTENING, c.measured, c.missed)
                         : FormatString(IDS_LISTENING_HEARD, c.measured, c.missed, c.others);
}

std::string ListenEndedText(const ListenCounts& c) {
    return c.others == 0 ? FormatString(IDS_LISTEN_ENDED, c.measured, c.missed)
                         : FormatString(IDS_LISTEN_ENDED_HEARD, c.measured, c.missed, c.others);
}

std::string HeardEventText(const HeardEvent& event) {
    switch (event.kind) {
    case EventKind::Noise:
        return FormatString(IDS_LISTEN_NOISE, event.at, event.seconds);
    case EventKind::Echo:
        return FormatString(IDS_LISTEN_ECHO, event.at, event.after);
    case EventKind::HeldOff:
        break;
    }
    return FormatString(IDS_LISTEN_HELD_OFF, event.at, event.after);
}

} // namespace tarvik
