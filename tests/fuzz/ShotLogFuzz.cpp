// The shot log opened on any bytes under its name. A reader changes nothing and creates no
// file; a writer either uses the file (its rows read, a shot added and read back), refuses it
// (newer schema, cannot open) or moves it aside byte for byte and starts a new log.
#include "log/ShotLog.h"
#include "tests/fuzz/FuzzSupport.h"

#include <filesystem>

using namespace tarvik;

namespace {

constexpr std::int64_t kNow = 1767092400;

void RemoveAll(const std::string& folder) {
    for (const auto& e : std::filesystem::directory_iterator(folder))
        std::filesystem::remove(e.path());
}

std::size_t FileCount(const std::string& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFolder folder;
    RemoveAll(folder.Path());
    const std::string path = folder.Put("tarvik.db", data, size);
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    {
        ShotLog reader = ShotLog::Open(path, ShotLog::Mode::ReadOnly, kNow);
        if (reader.IsOpen()) {
            const auto shots = reader.Shots();
            const auto strings = reader.Strings();
            if (shots && strings)
                reader.Summaries({{1, 2.f}});
            fuzz::Check(!reader.AddShot(LogShot{}, kNow), "a reader wrote a shot");
        }
    }
    fuzz::Check(fuzz::ReadBytes(path) == bytes, "a reader changed the log");
    fuzz::Check(FileCount(folder.Path()) == 1, "a reader left a file behind");

    ShotLog writer = ShotLog::Open(path, ShotLog::Mode::Write, kNow);
    if (!writer.MovedAside().empty())
        fuzz::Check(fuzz::ReadBytes(writer.MovedAside()) == bytes,
                    "a log moved aside lost its bytes");
    if (!writer.IsOpen()) {
        fuzz::Check(!writer.Problem().empty(), "a refused log gave no message");
        return 0;
    }
    const auto before = writer.Shots();
    LogShot shot;
    shot.time = 77;
    shot.speed = 250.5f;
    shot.precise = 250.25;
    if (before && writer.AddShot(shot, kNow)) {
        const auto after = writer.Shots();
        fuzz::Check(after && !after->empty() && after->back().time == 77 &&
                        after->back().speed == 250.5f && after->back().precise == 250.25,
                    "an added shot did not read back");
    }
    return 0;
}
