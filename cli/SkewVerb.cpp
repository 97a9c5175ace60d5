/*
 * Times the impulse in each recording named on the command line and turns the delays into one skew
 * figure, printed as JSON or text. RunSkew handles one file or a swapped pair itself and hands a
 * series to RunSkewSeries; both get each file's delay through DelayOf. Results are printed only
 * after every file has been timed, so a file that fails leaves status 1 and no figure.
 */
#include "cli/SkewVerb.h"

#include "cli/Json.h"
#include "cli/WaveInput.h"
#include "core/Format.h"
#include "core/PreciseTiming.h"
#include "res/Translate.h"

#include <cmath>
#include <optional>
#include <vector>

namespace tarvik::cli {
namespace {

// Empty when the file gives no wave or no impulse; callers then print nothing more, only flush err
// and return 1.
std::optional<DelayEstimate> DelayOf(const std::string& file, const CliOptions& options,
                                     const Console& console) {
    MeasurementState state;
    WaveInput input(state);
    DelayEstimate e;
    // The lambda can run twice, when the file is cut short while in use; it assigns e rather than
    // adding to it, so the second estimate replaces the first.
    if (!UseWaveFile(file, input, console,
                     [&](const WaveView& view) { e = EstimateDelay(view, options.analysis.skip); }))
        return std::nullopt;
    if (!e.found) {
        console.err << KindPrefix(MessageKind::Error) << file << ": "
                    << TranslateText("SkewVerb", "no impulse to time after the skip time") << '\n';
        return std::nullopt;
    }
    return e;
}

std::string Samples(double value, double error) {
    return FormatText(TranslateText("SkewVerb", "%.3f \u00b1 %.3f samples").c_str(), value, error);
}

// Takes from inclusive and to exclusive: 0 and 2 over a.wav, b.wav, c.wav give "a.wav b.wav", and
// equal bounds give an empty text.
std::string FileList(const std::vector<std::string>& files, std::size_t from, std::size_t to) {
    std::string list;
    for (std::size_t i = from; i < to; ++i)
        list += (i == from ? "" : " ") + files[i];
    return list;
}

// Several shots one way, then several with the sensors swapped on the path.
int RunSkewSeries(const CliOptions& options, const Console& console) {
    // RunSkew tests seriesAt, but the split is read from swappedAt, so both must be set, and
    // swappedAt must not exceed the number of files because FileList indexes up to it. With 3 and
    // five files, indexes 0 to 2 form the series and 3 and 4 the swapped shots.
    const std::size_t swappedAt = *options.swappedAt;
    std::vector<DelayEstimate> series, swapped;
    for (std::size_t i = 0; i < options.files.size(); ++i) {
        const auto e = DelayOf(options.files[i], options, console);
        if (!e) {
            console.err << std::flush;
            return 1;
        }
        (i < swappedAt ? series : swapped).push_back(*e);
    }
    const SkewEstimate skew = SkewFromSwappedSeries(series, swapped);
    if (options.analysis.json) {
        JsonObject json;
        json.AddString("method", "swapped series")
            .AddNumber("skew", skew.skew)
            .AddNumber("skewErr", skew.error);
        // JSON has no NaN or infinity, so an offset that is not finite becomes null and the key
        // stays; the text output drops its line instead.
        if (std::isfinite(skew.onsetOffset))
            json.AddNumber("onsetOffset", skew.onsetOffset);
        else
            json.AddNull("onsetOffset");
        json.AddIntegers("shots", {skew.shots, skew.swappedShots});
        console.out << json.Text() << '\n';
    } else {
        console.out << TranslateText("SkewVerb", "Series: ")
                    << FileList(options.files, 0, swappedAt) << '\n'
                    << TranslateText("SkewVerb", "Swapped: ")
                    << FileList(options.files, swappedAt, options.files.size()) << '\n'
                    << TranslateText("SkewVerb", "Skew: ") << Samples(skew.skew, skew.error)
                    << FormatText(TranslateText("SkewVerb", " from %d + %d shots").c_str(),
                                  skew.shots, skew.swappedShots)
                    << '\n';
        // Which extremum the series timed, for analyze and listen to time every shot on.
        if (std::isfinite(skew.onsetOffset))
            console.out << FormatText(
                               TranslateText("SkewVerb", "Onset offset: %.3f samples").c_str(),
                               skew.onsetOffset)
                        << '\n';
    }
    console.out << std::flush;
    return 0;
}

} // namespace

int RunSkew(const CliOptions& options, const Console& console) {
    if (options.seriesAt)
        return RunSkewSeries(options, console);
    std::vector<DelayEstimate> delays;
    for (const std::string& file : options.files) {
        const auto e = DelayOf(file, options, console);
        if (!e) {
            console.err << std::flush;
            return 1;
        }
        delays.push_back(*e);
    }
    const bool pair = delays.size() == 2;
    // Two delays are taken as a swapped pair; otherwise the first alone is used, so at least one
    // file is needed.
    const SkewEstimate skew =
        pair ? SkewFromSwappedPair(delays[0], delays[1]) : SkewFromSameSignal(delays[0]);
    if (options.analysis.json) {
        JsonObject json;
        json.AddString("method", pair ? "swapped pair" : "one signal");
        // One file adds file, delay and delayErr; a pair also adds swapped, swappedDelay and
        // swappedDelayErr from the second.
        for (std::size_t i = 0; i < delays.size(); ++i)
            json.AddString(i == 0 ? "file" : "swapped", options.files[i])
                .AddNumber(i == 0 ? "delay" : "swappedDelay", delays[i].delay)
                .AddNumber(i == 0 ? "delayErr" : "swappedDelayErr", delays[i].error);
        json.AddNumber("skew", skew.skew).AddNumber("skewErr", skew.error);
        console.out << json.Text() << '\n';
    } else {
        console.out << TranslateText("SkewVerb", "Delay: ")
                    << Samples(delays[0].delay, delays[0].error) << '\n';
        if (pair)
            console.out << TranslateText("SkewVerb", "Swapped delay: ")
                        << Samples(delays[1].delay, delays[1].error) << '\n';
        console.out << TranslateText("SkewVerb", "Skew: ") << Samples(skew.skew, skew.error)
                    << '\n';
    }
    console.out << std::flush;
    return 0;
}

} // namespace tarvik::cli
