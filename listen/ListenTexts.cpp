#include "listen/ListenTexts.h"

#include "core/Format.h"
#include "res/StringTable.h"

namespace tarvik {
namespace {

// After the counts, so that a stall stays in sight once the next shot's line replaces its own.
std::string WithStalls(std::string text, const ListenCounts& c) {
    if (c.stalls == 1)
        text += FormatString(IDS_LISTEN_ONE_STALL, c.stalledSeconds);
    else if (c.stalls > 1)
        text += FormatString(IDS_LISTEN_STALLS, c.stalls, c.stalledSeconds);
    return text;
}

} // namespace

std::string ListeningText(const ListenCounts& c) {
    return WithStalls(c.others == 0
                          ? FormatString(IDS_LISTENING, c.measured, c.missed)
                          : FormatString(IDS_LISTENING_HEARD, c.measured, c.missed, c.others),
                      c);
}

std::string ListenEndedText(const ListenCounts& c) {
    return WithStalls(c.others == 0
                          ? FormatString(IDS_LISTEN_ENDED, c.measured, c.missed)
                          : FormatString(IDS_LISTEN_ENDED_HEARD, c.measured, c.missed, c.others),
                      c);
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
