#pragma once
// The comparison of a measured speed with the nominal speed written in an air-gun model's
// name: the percentage, the meter text and the lengths of the two bars. Moving and showing
// the bars is the window's.
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvik {

struct Comparison {
    std::string modelText; // as read from the list, untrimmed
    double nominal = 0;
    std::int32_t percentage = 0;
    std::string meterText;   // "%u%% - %4.0f m/s"
    int measuredBar = 0;     // pixels
    int referenceBar = 0;    // pixels
    std::string measuredTip; // "%u%%"
    std::string referenceTip = "100%";
};

// The number between the last two spaces of the name (trailing white space ignored), read as
// the longest decimal prefix after leading blanks; 0 when there is none.
double NominalSpeed(std::string_view modelText);

// speed x 100 / nominal truncated toward zero; 0 for a nominal of 0. A quotient outside the
// signed 32-bit range gives INT32_MIN, as the x86 conversion the meter was built on does.
std::int32_t SpeedPercentage(float speed, double nominal);

// The longer bar is 150 pixels; the other is in proportion. A negative percentage draws an
// empty measured bar.
struct BarLengths {
    int measured = 0;
    int reference = 0;
};
BarLengths ComparisonBars(std::int32_t percentage);

Comparison CompareWithBaseModel(float speed, std::string_view modelText);

} // namespace tarvik
