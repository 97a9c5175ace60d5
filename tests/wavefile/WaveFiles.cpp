/*
 * Turns heads and sample bytes into the files and states the wave tests start from, and states
 * back into strings they can compare.
 */
#include "WaveFiles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tarvik {

void PrintTo(const Message& m, std::ostream* os) {
    // Indexed by the kind's value, so the order must follow MessageKind.
    static const char* const kinds[] = {"error", "warning", "information"};
    *os << m.id << " (" << kinds[static_cast<int>(m.kind)] << ")";
}

} // namespace tarvik

namespace tarvik::test {

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = Path(name);
    testsupport::WriteBytes(path, bytes);
    return path;
}

WaveHeader Head::Decoded() const {
    const std::string b = Bytes();
    return WaveHeader::Decode(reinterpret_cast<const std::uint8_t*>(b.data()));
}

// Each byte is the one before times 5 plus 3, modulo 256: seed 1 gives 1, 8, 43, 218, 69. The run
// repeats after 256 bytes.
std::string Pattern(std::size_t n, std::uint8_t seed) {
    std::string out(n, '\0');
    std::uint8_t v = seed;
    for (auto& c : out) {
        c = static_cast<char>(v);
        v = static_cast<std::uint8_t>(v * 5 + 3);
    }
    return out;
}

std::string Samples(const MeasurementState& state) {
    if (state.DataLength() == 0)
        return {};
    return std::string(reinterpret_cast<const char*>(state.SampleData()), state.DataLength());
}

void SetWave(MeasurementState& state, const Head& head, const std::string& bytes) {
    state.header = head.Decoded();
    // A failed ASSERT leaves only this function, with the new header already set; the calling test
    // runs on.
    ASSERT_TRUE(state.AllocateWave(bytes.size()));
    if (!bytes.empty())
        std::memcpy(state.SampleData(), bytes.data(), bytes.size());
    state.SetDataLength(static_cast<std::uint32_t>(bytes.size()));
}

} // namespace tarvik::test
