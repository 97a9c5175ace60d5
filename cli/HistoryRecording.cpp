#include "cli/HistoryRecording.h"

#include "history/DescriptionsArchive.h"
#include "history/ResultsStore.h"
#include "res/StringTable.h"

#include <cstring>

namespace tarvik::cli {
namespace {

constexpr char kStoreName[] = "tarvik.dat";

void TellReason(const Console& console, int error) {
    if (error != 0)
        console.err << "tarvik.dat: " << std::strerror(error) << '\n' << std::flush;
}

} // namespace

HistoryRecorder::HistoryRecorder(const Console& console) : console_(console) {
    const StoreLoad store = LoadResultsStore(kStoreName);
    if (!store.opened) {
        PrintMessage(console_, Message{IDS_CANT_OPEN_STORE, MessageKind::Warning});
        TellReason(console_, store.error);
        return;
    }
    storePath_ = store.storePath;
}

bool HistoryRecorder::Record(std::int64_t time, float speed) {
    const ResultRecord record{static_cast<std::uint32_t>(time), speed};
    const AppendOutcome outcome = AppendEntry(storePath_, record, &tail_);
    if (!outcome.Stored()) {
        PrintMessage(console_, Message{IDS_CANT_OPEN_STORE, MessageKind::Warning});
        TellReason(console_, outcome.error);
        return false;
    }
    if (outcome.status == AppendOutcome::Status::ArchiveUnreadable && !toldUnreadable_) {
        toldUnreadable_ = true;
        PrintMessage(console_, UnreadableArchiveMessage(LoadDescriptions(storePath_)));
    }
    return true;
}

} // namespace tarvik::cli
