#include "core/Format.h"

#include "res/StringTable.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <locale.h>
#include <string>

namespace tarvik {
namespace {

// The program's numbers always print with a full stop: the C library's default. The window's
// toolkit switches the process to the user's locale, which could make "123,45" of a speed and
// break the entries that are read back from their text.
class ClassicNumbers {
public:
    ClassicNumbers() : previous_(Classic() ? uselocale(Classic()) : nullptr) {}
    ~ClassicNumbers() {
        if (previous_)
            uselocale(previous_);
    }
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

private:
    static locale_t Classic() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return c;
    }
    locale_t previous_;
};

std::string VFormat(const char* format, va_list args) {
    const ClassicNumbers classic;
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
    const ClassicNumbers classic;
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr)
        return {};
    char buf[128];
    const std::size_t n = std::strftime(buf, sizeof buf, format, &local);
    return std::string(buf, n);
}

} // namespace tarvik
