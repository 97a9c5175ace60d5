#include "wavefile/ExportLine.h"

#include <bit>
#include <charconv>

namespace tarvik {
namespace {

constexpr std::uint64_t kUnitsPerSecond = 100000; // five decimals

// A non-negative double as m x 2^-shift exactly, for the values below 2^40 (shift > 12), whose
// count of 10^-5 units fits 64 bits with room to spare.
struct BinaryValue {
    std::uint64_t m = 0;
    int shift = 0;
};

bool SplitBinary(double value, BinaryValue& out) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    if (bits >> 63 != 0)
        return false; // negative, -0 included
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    out.m = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    out.shift = biased == 0 ? 1074 : 1075 - biased;
    return out.shift > 12; // false for 2^40 and beyond, infinities and NaN
}

// value x 10^5 rounded to an integer as printf rounds: to nearest, ties to even, on the exact
// binary value. m x 10^5 needs at most 70 bits, so the product and the split are exact.
std::uint64_t RoundedUnits(const BinaryValue& v) {
    if (v.shift > 100) // below 2^-30: the product is under 2^70, less than half of 2^shift
        return 0;
    __extension__ using U128 = unsigned __int128;
    const U128 scaled = U128{v.m} * kUnitsPerSecond;
    std::uint64_t units = static_cast<std::uint64_t>(scaled >> v.shift);
    const U128 rest = scaled - (U128{units} << v.shift);
    const U128 half = U128{1} << (v.shift - 1);
    if (rest > half || (rest == half && units % 2 == 1))
        ++units;
    return units;
}

// "whole.ddddd" of a count of 10^-5 units.
char* WriteUnits(char* p, char* end, std::uint64_t units) {
    p = std::to_chars(p, end, units / kUnitsPerSecond).ptr;
    *p++ = '.';
    std::uint64_t decimals = units % kUnitsPerSecond;
    for (int i = 4; i >= 0; --i) {
        p[i] = static_cast<char>('0' + decimals % 10);
        decimals /= 10;
    }
    return p + 5;
}

// The time as "%4.5f" prints it; five decimals make at least "0.00000", already wider than
// the format's minimum of four. libstdc++'s to_chars with a precision costs some 75 ns, most
// of an export, so times in the line's range are rounded in integers.
char* WriteTime(char* p, char* end, double time) {
    BinaryValue v;
    if (!SplitBinary(time, v))
        return std::to_chars(p, end, time, std::chars_format::fixed, 5).ptr;
    return WriteUnits(p, end, RoundedUnits(v));
}

} // namespace

double FrameTime(std::uint32_t offset, std::uint32_t avgBytesPerSec) {
    if (avgBytesPerSec == 0)
        return 0.0;
    return static_cast<double>(offset) / static_cast<double>(avgBytesPerSec);
}

char* FormatExportLine(char* out, double time, std::uint32_t x1, std::uint32_t x2) {
    char* const end = out + kMaxExportLine;
    char* p = WriteTime(out, end, time);
    *p++ = '\t';
    p = std::to_chars(p, end, x1).ptr;
    *p++ = '\t';
    p = std::to_chars(p, end, x2).ptr;
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

} // namespace tarvik
