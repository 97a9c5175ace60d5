#include "cli/HistoryRecording.h"

#include "history/DescriptionsArchive.h"
#include "history/ResultsStore.h"
#include "res/StringTable.h"

namespace tarvik::cli {
namespace {

constexpr char kStoreName[] = "tarvik.dat";

// The close question's first line: a terminal has nothing to answer it with.
void WarnArchiveNotWritten(const Console& console) {
    const std::string_view text = LoadString(IDS_CANT_SAVE_DESC);
    console.err << "warning: " << text.substr(0, text.find('\n')) << '\n' << std::flush;
}

} // namespace

HistoryRecorder::HistoryRecorder(const Console& console) : console_(console) {
    const StoreLoad store = LoadResultsStore(kStoreName);
    if (!store.opened) {
        PrintMessage(console_, Message{IDS_CANT_OPEN_STORE, MessageKind::Warning});
        return;
    }
    storePath_ = store.storePath;
}

bool HistoryRecorder::Record(std::int64_t time, float speed) {
    const ResultRecord record{static_cast<std::uint32_t>(time), speed};
    if (!AppendResult(storePath_, record)) {
        PrintMessage(console_, Message{IDS_CANT_OPEN_STORE, MessageKind::Warning});
        return false;
    }
    AppendEmptyDescription();
    return true;
}

// The window gives every new entry an empty description at the end of the array and writes
// the array back at close; doing the same per result keeps an archive paired with the store.
void HistoryRecorder::AppendEmptyDescription() {
    ArchiveLoad archive = LoadDescriptions(storePath_);
    switch (archive.status) {
    case ArchiveLoad::Status::Missing:
        return;
    case ArchiveLoad::Status::Unreadable:
        // Writing it now would replace descriptions that could not be read.
        PrintMessage(console_, UnreadableArchiveMessage(archive));
        return;
    case ArchiveLoad::Status::Loaded:
        break;
    }
    archive.descriptions.emplace_back();
    if (SaveDescriptions(storePath_, archive.descriptions) != ArchiveSave::Written)
        WarnArchiveNotWritten(console_);
}

} // namespace tarvik::cli
