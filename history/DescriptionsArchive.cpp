#include "history/DescriptionsArchive.h"

#include "core/File.h"
#include "history/HistoryFiles.h"
#include "history/KeptCopy.h"
#include "history/ResultsStore.h"
#include "res/StringTable.h"

#include <cerrno>

namespace tarvik {
namespace {

ArchiveLoad Unreadable(std::string keptCopy) {
    ArchiveLoad load;
    load.status = ArchiveLoad::Status::Unreadable;
    load.keptCopy = std::move(keptCopy);
    return load;
}

// The whole archive; none when it could not be read to its end. Takes no more memory than
// the file's size.
std::optional<std::string> ReadWhole(File& file) {
    const auto size = file.Size();
    if (!size)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(*size), '\0');
    if (file.Read(bytes.data(), bytes.size()) != bytes.size() || file.LastError() != 0)
        return std::nullopt;
    return bytes;
}

} // namespace

std::string ArchivePath(const std::string& storePath) {
    return storePath + ".desc";
}

Message UnreadableArchiveMessage(const ArchiveLoad& load) {
    return Message{load.keptCopy.empty() ? IDS_CANT_READ_DESC_UNKEPT : IDS_CANT_READ_DESC,
                   MessageKind::Warning};
}

ArchiveLoad LoadDescriptions(const std::string& storePath) {
    if (storePath.empty())
        return {};
    // Under the store's lock, the history's, with an unfinished change undone first.
    File store;
    int error = 0;
    if (!OpenStore(store, storePath, StoreOpen::ReadOnly, &error) && error != ENOENT)
        return Unreadable(KeepByLink(ArchivePath(storePath)));
    return LoadDescriptionsHeld(storePath);
}

namespace {

// The archive's bytes into `bytes`; none read is Missing or Unreadable in `load`.
bool ReadArchiveBytes(const std::string& path, std::string& bytes, ArchiveLoad& load) {
    File file;
    if (!file.Open(path, File::Mode::Read, kHistoryLockWait)) {
        if (file.LastError() == ENOENT)
            return false;
        // Held by another copy of the program, or no access: its content is unknown here but
        // must survive the replacement at close.
        load = Unreadable(KeepByLink(path));
        return false;
    }
    std::optional<std::string> whole = ReadWhole(file);
    file.Close();
    if (!whole) {
        load = Unreadable(KeepByLink(path));
        return false;
    }
    bytes = std::move(*whole);
    return true;
}

} // namespace

ArchiveLoad LoadDescriptionsHeld(const std::string& storePath) {
    if (storePath.empty())
        return {};
    const std::string path = ArchivePath(storePath);
    ArchiveLoad load;
    std::string bytes;
    if (!ReadArchiveBytes(path, bytes, load))
        return load;
    auto descriptions = DecodeDescriptions(bytes);
    if (!descriptions)
        return Unreadable(KeepCopyOfBytes(path, bytes));
    load.status = ArchiveLoad::Status::Loaded;
    load.descriptions = std::move(*descriptions);
    return load;
}

ArchiveLoad ReadArchiveHeld(const std::string& storePath, std::string& bytes) {
    bytes.clear();
    if (storePath.empty())
        return {};
    const std::string path = ArchivePath(storePath);
    ArchiveLoad load;
    if (!ReadArchiveBytes(path, bytes, load))
        return load;
    if (!MeasureDescriptions(bytes)) {
        load = Unreadable(KeepCopyOfBytes(path, bytes));
        bytes.clear();
        return load;
    }
    load.status = ArchiveLoad::Status::Loaded;
    return load;
}

ArchiveSave SaveDescriptions(const std::string& storePath,
                             const std::vector<std::string>& descriptions) {
    DescriptionsMerge merge;
    merge.storePath = storePath;
    merge.descriptions = descriptions;
    merge.whole = true;
    return MergeDescriptions(merge);
}

} // namespace tarvik
