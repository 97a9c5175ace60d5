// The precise figure in analyze and the skew command, end to end through the built tool on
// ringing shots written sample by sample (no noise: the figures are exact to a few thousandths
// of a sample, and the errors are the estimate's floor).
#include "tests/cli/CliFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <regex>

namespace tarvik::cli::test {
namespace {

constexpr std::uint32_t kRate = 44100;

// A 4 kHz impulse decaying over 0.4 ms, arriving at `arrival0` on channel 0 and `delay`
// frames later (any fraction) on channel 1 at `gain1` of the size; optionally a lone sample
// of `spike` on channel 0 at frame 6000.
std::string RingingShot(double arrival0, double delay, double gain1 = 0.7, int spike = 0) {
    std::vector<Impulse> samples;
    for (int c = 0; c < 2; ++c) {
        const double arrival = arrival0 + (c == 0 ? 0 : delay);
        const double size = (c == 0 ? 1 : gain1) * 20000;
        for (auto f = static_cast<std::uint32_t>(std::ceil(arrival));
             f < static_cast<std::uint32_t>(arrival) + 200; ++f) {
            const double t = (f - arrival) / kRate;
            const double v =
                size * std::exp(-t / 0.4e-3) * std::sin(2 * std::numbers::pi * 4000 * t);
            samples.push_back({f, c, static_cast<int>(std::lround(v))});
        }
    }
    if (spike != 0)
        samples.push_back({6000, 0, spike});
    return MakeWave(kRate, 16, 20000, samples);
}

// The number after "key": in a JSON line; nullopt when it is missing or not a number.
std::optional<double> Number(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos)
        return std::nullopt;
    const char* start = json.c_str() + at + key.size() + 3;
    char* end = nullptr;
    const double v = std::strtod(start, &end);
    if (end == start)
        return std::nullopt;
    return v;
}

class PreciseCommands : public testing::Test {
protected:
    TempFolder folder;

    void Put(const std::string& name, const std::string& bytes) {
        WriteBytes(folder / name, bytes);
    }
    ToolRun Run(const std::vector<std::string>& args) { return RunTool(args, folder.Path()); }
};

// 132.4 frames at 44100 Hz over 1 m: 333.08 m/s, where the threshold figure can only say
// 334.09 or 331.58; the two agree within their errors. A skew of 0.4 samples is taken off.
// The written shot has no skew, and a skew of 0 is given as measured; without one, the error
// takes in a card's unknown skew of up to a sample and a quarter.
TEST_F(PreciseCommands, AnalyzeAddsThePreciseFigureBesideTheThresholdOne) {
    Put("shot.wav", RingingShot(8820.3, 132.4));
    const ToolRun json = Run({"analyze", "--json", "--skew", "0", "shot.wav"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"speed\":\"334.09 m/s\""), std::string::npos) << json.out;
    EXPECT_NEAR(Number(json.out, "speedPrecise").value_or(0), kRate / 132.4, 0.02);
    EXPECT_NEAR(Number(json.out, "dtPrecise").value_or(0), 132.4 / kRate, 1e-7);
    const double err = Number(json.out, "speedPreciseErr").value_or(0);
    EXPECT_GT(err, 0);
    EXPECT_LT(err, 0.2);
    EXPECT_NE(json.out.find("\"agrees\":true,\"warning\":null,\"reversed\":false}"),
              std::string::npos)
        << json.out;
    const ToolRun unknown = Run({"analyze", "--json", "shot.wav"});
    EXPECT_NEAR(Number(unknown.out, "speedPreciseErr").value_or(0), 1.25 / 132.4 * kRate / 132.4,
                0.05);
    const ToolRun withErr = Run({"analyze", "--json", "--skew-err", "0.5", "shot.wav"});
    EXPECT_NEAR(Number(withErr.out, "speedPreciseErr").value_or(0), 0.5 / 132.4 * kRate / 132.4,
                0.05);

    const ToolRun skewed = Run({"analyze", "--json", "--skew", "0.4", "shot.wav"});
    EXPECT_NEAR(Number(skewed.out, "speedPrecise").value_or(0), kRate / 132.0, 0.02);
    const ToolRun back = Run({"analyze", "--json", "--skew=-0.6", "shot.wav"});
    EXPECT_NEAR(Number(back.out, "speedPrecise").value_or(0), kRate / 133.0, 0.02);

    const ToolRun text = Run({"analyze", "--skew", "0", "shot.wav"});
    EXPECT_NE(text.out.find("\nSpeed: 334.09 m/s\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\nPrecise speed: 333.08 \u00b1 0.1"), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("disagrees"), std::string::npos) << text.out;
}

// A lone loud sample 64 ms before the shot: the threshold figure takes it for channel 0's
// impulse and says 15 m/s; the precise figure stays with the shot and the line says so.
TEST_F(PreciseCommands, AnEarlyTriggerIsFlaggedInTextAndJson) {
    Put("early.wav", RingingShot(8820.3, 132.4, 0.7, 5000));
    const ToolRun json = Run({"analyze", "--json", "--skew", "0", "early.wav"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"t1\":\"0.13605\""), std::string::npos) << json.out;
    EXPECT_NEAR(Number(json.out, "speedPrecise").value_or(0), kRate / 132.4, 0.02);
    EXPECT_NE(json.out.find("\"agrees\":false,"), std::string::npos) << json.out;
    const ToolRun text = Run({"analyze", "--skew", "0", "early.wav"});
    EXPECT_NE(text.out.find("\nPrecise speed: 333.08 \u00b1 0.1"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(" m/s, disagrees: noise probably set the threshold figure off "
                            "early\n"),
              std::string::npos)
        << text.out;
}

// One signal on both inputs measures the skew directly; a shot and the same shot with the
// cables swapped measure it as half the sum of their delays.
TEST_F(PreciseCommands, SkewFromOneSignalOrASwappedPair) {
    Put("y.wav", RingingShot(8820.3, 0.6, 1.0));
    Put("a.wav", RingingShot(8820.3, 100.6 + 0.6));
    Put("b.wav", RingingShot(8820.3 + 100.6, -100.6 + 0.6));

    const ToolRun y = Run({"skew", "y.wav"});
    EXPECT_EQ(y.status, 0) << y.err;
    // Three decimals of samples; the sharp onset of the written impulse costs a few thousandths.
    EXPECT_TRUE(std::regex_match(y.out, std::regex("Delay: 0\\.6[01]\\d \u00b1 0\\.050 samples\n"
                                                   "Skew: 0\\.6[01]\\d \u00b1 0\\.050 samples\n")))
        << y.out;

    const ToolRun pair = Run({"skew", "--json", "a.wav", "b.wav"});
    EXPECT_EQ(pair.status, 0) << pair.err;
    EXPECT_EQ(pair.out.rfind("{\"method\":\"swapped pair\",\"file\":\"a.wav\",\"delay\":", 0), 0u)
        << pair.out;
    EXPECT_NEAR(Number(pair.out, "delay").value_or(0), 101.2, 0.01);
    EXPECT_NEAR(Number(pair.out, "swappedDelay").value_or(0), -100.0, 0.01);
    EXPECT_NEAR(Number(pair.out, "skew").value_or(0), 0.6, 0.01);
    EXPECT_NEAR(Number(pair.out, "skewErr").value_or(0), 0.05, 0.001);
}

// Three shots each way whose flights differ as a gun's speeds do: half the sum of the two
// sides' means is the skew, with an error from their spread, and the shot counts beside it,
// and the onset offset (which extremum the series timed) that analyze takes back. A shot
// whose 2nd channel heard it first is measured as well, and says so.
TEST_F(PreciseCommands, SkewFromASwappedSeriesAndAReversedShot) {
    const double flights[] = {100.1, 100.9, 99.6};
    std::vector<std::string> args = {"skew", "--json", "--series"};
    for (int i = 0; i < 3; ++i) {
        Put("a" + std::to_string(i) + ".wav", RingingShot(8820.3, flights[i] + 0.6));
        Put("b" + std::to_string(i) + ".wav",
            RingingShot(8820.3 + flights[i], -flights[2 - i] + 0.6));
    }
    for (int i = 0; i < 3; ++i)
        args.push_back("a" + std::to_string(i) + ".wav");
    args.push_back("--swapped");
    for (int i = 0; i < 3; ++i)
        args.push_back("b" + std::to_string(i) + ".wav");
    const ToolRun json = Run(args);
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out.rfind("{\"method\":\"swapped series\",\"skew\":", 0), 0u) << json.out;
    EXPECT_NEAR(Number(json.out, "skew").value_or(0), 0.6, 0.02);
    const double err = Number(json.out, "skewErr").value_or(0);
    EXPECT_GT(err, 0.3); // the flights' spread of 0.6 frames, not the shots' own 0.05
    EXPECT_LT(err, 1.5);
    EXPECT_NE(json.out.find(",\"shots\":[3,3]}\n"), std::string::npos) << json.out;
    // Like sensors: the peak lies where the onsets say, within a sample.
    const auto offset = Number(json.out, "onsetOffset");
    ASSERT_TRUE(offset) << json.out;
    EXPECT_LT(std::abs(*offset), 1.0);
    args.erase(args.begin() + 1);
    const ToolRun text = Run(args);
    EXPECT_TRUE(std::regex_search(text.out, std::regex("\nSkew: 0\\.[56]\\d\\d \u00b1 "
                                                       "\\d\\.\\d{3} samples from 3 \\+ 3 "
                                                       "shots\nOnset offset: -?\\d\\.\\d{3} "
                                                       "samples\n$")))
        << text.out;
    const ToolRun plain = Run({"analyze", "--json", "--skew", "0.6", "a0.wav"});
    const ToolRun timed = Run(
        {"analyze", "--json", "--skew", "0.6", "--skew-offset", std::to_string(*offset), "a0.wav"});
    ASSERT_EQ(timed.status, 0) << timed.err;
    EXPECT_EQ(Number(timed.out, "dtPrecise"), Number(plain.out, "dtPrecise")) << timed.out;

    const ToolRun reversed = Run({"analyze", "--json", "--skew", "0.6", "b0.wav"});
    EXPECT_NEAR(Number(reversed.out, "speedPrecise").value_or(0), kRate / flights[2], 0.05);
    EXPECT_NE(reversed.out.find("\"warning\":null,\"reversed\":true}"), std::string::npos)
        << reversed.out;
    const ToolRun line = Run({"analyze", "--skew", "0.6", "b0.wav"});
    EXPECT_NE(line.out.find(" m/s, 2nd channel first\n"), std::string::npos) << line.out;

    struct Case {
        std::vector<std::string> args;
        std::string err;
    } refused[] = {
        {{"skew", "--series", "a0.wav"}, "skew: --series and --swapped go together"},
        {{"skew", "--series", "--swapped", "b0.wav"}, "skew: --series FILE... --swapped"},
        {{"skew", "a0.wav", "--series", "a1.wav", "--swapped", "b0.wav"},
         "skew: --series FILE... --swapped"},
        {{"analyze", "--skew-err", "-0.1", "a0.wav"}, "--skew-err: -0.1 is not a number"},
        {{"analyze", "--skew-offset", "one", "a0.wav"}, "--skew-offset: one is not a number"},
        {{"listen", "--skew-offset", "2000"}, "--skew-offset: 2000 is outside the range"},
    };
    for (const auto& c : refused) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
}

struct LabelCase {
    std::vector<std::string> args;
    std::string english; // the whole of standard output in English, as a regular expression
    // Each Russian label or connecting word with the English it stands for.
    std::vector<std::pair<std::string, std::string>> russian;
};

class ResultLabels : public PreciseCommands, public testing::WithParamInterface<LabelCase> {};

// The result lines' labels and the tool's own connecting words follow the language; the
// figures between them are the window's texts and stay byte for byte what English shows.
TEST_P(ResultLabels, FollowTheLanguageAroundTheSameFigures) {
    Put("shot.wav", ShotWave());
    Put("clean.wav", RingingShot(8820.3, 132.4));
    Put("early.wav", RingingShot(8820.3, 132.4, 0.7, 5000));
    Put("y.wav", RingingShot(8820.3, 0.6, 1.0));
    const double flights[] = {100.1, 100.9, 99.6};
    for (int i = 0; i < 3; ++i) {
        Put("a" + std::to_string(i) + ".wav", RingingShot(8820.3, flights[i] + 0.6));
        Put("b" + std::to_string(i) + ".wav",
            RingingShot(8820.3 + flights[i], -flights[2 - i] + 0.6));
    }
    Put("quiet.wav", MakeWave(kRate, 16, 10000, {{1000, 1, 20000}, {9000, 0, -1638}}));

    const ToolRun english = Run(GetParam().args);
    ASSERT_EQ(english.status, 0) << english.err;
    EXPECT_TRUE(std::regex_match(english.out, std::regex(GetParam().english))) << english.out;
    std::vector<std::string> args{"--lang", "en"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    EXPECT_EQ(Run(args).out, english.out);

    args[1] = "ru";
    const ToolRun russian = Run(args);
    ASSERT_EQ(russian.status, 0) << russian.err;
    std::string back = "\n" + russian.out;
    for (const auto& [ru, en] : GetParam().russian) {
        const std::size_t at = back.find(ru);
        ASSERT_NE(at, std::string::npos) << ru << " in\n" << russian.out;
        back.replace(at, ru.size(), en);
    }
    EXPECT_EQ(back, "\n" + english.out) << russian.out;
}

// The threshold figure's ten labelled texts, led by a line break so that each label is matched
// whole.
const std::vector<std::pair<std::string, std::string>> kRussianLabels = {
    {"\n1-й канал: ", "\n1st channel: "},
    {"\n2-й канал: ", "\n2nd channel: "},
    {"\nСкорость: ", "\nSpeed: "},
    {"\nПодсказка к скорости: ", "\nSpeed tip: "},
    {"\nПогрешность времени: ", "\nTime error: "},
    {"\nПодсказка к погрешности времени: ", "\nTime error tip: "},
    {"\nПогрешность скорости: ", "\nSpeed error: "},
    {"\nПодсказка к погрешности скорости: ", "\nSpeed error tip: "},
    {"\nШкала скорости: ", "\nSpeed meter: "},
    {"\nМодель для сравнения: ", "\nBase model: "},
    {"\nТочная скорость: ", "\nPrecise speed: "},
};

std::vector<std::pair<std::string, std::string>>
LabelsAnd(std::vector<std::pair<std::string, std::string>> more) {
    std::vector<std::pair<std::string, std::string>> all = kRussianLabels;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

const char kThresholdLines[] = "1st channel: \\S+\n2nd channel: \\S+\nSpeed: .+ m/s\n"
                               "Speed tip: .+ m/s\nTime error: \\S+\nTime error tip: .+ %\n"
                               "Speed error: \\S+\nSpeed error tip: .+ %\nSpeed meter: .+\n"
                               "Base model: .+\n";

INSTANTIATE_TEST_SUITE_P(
    Table, ResultLabels,
    testing::Values(
        LabelCase{{"analyze", "--skew", "0", "clean.wav"},
                  std::string(kThresholdLines) + "Precise speed: 333\\.08 ± 0\\.\\d\\d m/s\n",
                  kRussianLabels},
        LabelCase{{"analyze", "--skew", "0", "early.wav"},
                  std::string(kThresholdLines) +
                      "Precise speed: 333\\.08 ± 0\\.\\d\\d m/s, disagrees: noise probably set "
                      "the threshold figure off early\n",
                  LabelsAnd({{", расходится с пороговым значением: вероятно, шум дал ранний "
                              "запуск",
                              ", disagrees: noise probably set the threshold figure off early"}})},
        // The reason in doubt is the window's own text in the chosen language.
        LabelCase{{"analyze", "shot.wav"},
                  std::string(kThresholdLines) +
                      "Precise speed: 334\\.09 ± 3\\.17 m/s, in doubt: a sensor wired the other "
                      "way round\n",
                  LabelsAnd({{", сомнительно: датчик подключён наоборот",
                              ", in doubt: a sensor wired the other way round"}})},
        LabelCase{{"analyze", "--skew", "0.6", "b0.wav"},
                  std::string(kThresholdLines) +
                      "Precise speed: \\d+\\.\\d\\d ± \\d+\\.\\d\\d m/s, 2nd channel first\n",
                  LabelsAnd({{", 2-й канал первым", ", 2nd channel first"}})},
        LabelCase{{"calibrate", "quiet.wav"},
                  "Noise: 5\nSkip: 22\n",
                  {{"\nУровень шума: ", "\nNoise: "}, {"\nПропуск: ", "\nSkip: "}}},
        LabelCase{{"skew", "a0.wav", "b0.wav"},
                  "Delay: 100\\.\\d{3} ± 0\\.050 samples\nSwapped delay: -99\\.\\d{3} ± 0\\.050 "
                  "samples\nSkew: 0\\.\\d{3} ± 0\\.050 samples\n",
                  {{"\nЗадержка: ", "\nDelay: "},
                   {" отсчёта\n", " samples\n"},
                   {"\nЗадержка с переставленными датчиками: ", "\nSwapped delay: "},
                   {" отсчёта\n", " samples\n"},
                   {"\nСдвиг каналов: ", "\nSkew: "},
                   {" отсчёта\n", " samples\n"}}},
        LabelCase{{"skew", "--series", "a0.wav", "a1.wav", "a2.wav", "--swapped", "b0.wav",
                   "b1.wav", "b2.wav"},
                  "Series: a0\\.wav a1\\.wav a2\\.wav\nSwapped: b0\\.wav b1\\.wav b2\\.wav\n"
                  "Skew: 0\\.\\d{3} ± \\d\\.\\d{3} samples from 3 \\+ 3 shots\n"
                  "Onset offset: -?\\d\\.\\d{3} samples\n",
                  {{"\nСерия: ", "\nSeries: "},
                   {"\nС переставленными датчиками: ", "\nSwapped: "},
                   {"\nСдвиг каналов: ", "\nSkew: "},
                   {" отсчёта по 3 + 3 выстрелам\n", " samples from 3 + 3 shots\n"},
                   {"\nСмещение от начал импульсов: ", "\nOnset offset: "},
                   {" отсчёта\n", " samples\n"}}}));

TEST_F(PreciseCommands, SkewRefusesFilesWithoutAnImpulseToTime) {
    Put("silent.wav", MakeWave(kRate, 16, 20000));
    Put("y.wav", RingingShot(8820.3, 0.6, 1.0));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"skew", "silent.wav"}, 1, "error: silent.wav: no impulse to time after the skip time\n"},
        {{"skew", "y.wav", "gone.wav"}, 1, "error: Can't open wave file\n"},
        {{"skew", "--skip", "1000", "y.wav"},
         1,
         "error: y.wav: no impulse to time after the skip time\n"},
        {{"skew", "y.wav", "y.wav", "y.wav"}, 2, "skew: too many arguments"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << c.err;
        EXPECT_EQ(run.out, "") << c.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
}

// An 8-bit wave of hardly any signal in the band, found by the wave file fuzz target (kept as
// its seed): its nearly flat correlation once sent the refined lag out of its search range and
// the tool out of its buffer, in analyze and in skew alike. Both now end normally, analyze
// with the threshold figure as before.
TEST_F(PreciseCommands, AWaveWithANearlyFlatCorrelationEndsNormally) {
    Put("flat.wav", ReadBytes(TARVIK_FUZZ_CORPUS "/wave_file_fuzz/precise-lag-8bit.wav"));
    for (const char* skip : {"0", "4"}) {
        const ToolRun analyze =
            Run({"analyze", "--json", "--noise", "5", "--skip", skip, "flat.wav"});
        EXPECT_LE(analyze.status, 1) << analyze.err;
        EXPECT_EQ(analyze.out.rfind("{\"file\":\"flat.wav\",", 0), 0u) << analyze.out;
        const ToolRun skew = Run({"skew", "--skip", skip, "flat.wav"});
        EXPECT_LE(skew.status, 1) << skew.err;
    }
}

} // namespace
} // namespace tarvik::cli::test
