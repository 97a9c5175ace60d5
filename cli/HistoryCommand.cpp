/*
 * Loads the stored results with their descriptions, then prints either the whole list or, with
 * --mean, the one line that the selected entries give. Entry numbers are positions in the loaded
 * list, counted from 0.
 */
#include "cli/HistoryCommand.h"

#include "history/DescriptionsArchive.h"
#include "history/ResultsList.h"
#include "history/ResultsStore.h"
#include "res/StringTable.h"

#include <algorithm>

namespace tarvik::cli {
namespace {

constexpr char kStoreName[] = "tarvik.dat";

// Parallel lists: a description belongs to the entry at the same index.
struct History {
    std::vector<std::string> entries;
    std::vector<std::string> descriptions;
};

// The results list and its descriptions as the window builds them at start-up: an empty
// description per record, replaced by the archive's when there is one.
std::optional<History> LoadHistory(const Console& console) {
    const StoreLoad store = LoadResultsStore(kStoreName);
    // Without the store there is nothing to list, so loading stops here; an unreadable description
    // archive only prints its message and leaves the descriptions empty.
    if (!store.opened) {
        PrintMessage(console, Message{IDS_CANT_OPEN_STORE, MessageKind::Warning});
        return std::nullopt;
    }
    History history;
    for (const ResultRecord& record : store.records)
        history.entries.push_back(EntryText(record));
    history.descriptions.assign(history.entries.size(), std::string());
    ArchiveLoad archive = LoadDescriptions(store.storePath);
    if (archive.status == ArchiveLoad::Status::Loaded)
        history.descriptions = std::move(archive.descriptions);
    else if (archive.status == ArchiveLoad::Status::Unreadable)
        PrintMessage(console, UnreadableArchiveMessage(archive));
    return history;
}

std::string DescriptionOf(const History& history, int index) {
    // The archive's list replaces the prepared one whole, so its length need not match the
    // entries; an index it doesn't cover reads as no description.
    if (!IsValidDescriptionIndex(index, history.descriptions.size()))
        return {};
    return history.descriptions[static_cast<std::size_t>(index)];
}

void PrintEntries(const History& history, const Console& console) {
    for (std::size_t i = 0; i < history.entries.size(); ++i) {
        console.out << history.entries[i];
        const std::string description = DescriptionOf(history, static_cast<int>(i));
        if (!description.empty())
            console.out << '\t' << description;
        console.out << '\n';
    }
}

// The status line for a selection of these entries: the mean speed of two or more, the
// description of a single one.
std::string SelectionStatus(const History& history, const std::vector<int>& selected) {
    // Indexes the entries unchecked, so the caller must pass a non-empty list of valid numbers.
    if (selected.size() >= 2) {
        std::vector<std::string> texts;
        for (int index : selected)
            texts.push_back(history.entries[static_cast<std::size_t>(index)]);
        return MeanSpeedText(texts);
    }
    return DescriptionOf(history, selected.front());
}

} // namespace

int RunHistory(const CliOptions& options, const Console& console) {
    const std::optional<History> history = LoadHistory(console);
    if (!history)
        return 1;
    if (!options.mean) {
        PrintEntries(*history, console);
        console.out << std::flush;
        return 0;
    }
    // A list selection: each entry once, in list order.
    std::vector<int> selected = *options.mean;
    // Sorting brings repeats together for unique: 3,1,3 becomes 1,3 and gives a mean, while 3,3
    // shrinks to a single entry and gives its description.
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    const std::size_t count = history->entries.size();
    // After the sort the last number is the highest, so one comparison covers the upper bound for
    // all. With 5 entries, 4 passes and 5 is refused.
    if (static_cast<std::size_t>(selected.back()) >= count) {
        console.err << "tarvik-cli: history --mean: there is no entry " << selected.back()
                    << " (the history holds " << count << (count == 1 ? " entry" : " entries")
                    << ", numbered from 0)\n"
                    << std::flush;
        // A usage error, though it can only be found once the history is loaded and its size
        // known.
        return 2;
    }
    console.out << SelectionStatus(*history, selected) << '\n' << std::flush;
    return 0;
}

} // namespace tarvik::cli
