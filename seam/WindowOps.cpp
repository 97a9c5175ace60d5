/*
 * Parses a control's text from GetDlgItemText as an int.
 */
#include "seam/WindowOps.h"

#include <cerrno>
#include <cstdlib>

namespace tarvik {

int WindowOps::GetDlgItemInt(int id) const {
    const std::string text = GetDlgItemText(id);
    // strtol never clears errno, so a stale ERANGE would give 0.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Trailing text is ignored: "12 mm" gives 12.
    if (end == text.c_str() || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return 0;
    return static_cast<int>(value);
}

} // namespace tarvik
