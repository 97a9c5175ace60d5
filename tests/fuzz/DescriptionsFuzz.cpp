// The descriptions archive reader on any bytes, both the pure decoder and the file reader:
// the two agree, a decoded array survives being written and read again, and an archive that
// cannot be decoded is reported unreadable with its bytes kept beside it.
#include "history/DescriptionsArchive.h"
#include "tests/fuzz/FuzzSupport.h"

#include <filesystem>
#include <string_view>

using namespace tarvik;

namespace {

void CheckRoundTrip(const std::vector<std::string>& descriptions) {
    const auto again = DecodeDescriptions(EncodeDescriptions(descriptions));
    fuzz::Check(again.has_value(), "an encoded array does not decode");
    fuzz::Check(*again == descriptions, "an array changed on its way through the archive");
}

// Leaves the folder holding nothing but what the next run puts there.
void RemoveKeptCopies(const fuzz::ScratchFolder& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        std::filesystem::remove(entry.path());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFolder folder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto decoded = DecodeDescriptions(bytes);
    if (decoded)
        CheckRoundTrip(*decoded);

    folder.Put("tarvik.dat", data, 0);
    const std::string store = folder.Path() + "/tarvik.dat";
    folder.Put("tarvik.dat.desc", data, size);
    const ArchiveLoad load = LoadDescriptions(store);
    if (decoded) {
        fuzz::Check(load.status == ArchiveLoad::Status::Loaded, "a decodable archive not loaded");
        fuzz::Check(load.descriptions == *decoded, "the file reader and the decoder disagree");
    } else {
        fuzz::Check(load.status == ArchiveLoad::Status::Unreadable,
                    "a broken archive was not reported");
        fuzz::Check(!load.keptCopy.empty(), "a broken archive was not kept");
        fuzz::Check(fuzz::ReadBytes(load.keptCopy) == bytes, "the kept copy differs");
    }
    RemoveKeptCopies(folder);
    return 0;
}
