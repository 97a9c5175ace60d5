#include "core/Format.h"

#include "res/StringTable.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace tarvik {
namespace {

std::string VFormat(const char* format, va_list args) {
    char small[256];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return {};
    if (static_cast<std::size_t>(n) < sizeof small)
        return std::string(small, static_cast<std::size_t>(n));
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

} // namespace

std::string FormatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = VFormat(format, args);
    va_end(args);
    return out;
}

std::string FormatString(std::uint32_t id, ...) {
    // The table's texts are string literals, so data() is NUL-terminated.
    const std::string_view text = LoadString(id);
    if (text.empty())
        return {};
    va_list args;
    va_start(args, id);
    std::string out = VFormat(text.data(), args);
    va_end(args);
    return out;
}

std::string FormatLocalTime(std::int64_t secondsSince1970, const char* format) {
    const std::time_t t = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr)
        return {};
    char buf[128];
    const std::size_t n = std::strftime(buf, sizeof buf, format, &local);
    return std::string(buf, n);
}

} // namespace tarvik
