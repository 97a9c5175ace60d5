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

// The event's text from the string table as `text` gives it (the chosen language's or the
// English source).
std::string EventText(const HeardEvent& event, std::string_view (*text)(std::uint32_t)) {
    switch (event.kind) {
    case EventKind::Noise:
        return FormatText(text(IDS_LISTEN_NOISE).data(), event.at, event.seconds);
    case EventKind::Echo:
        return FormatText(text(IDS_LISTEN_ECHO).data(), event.at, event.after);
    case EventKind::HeldOff:
        break;
    }
    return FormatText(text(IDS_LISTEN_HELD_OFF).data(), event.at, event.after);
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
    return EventText(event, LoadString);
}

std::string HeardEventSource(const HeardEvent& event) {
    return EventText(event, SourceString);
}

} // namespace tarvik
