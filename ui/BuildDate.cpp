/*
 * Takes the build system's date, or __DATE__ where none is defined, and blanks a day's leading
 * zero: "Jul 03 2000" becomes "Jul  3 2000".
 */
#include "ui/BuildDate.h"

#ifndef TARVIK_BUILD_DATE
#define TARVIK_BUILD_DATE __DATE__
#endif

namespace tarvik {

std::string DateLikePreprocessor(std::string_view buildDate) {
    std::string date(buildDate);
    if (date.size() == 11 && date[3] == ' ' && date[4] == '0' && date[6] == ' ')
        date[4] = ' ';
    return date;
}

std::string BuildDate() {
    return DateLikePreprocessor(TARVIK_BUILD_DATE);
}

} // namespace tarvik
