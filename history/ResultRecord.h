#pragma once
// One measured result as the results store keeps it, and the text of its list entry.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvik {

// 8 bytes, little-endian: the moment, then the speed as a single-precision float.
struct ResultRecord {
    // Seconds since 1970-01-01 00:00 UTC. Unsigned, so that moments after 2038-01-19 still
    // fit (up to 2106) and every value stored from 1970 on keeps its meaning.
    std::uint32_t time = 0;
    float speed = 0; // metres per second
    static constexpr std::size_t kSize = 8;

    static ResultRecord Decode(const std::uint8_t* bytes);
    void Encode(std::uint8_t* out) const;

    bool operator==(const ResultRecord&) const = default;
};

// The list entry: "dd.mm.yyyy HH:MM - speed" in local time, the speed with two decimals.
// A moment that cannot be converted to local time leaves the date part empty.
std::string EntryText(const ResultRecord& record);
// The same text appended to `out`: a listing of millions of entries forms no string of its own
// for each.
void AppendEntryText(std::string& out, const ResultRecord& record);

} // namespace tarvik
