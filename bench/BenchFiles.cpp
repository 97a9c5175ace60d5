/*
 * Generates the benchmark inputs in memory from fixed seeds, so runs of one build work on the same
 * bytes, and writes them out. The first call of BenchFolder makes the folder and then its files;
 * later calls and BenchPath just return paths. WriteLargeInputs is separate: it fills a folder
 * named by the caller, building the stores and archives whole but streaming the hour-long WAV from
 * one repeated minute.
 */
#include "bench/BenchFiles.h"

#include "core/ByteOrder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace tarvik::bench {
namespace {

constexpr std::uint16_t kChannels = 2;

std::string WaveHead(std::uint16_t bits, std::uint32_t dataBytes) {
    // Bytes per stereo frame: 2 * 16 / 8 = 4 for 16-bit, 2 for 8-bit.
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(kChannels * bits / 8);
    std::string head;
    AppendTag(head, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 bytes of head, plus the
    // data.
    AppendU32LE(head, 36 + dataBytes);
    AppendTag(head, "WAVE");
    AppendTag(head, "fmt ");
    AppendU32LE(head, 16);
    AppendU16LE(head, 1); // PCM
    AppendU16LE(head, kChannels);
    AppendU32LE(head, kRate);
    AppendU32LE(head, kRate * blockAlign);
    AppendU16LE(head, blockAlign);
    AppendU16LE(head, bits);
    AppendTag(head, "data");
    AppendU32LE(head, dataBytes);
    return head;
}

// Quiet noise as a recording without a shot gives, so the scans read every frame.
void AppendNoise(std::string& out, std::uint16_t bits, std::uint32_t dataBytes) {
    std::mt19937 rng(11);
    if (bits == 8) {
        // 8-bit WAV samples are unsigned, so quiet noise lies around the middle of the range, here
        // 107 to 147, and not around zero.
        std::uniform_int_distribution<int> noise(127 - 20, 127 + 20);
        for (std::uint32_t i = 0; i < dataBytes; ++i)
            AppendU8(out, static_cast<std::uint8_t>(noise(rng)));
        return;
    }
    // 16-bit samples are signed and take two bytes each, hence half as many draws as data bytes.
    std::uniform_int_distribution<int> noise(-1500, 1500);
    for (std::uint32_t i = 0; i < dataBytes / 2; ++i)
        AppendU16LE(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(noise(rng))));
}

// Latin letters, digits, punctuation and the Windows-1251 letters 0xC0..0xFF.
std::string RandomText(std::mt19937& rng, std::size_t length) {
    static constexpr std::string_view kAscii =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-";
    std::uniform_int_distribution<int> pick(0, 1);
    std::uniform_int_distribution<std::size_t> ascii(0, kAscii.size() - 1);
    std::uniform_int_distribution<int> cyrillic(0xC0, 0xFF);
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(pick(rng) ? kAscii[ascii(rng)] : static_cast<char>(cyrillic(rng)));
    return text;
}

void AppendLengthPrefix(std::string& out, std::size_t length) {
    // 255 itself needs the long form, because the byte 0xFF marks it: 254 is written as FE, 300 as
    // FF 2C 01.
    if (length < 255) {
        AppendU8(out, static_cast<std::uint8_t>(length));
        return;
    }
    AppendU8(out, 0xFF);
    AppendU16LE(out, static_cast<std::uint16_t>(length));
}

void WriteFileOrExit(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test, so that an error in flushing the last buffered bytes is caught too.
    out.close();
    if (!out) {
        std::fprintf(stderr, "tarvik-bench: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// A folder of our own; removed at exit unless the user named it.
class Folder {
public:
    Folder() {
        if (const char* kept = std::getenv("TARVIK_BENCH_DIR"); kept && *kept) {
            path_ = kept;
            std::error_code ec;
            std::filesystem::create_directories(path_, ec);
            if (ec)
                Fail(path_);
            return;
        }
        // mkdtemp replaces the X's in place, so the pattern must be a writable string; afterwards
        // it holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvik-bench-XXXXXX");
        if (!mkdtemp(pattern.data()))
            Fail(pattern);
        path_ = pattern;
        owned_ = true;
    }
    ~Folder() {
        if (!owned_)
            return;
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still used it.
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::string& Path() const { return path_; }

private:
    [[noreturn]] static void Fail(const std::string& path) {
        std::fprintf(stderr, "tarvik-bench: cannot make the folder %s\n", path.c_str());
        std::exit(1);
    }

    std::string path_;
    bool owned_ = false;
};

void WriteAllFiles(const std::string& folder) {
    const auto in = [&](std::string_view name) { return folder + "/" + std::string(name); };
    WriteFileOrExit(in(kLargestWaveName), MakeWaveFile(16, kLargestSeconds));
    WriteFileOrExit(in(kExportWaveName), MakeWaveFile(8, kExportSeconds));
    WriteFileOrExit(in(kStoreName), MakeStoreBytes(kStoreRecords));
    WriteFileOrExit(in(kStoreName) + ".desc", MakeArchiveBytes(kDescriptions));
}

} // namespace

std::string MakeWaveFile(std::uint16_t bits, std::uint32_t seconds) {
    // For 16 bits and 60 seconds: 48000 * 2 * 2 * 60 = 11,520,000. The 32-bit product limits
    // 16-bit files to about six hours.
    const std::uint32_t dataBytes = kRate * kChannels * (bits / 8u) * seconds;
    std::string file = WaveHead(bits, dataBytes);
    file.reserve(file.size() + dataBytes);
    AppendNoise(file, bits, dataBytes);
    return file;
}

std::string MakeStoreBytes(std::size_t count) {
    std::mt19937 rng(5);
    // Seconds between shots, 760 on average: a million records span some 760 million seconds,
    // about 24 years.
    std::uniform_int_distribution<std::uint32_t> gap(60, 1460); // 2000 to about 2024
    std::uniform_real_distribution<float> speed(80.0f, 320.0f);
    std::uint32_t time = 946684800; // 2000-01-01 00:00 UTC
    std::string bytes;
    bytes.reserve(count * 8);
    for (std::size_t i = 0; i < count; ++i) {
        time += gap(rng);
        AppendU32LE(bytes, time);
        // The float's bit pattern is stored unchanged, giving 4 bytes of time and 4 of speed per
        // record.
        AppendU32LE(bytes, std::bit_cast<std::uint32_t>(speed(rng)));
    }
    return bytes;
}

std::string MakeArchiveBytes(std::size_t count) {
    std::mt19937 rng(3);
    std::uniform_int_distribution<std::size_t> length(0, 120);
    std::string bytes;
    // 0xFFFF in the 16-bit count's place announces the 32-bit count after it; 100,000 would not
    // fit in 16 bits.
    AppendU16LE(bytes, 0xFFFF);
    AppendU32LE(bytes, static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        // Indexes 0, 500, 1000 and so on get the long text: 200 of 100,000.
        const std::string text = RandomText(rng, i % 500 == 0 ? 300 : length(rng));
        AppendLengthPrefix(bytes, text.size());
        bytes += text;
    }
    return bytes;
}

bool WriteLargeInputs(const std::string& folder) {
    const auto fail = [](const std::string& path) {
        std::fprintf(stderr, "tarvik-bench: cannot write %s\n", path.c_str());
        return false;
    };
    for (const std::size_t count : {std::size_t{1'000'000}, std::size_t{10'000'000}}) {
        const std::string dir = folder + (count == 1'000'000 ? "/history-1e6" : "/history-1e7");
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec)
            return fail(dir);
        WriteFileOrExit(dir + "/" + std::string(kStoreName), MakeStoreBytes(count));
        WriteFileOrExit(dir + "/" + std::string(kStoreName) + ".desc",
                        MakeArchiveBytes(count / 10));
    }
    const std::string wave = folder + "/hour-16bit-48000.wav";
    constexpr std::uint32_t kMinuteBytes = kRate * kChannels * 2 * 60;
    std::ofstream out(wave, std::ios::binary | std::ios::trunc);
    // The head states the full hour, 691,200,000 data bytes, which still fits in 32 bits, before
    // any samples are written.
    const std::string head = WaveHead(16, kMinuteBytes * 60);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    std::string minute;
    minute.reserve(kMinuteBytes);
    AppendNoise(minute, 16, kMinuteBytes);
    // The same minute goes out 60 times, so memory holds 11.5 MB at most; the loop stops at the
    // first failed write.
    for (int i = 0; i < 60 && out; ++i)
        out.write(minute.data(), static_cast<std::streamsize>(minute.size()));
    out.close();
    return out ? true : fail(wave);
}

const std::string& BenchFolder() {
    // The order of these two statics matters: the folder is fully constructed before writing
    // starts, so if a write fails and exits, its destructor still removes a temporary folder.
    static const Folder folder;
    static const bool written = (WriteAllFiles(folder.Path()), true);
    (void)written;
    return folder.Path();
}

std::string BenchPath(std::string_view name) {
    return BenchFolder() + "/" + std::string(name);
}

} // namespace tarvik::bench
