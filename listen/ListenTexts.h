#pragma once
// The lines that tell what listening heard, the same in the window's status line and in the
// tool's output.
#include "listen/ShotDetector.h"

#include <cstdint>
#include <string>

namespace tarvik {

// What one listening has heard so far.
struct ListenCounts {
    std::uint32_t measured = 0, missed = 0;
    std::uint32_t others = 0; // noises, echoes and sounds inside the hold-off
    // Stops of the program itself, in which what was heard is lost, and their length.
    std::uint32_t stalls = 0;
    double stalledSeconds = 0;
    // The last shot heard (0: none yet) and, when it was a miss, the string number of its
    // reason (0 when it was measured).
    std::uint32_t lastShot = 0, lastMissText = 0;
};

// "Listening ... 3 measured, 1 missed", with the sounds that were not shots and the stalls when
// there were any.
std::string ListeningText(const ListenCounts& counts);
// The end of the listening and what it heard.
std::string ListenEndedText(const ListenCounts& counts);
// What a sound that was not a shot was, in the chosen language; the Source form in English, as
// the tool's JSON carries it.
std::string HeardEventText(const HeardEvent& event);
std::string HeardEventSource(const HeardEvent& event);

} // namespace tarvik
