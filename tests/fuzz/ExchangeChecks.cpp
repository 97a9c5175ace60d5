/*
 * Runs one reader over arbitrary bytes and aborts through Check as soon as a rule about its result
 * is broken. CheckReader requires either an error without strings or strings that each pass
 * CheckString and then CheckRoundTrip, and last compares the reader with the import that picks a
 * layout itself. Returning at all means that the rules held.
 */
#include "tests/fuzz/ExchangeChecks.h"

#include "exchange/Writers.h"
#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>
#include <cmath>

namespace tarvik::fuzz {
namespace {

void CheckTime(const LocalDateTime& t) {
    Check(t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 &&
              t.second < 60,
          "a time of day out of range");
    if (t.HasDate())
        Check(t.year >= 1900 && t.year <= 2201 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
                  t.day <= 31,
              "a date out of range");
}

void CheckString(const ImportedString& s) {
    for (const ImportedShot& shot : s.shots) {
        Check(std::isfinite(shot.speed) && shot.speed >= 1 && shot.speed <= 3000,
              "an implausible speed was imported");
        if (shot.time)
            CheckTime(*shot.time);
    }
    if (s.when)
        CheckTime(*s.when);
    if (s.weight)
        Check(std::isfinite(s.weight->value) && s.weight->value > 0, "a weight of 0 or less");
}

// Written as ShotView in the file's unit and read again: the same shots to the tenth, the same
// name. Speeds at the ends of the plausible range may round out of it, so those are left out.
void CheckRoundTrip(const ImportedString& s) {
    // all_of is true for an empty list, so a string without shots makes the round trip too.
    const bool inside = std::all_of(s.shots.begin(), s.shots.end(), [](const ImportedShot& shot) {
        return shot.speed >= 2 && shot.speed <= 2900;
    });
    if (!inside)
        return;
    const ImportResult back = ReadXeroShotView(ShotviewCsv(s, s.fileUnit));
    // Check aborts on failure, which makes the index on the next line valid; the count check below
    // does the same for the loop.
    Check(back.Ok() && back.strings.size() == 1, "a string written as ShotView does not read");
    const ImportedString& again = back.strings[0];
    Check(again.name == s.name, "the name changed on its way through ShotView");
    Check(again.shots.size() == s.shots.size(), "shots lost on the way through ShotView");
    // Speeds are compared in the unit written, where rounding to a tenth moves a value by up to
    // 0.05: 812.34 read back as 812.3 differs by 0.04 and passes. The 1e-6 absorbs floating-point
    // error.
    for (std::size_t i = 0; i < s.shots.size(); ++i)
        Check(std::abs(FromMetresPerSecond(again.shots[i].speed, s.fileUnit) -
                       FromMetresPerSecond(s.shots[i].speed, s.fileUnit)) <= 0.05 + 1e-6,
              "a speed changed by more than the layout's tenth");
}

} // namespace

void CheckReader(Reader read, std::initializer_list<ExchangeLayout> layouts,
                 std::string_view bytes) {
    const ImportResult result = read(bytes);
    const std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    if (result.error) {
        Check(result.strings.empty(), "strings kept from a file with an error");
        Check(result.error->line >= 1 && result.error->line <= lines + 2,
              "an error's line lies outside the file");
        Check(!result.error->what.empty(), "an error without a message");
    } else {
        for (const ImportedString& s : result.strings) {
            Check(std::find(layouts.begin(), layouts.end(), s.layout) != layouts.end(),
                  "a string of another reader's layout");
            CheckString(s);
            CheckRoundTrip(s);
        }
    }
    const auto layout = DetectLayout(bytes);
    // Bytes whose shape suggests no layout, or one this reader does not read, give nothing to
    // compare.
    if (layout && std::find(layouts.begin(), layouts.end(), *layout) != layouts.end()) {
        const ImportResult chosen = ImportChronographFile(bytes);
        Check(chosen.Ok() == result.Ok() && chosen.strings.size() == result.strings.size(),
              "the reader and the choice by shape disagree");
    }
}

} // namespace tarvik::fuzz
