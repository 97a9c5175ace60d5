#include "tests/commands/CommandsFixture.h"

#include "core/ByteOrder.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace tarvik::test {

int MapSettingsStore::GetInt(std::string_view name, int defaultValue) {
    reads.emplace_back(name);
    const auto it = values.find(name);
    return it == values.end() ? defaultValue : it->second;
}

void MapSettingsStore::WriteInt(std::string_view name, int value) {
    writes.emplace_back(std::string(name), value);
    values[std::string(name)] = value;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool FileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

std::string WaveFileBytes(std::uint16_t bits, std::uint32_t rate, const std::string& samples,
                          std::uint32_t declaredSize) {
    const std::uint16_t block = static_cast<std::uint16_t>(2 * bits / 8);
    std::string s = "RIFF";
    AppendU32LE(s, 36 + declaredSize);
    s += "WAVEfmt ";
    AppendU32LE(s, 16);
    AppendU16LE(s, 1);
    AppendU16LE(s, 2);
    AppendU32LE(s, rate);
    AppendU32LE(s, rate * block);
    AppendU16LE(s, block);
    AppendU16LE(s, bits);
    s += "data";
    AppendU32LE(s, declaredSize);
    return s + samples;
}

std::string TwoImpulses(std::uint32_t frames, std::uint32_t frame1, std::uint32_t frame2) {
    std::string s(std::size_t{frames} * 4, '\0');
    auto put = [&](std::uint32_t frame, int channel) {
        const std::size_t at = std::size_t{frame} * 4 + 2 * static_cast<std::size_t>(channel);
        s[at] = static_cast<char>(0x00);
        s[at + 1] = static_cast<char>(0x40); // 16384
    };
    put(frame1, 0);
    put(frame2, 1);
    return s;
}

CommandsTest::CommandsTest() {
    char pattern[] = "/tmp/tarvik-commands-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr)
        throw std::runtime_error("mkdtemp failed");
    dir_ = made;
    if (const char* tz = std::getenv("TZ")) {
        hadTz_ = true;
        oldTz_ = tz;
    }
    setenv("TZ", "UTC", 1);
    tzset();
    window.settings = &ctx.state.settings;
    ctx.storeName = StorePath();
    ctx.now = [this] { return clock; };
}

CommandsTest::~CommandsTest() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    if (hadTz_)
        setenv("TZ", oldTz_.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

void CommandsTest::LoadState(std::uint16_t bits, std::uint32_t rate, const std::string& samples) {
    const std::string image = WaveFileBytes(bits, rate, samples);
    ctx.state.header = WaveHeader::Decode(reinterpret_cast<const std::uint8_t*>(image.data()));
    ctx.state.AllocateWave(samples.size());
    std::copy(samples.begin(), samples.end(), ctx.state.SampleData());
    ctx.state.SetDataLength(static_cast<std::uint32_t>(samples.size()));
}

} // namespace tarvik::test
