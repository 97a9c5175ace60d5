#include "history/ResultsStore.h"

#include "core/File.h"

#include <array>
#include <cerrno>
#include <optional>
#include <sys/stat.h>

namespace tarvik {
namespace {

// Many records per read: a store of years of shots loads at once.
constexpr std::size_t kRecordsPerRead = 512;

} // namespace

// Reads records until the end of the file; a last read that yields part of a record is the
// torn fragment.
void ReadStoreRecords(File& file, StoreLoad& load) {
    // Room for the whole store at once: no copies left behind by growing.
    const auto size = file.Size();
    const auto position = file.Position();
    if (size && position && *size > *position)
        load.records.reserve(load.records.size() +
                             static_cast<std::size_t>((*size - *position) / ResultRecord::kSize));
    std::array<std::uint8_t, kRecordsPerRead * ResultRecord::kSize> buffer;
    for (;;) {
        const std::size_t got = file.Read(buffer.data(), buffer.size());
        const std::size_t whole = got / ResultRecord::kSize;
        for (std::size_t i = 0; i < whole; ++i)
            load.records.push_back(ResultRecord::Decode(buffer.data() + i * ResultRecord::kSize));
        if (got < buffer.size()) {
            // After a read error the rest of the file is unknown, not torn.
            if (file.LastError() == 0)
                load.tornBytes = static_cast<std::uint32_t>(got % ResultRecord::kSize);
            else
                load.readError = true;
            return;
        }
    }
}

std::string EncodeStore(const std::vector<ResultRecord>& records) {
    std::string bytes(records.size() * ResultRecord::kSize, '\0');
    auto* out = reinterpret_cast<std::uint8_t*>(bytes.data());
    for (const ResultRecord& record : records) {
        record.Encode(out);
        out += ResultRecord::kSize;
    }
    return bytes;
}

namespace {

// Cuts a torn fragment off the end of the store; the aligned length, or none on failure.
std::optional<std::uint64_t> CutTornFragment(File& file) {
    const auto size = file.Size();
    if (!size)
        return std::nullopt;
    const std::uint64_t end = *size - *size % ResultRecord::kSize;
    if (end != *size && !file.Truncate(end))
        return std::nullopt;
    return end;
}

} // namespace

bool OpenStore(File& file, const std::string& name, StoreOpen open) {
    const File::Mode mode = open == StoreOpen::Create ? File::Mode::ReadCreate : File::Mode::Read;
    if (!file.Open(name, mode, kHistoryLockWait))
        return false;
    struct stat st {};
    if (::fstat(file.Descriptor(), &st) == 0 && S_ISDIR(st.st_mode)) {
        file.Close();
        return false;
    }
    return true;
}

StoreLoad LoadResultsStore(const std::string& name, StoreOpen open) {
    StoreLoad load;
    File file;
    if (!OpenStore(file, name, open)) {
        load.missing = open == StoreOpen::ReadOnly && file.LastError() == ENOENT;
        return load;
    }
    load.opened = true;
    load.storePath = file.FullPath();
    ReadStoreRecords(file, load);
    file.Close();
    return load;
}

bool AppendResult(const std::string& storePath, const ResultRecord& record) {
    File file;
    if (storePath.empty() || !file.Open(storePath, File::Mode::WriteKeep, kHistoryLockWait))
        return false;
    const auto end = CutTornFragment(file);
    if (!end)
        return false;
    std::array<std::uint8_t, ResultRecord::kSize> bytes;
    record.Encode(bytes.data());
    if (!file.SeekTo(*end) || !file.Write(bytes.data(), bytes.size())) {
        // A part of the record may have reached the disk; take it back so no fragment stays.
        file.Truncate(*end);
        return false;
    }
    return file.Close();
}

} // namespace tarvik
