/*
 * Appends measured shots to the history store and then to the shot log beside it. The constructor
 * opens both once and keeps the store's path, the open log and the archive tail, which later
 * Record calls reuse. The store decides whether Record succeeds, while trouble with the archive or
 * the log is only warned of.
 */
#include "cli/HistoryRecording.h"

#include "history/DescriptionsArchive.h"
#include "history/ResultsStore.h"
#include "res/StringTable.h"

#include <cstring>
#include <ctime>

namespace tarvik::cli {

ShotConditions ConditionsOf(const AnalysisOptions& analysis, std::uint32_t rate,
                            std::uint32_t bits) {
    ShotConditions conditions;
    conditions.rate = rate;
    conditions.bits = bits;
    conditions.distance = analysis.distance;
    conditions.noise = analysis.noise;
    conditions.skip = analysis.skip;
    conditions.skew = analysis.skew;
    if (analysis.skewSet)
        conditions.skewError = analysis.skewErr;
    return conditions;
}
namespace {

constexpr char kStoreName[] = "tarvik.dat";

void TellReason(const Console& console, int error) {
    // Error 0 means there is no system reason to give, so the message shown before it stands
    // alone.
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
    log_ = OpenLogBeside(storePath_, store.records, static_cast<std::int64_t>(std::time(nullptr)));
    if (!log_.Problem().empty()) {
        console_.err << KindPrefix(MessageKind::Warning) << log_.Problem() << '\n' << std::flush;
        logWarned_ = !log_.IsOpen();
    }
}

bool HistoryRecorder::Record(std::int64_t time, float speed, const PreciseResult& precise,
                             const ShotConditions& conditions) {
    // The record keeps the time in 32 bits. The log row below is built from the record's own time
    // and speed, so both carry the same values.
    const ResultRecord record{static_cast<std::uint32_t>(time), speed};
    const AppendOutcome outcome = AppendEntry(storePath_, record, &tail_);
    if (!outcome.Stored()) {
        PrintMessage(console_, Message{IDS_CANT_OPEN_STORE, MessageKind::Warning});
        TellReason(console_, outcome.error);
        return false;
    }
    // The result is stored in this case too, so the warning is given once per recorder and not
    // after each shot.
    if (outcome.status == AppendOutcome::Status::ArchiveUnreadable && !toldUnreadable_) {
        toldUnreadable_ = true;
        PrintMessage(console_, UnreadableArchiveMessage(LoadDescriptions(storePath_)));
    }
    if (log_.IsOpen() &&
        !log_.AddShot(MakeLogShot(record.time, record.speed, precise, conditions), time)) {
        console_.err << KindPrefix(MessageKind::Warning) << log_.Problem() << '\n' << std::flush;
    }
    return true;
}

} // namespace tarvik::cli
