#include "WaveFiles.h"

#include "core/ByteOrder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tarvik {

void PrintTo(const Message& m, std::ostream* os) {
    static const char* const kinds[] = {"error", "warning", "information"};
    *os << m.id << " (" << kinds[static_cast<int>(m.kind)] << ")";
}

} // namespace tarvik

namespace tarvik::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "tarvik-wave-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr)
        ADD_FAILURE() << "mkdtemp failed";
    dir_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

std::string TempDir::Path(const std::string& name) const {
    return (dir_ / name).string();
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string TempDir::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Head::Bytes() const {
    std::string out;
    out.append(riff, 4);
    AppendU32LE(out, riffSize);
    out.append(wave, 4);
    out.append(fmt, 4);
    AppendU32LE(out, fmtSize);
    AppendU16LE(out, format);
    AppendU16LE(out, channels);
    AppendU32LE(out, rate);
    AppendU32LE(out, avgBytes);
    AppendU16LE(out, blockAlign);
    AppendU16LE(out, bits);
    return out;
}

WaveHeader Head::Decoded() const {
    const std::string b = Bytes();
    return WaveHeader::Decode(reinterpret_cast<const std::uint8_t*>(b.data()));
}

std::string ChunkHeader(const char* id, std::uint32_t size) {
    std::string out(id, 4);
    AppendU32LE(out, size);
    return out;
}

std::string Chunk(const char* id, const std::string& payload) {
    return ChunkHeader(id, static_cast<std::uint32_t>(payload.size())) + payload;
}

std::string Pattern(std::size_t n, std::uint8_t seed) {
    std::string out(n, '\0');
    std::uint8_t v = seed;
    for (auto& c : out) {
        c = static_cast<char>(v);
        v = static_cast<std::uint8_t>(v * 5 + 3);
    }
    return out;
}

std::string CanonicalWave(const Head& head, const std::string& samples) {
    return head.Bytes() + Chunk("data", samples);
}

std::string Samples(const MeasurementState& state) {
    if (state.DataLength() == 0)
        return {};
    return std::string(reinterpret_cast<const char*>(state.SampleData()), state.DataLength());
}

void SetWave(MeasurementState& state, const Head& head, const std::string& bytes) {
    state.header = head.Decoded();
    ASSERT_TRUE(state.AllocateWave(bytes.size()));
    if (!bytes.empty())
        std::memcpy(state.SampleData(), bytes.data(), bytes.size());
    state.SetDataLength(static_cast<std::uint32_t>(bytes.size()));
}

} // namespace tarvik::test
