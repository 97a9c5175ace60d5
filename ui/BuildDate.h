#pragma once
// The build date as the about box shows it: "Mmm dd yyyy" with a blank in place of the
// leading zero of a one-digit day ("Jul  3 2000"), the C preprocessor's __DATE__ form.
#include <string>
#include <string_view>

namespace tarvik {

// From the build system's "Mmm dd yyyy"; a text of another shape is returned unchanged.
std::string DateLikePreprocessor(std::string_view buildDate);

// The date this program was built.
std::string BuildDate();

} // namespace tarvik
