/*
 * Builds lists of sample texts by running the program's own string resources through the formatter
 * with very large figures. Each function returns the samples for one place in the window, so a
 * layout can measure them without a shot or a listening session. The functions share only the
 * constants below and keep no state between calls.
 */
#include "commands/StatusTexts.h"

#include "core/Format.h"
#include "core/PreciseTiming.h"
#include "res/StringTable.h"

namespace tarvik {
namespace {

// A string of this many shots, listened to this long, is beyond any at the range.
constexpr unsigned kMostShots = 999;
constexpr double kLongestSeconds = 9999.999;
// Two seconds of 96 kHz stream, the most the queue drops at once.
constexpr unsigned long long kMostLostFrames = 192000;

} // namespace

std::vector<std::string> ListeningStatusSamples() {
    std::vector<std::string> texts;
    texts.push_back(FormatString(IDS_LISTENING, kMostShots, kMostShots));
    texts.push_back(FormatString(IDS_LISTEN_ENDED, kMostShots, kMostShots));
    // Each reason is put inside the same miss line, because the reason's length decides how wide
    // that line gets; four reasons give four samples.
    for (std::uint32_t reason :
         {IDS_MISS_ONE_CHANNEL, IDS_MISS_PEAKS_EQUAL, IDS_MISS_OVERRUN, IDS_IMPLAUSIBLE_DIRECTION})
        texts.push_back(FormatString(IDS_LISTEN_MISS, kMostShots, kLongestSeconds,
                                     std::string(LoadString(reason)).c_str(), kMostShots));
    texts.push_back(FormatString(IDS_LISTEN_LOSS, kMostLostFrames, kLongestSeconds));
    texts.push_back(
        FormatString(IDS_CANT_KEEP_WAVE, kMostShots, "~/shots/shot-20261230-103000-0999.wav"));
    return texts;
}

std::vector<std::string> PreciseFigureSamples() {
    return {FormatString(IDS_PRECISE_SPEED, 9999.99, 999.99),
            FormatString(IDS_PRECISE_DIFFERS, 9999.99, 999.99)};
}

std::vector<std::string> PreciseNoteSamples() {
    return {std::string(LoadString(IDS_PRECISE_NOTE))};
}

std::vector<std::string> PreciseDoubtSamples() {
    std::vector<std::string> texts;
    for (std::uint32_t reason :
         {IDS_PRECISE_WARN_CLIPPED, IDS_PRECISE_WARN_ECHO, IDS_PRECISE_WARN_UNLIKE,
          IDS_PRECISE_WARN_INVERTED, IDS_PRECISE_WARN_NO_SKEW, IDS_PRECISE_WARN_SKEW_ERROR}) {
        // A fresh result for each reason, with only the fields set here, goes through
        // PreciseDoubtText, so the sample is worded by the function that is given a PreciseResult
        // rather than by a copy of its format.
        PreciseResult p;
        p.measured = true;
        p.reversed = true;
        p.warning = LoadString(reason);
        texts.push_back(PreciseDoubtText(p));
    }
    // These two take figures of their own, so they are formatted directly instead of being passed
    // as a warning.
    texts.push_back(FormatString(IDS_IMPLAUSIBLE_FAST, 9999.0, 5000u));
    texts.push_back(FormatString(IDS_IMPLAUSIBLE_SLOW, 999.0, 2000u));
    return texts;
}

std::vector<std::string> PreciseSkewSamples() {
    return {FormatString(IDS_PRECISE_SKEW_USED, -99.999, 99.999),
            std::string(LoadString(IDS_PRECISE_NO_SKEW))};
}

} // namespace tarvik
