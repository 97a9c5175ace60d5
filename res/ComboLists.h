#pragma once
// Items of the three drop-down lists of the settings panel, in list order (the lists are not
// sorted, so an index is a position here). UTF-8; item 19 of the models carries the Cyrillic
// capital Em (U+041C), which is the byte 0xCC in the Windows-1251 files.
#include <array>
#include <string_view>

namespace tarvik {

inline constexpr std::array<std::string_view, 2> kBitsItems{"8", "16"};

inline constexpr std::array<std::string_view, 9> kRateItems{
    "48000", "44100", "32000", "24000", "22050", "16000", "12000", "11025", "8000"};

inline constexpr std::array<std::string_view, 26> kModelItems{
    "Izh-38S",
    "Izh-60 ~ 120 m/s",
    "Izh-61 - 120 m/s",
    "Izh-60m",
    "Izh-62-1 - 220 m/s",
    "Izh-62-2 - 180 m/s",
    "MP-512 - 175 m/s",
    "MP-512m - 220 m/s",
    "MP-513 - 220 m/s",
    "Izh-32BK",
    "Izh-32 - 140 m/s",
    "Izh-33 - 90 m/s",
    "MP-532 - 140 m/s",
    "Izh-53",
    "Izh-67 - 100 m/s",
    "Izh-671 ~ 100 m/s",
    "MP-651k > 70 m/s",
    "MP-654 > 70 m/s",
    "Izh-46 - 120 m/s",
    "Izh-46\u041c - 135 m/s",
    "A-101 - 140 m/s",
    "A-101M - 150 m/s",
    "A-111 - 140 m/s",
    "A-112 - 150 m/s",
    "A-201 - 125 m/s",
    "A-201M - 140 m/s",
};

} // namespace tarvik
