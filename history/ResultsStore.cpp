#include "history/ResultsStore.h"

#include "core/File.h"
#include "history/HistoryJournal.h"

#include <algorithm>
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
    // Room for the whole store at once: no copies left behind by growing. No more than the
    // size it had when it was opened is read, so a file that keeps growing ends too.
    const auto size = file.Size();
    const auto position = file.Position();
    if (!size || !position) {
        load.readError = true;
        return;
    }
    std::uint64_t left = *size > *position ? *size - *position : 0;
    load.records.reserve(load.records.size() +
                         static_cast<std::size_t>(left / ResultRecord::kSize));
    std::array<std::uint8_t, kRecordsPerRead * ResultRecord::kSize> buffer;
    for (;;) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), left));
        const std::size_t got = want == 0 ? 0 : file.Read(buffer.data(), want);
        left -= got;
        const std::size_t whole = got / ResultRecord::kSize;
        for (std::size_t i = 0; i < whole; ++i)
            load.records.push_back(ResultRecord::Decode(buffer.data() + i * ResultRecord::kSize));
        if (got == want && left > 0)
            continue;
        // After a read error the rest of the file is unknown, not torn.
        if (got < want && file.LastError() != 0)
            load.readError = true;
        else
            load.tornBytes = static_cast<std::uint32_t>(got % ResultRecord::kSize);
        return;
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

bool OpenStore(File& file, const std::string& name, StoreOpen open, int* error) {
    const File::Mode mode = open == StoreOpen::Create ? File::Mode::ReadCreate : File::Mode::Read;
    if (!file.Open(name, mode, kHistoryLockWait)) {
        if (error != nullptr)
            *error = file.LastError();
        return false;
    }
    // A folder, a device (/dev/zero would never end) or a FIFO is no store.
    if (!file.IsRegular()) {
        struct stat st {};
        const bool folder = ::fstat(file.Descriptor(), &st) == 0 && S_ISDIR(st.st_mode);
        file.Close();
        if (error != nullptr)
            *error = folder ? EISDIR : EINVAL;
        return false;
    }
    // Whatever an interrupted change left is undone before anything is read.
    int recoveryError = 0;
    if (RecoverHistory(AbsolutePath(name), &recoveryError) == Recovery::Failed) {
        file.Close();
        if (error != nullptr)
            *error = recoveryError;
        return false;
    }
    return true;
}

StoreLoad LoadResultsStore(const std::string& name, StoreOpen open) {
    StoreLoad load;
    File file;
    if (!OpenStore(file, name, open, &load.error)) {
        load.missing = open == StoreOpen::ReadOnly && load.error == ENOENT;
        return load;
    }
    load.opened = true;
    load.storePath = AbsolutePath(name);
    ReadStoreRecords(file, load);
    file.Close();
    return load;
}

bool AppendResult(const std::string& storePath, const ResultRecord& record) {
    File file;
    if (storePath.empty() || !file.Open(storePath, File::Mode::WriteKeep, kHistoryLockWait) ||
        !file.IsRegular() || RecoverHistory(storePath) == Recovery::Failed)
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
