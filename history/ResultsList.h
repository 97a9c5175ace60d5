#pragma once
// The computations behind the results list: the speed an entry shows, the mean speed of
// several entries, and which description slots exist. Selection and the editor are the
// window's.
#include "history/ResultRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// "Mean speed [%i]: %4.2f m/s" over the speeds as the entries show them. The sum is kept in
// single precision (each addition made in double, then rounded to float), the mean divided in
// double: 251.26 and 194.61 give 222.93 where a double sum would give 222.94.
std::string MeanSpeedText(const std::vector<std::string>& entryTexts);

// The speed an entry shows: trailing white space removed, the text from the last space read
// as a number the way atof reads it (leading blanks skipped, the longest number, 0 for none).
float SpeedOfEntry(std::string_view entryText);

// Whether entry `index` has a description slot among `size` descriptions; the archive may
// hold fewer or more descriptions than the list has entries.
bool IsValidDescriptionIndex(int index, std::size_t size);

// The entries taken on the local calendar day of `now` (seconds since 1970), ascending.
std::vector<int> EntriesOfTheDay(const std::vector<ResultRecord>& records, std::int64_t now);

// The last `n` of `count` entries (all of them when there are fewer), ascending.
std::vector<int> LastEntries(std::size_t count, std::size_t n);

} // namespace tarvik
