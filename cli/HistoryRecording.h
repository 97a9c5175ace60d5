#pragma once
// Adding measurements to the results history of the working folder as the window does: the
// store is opened once as at start-up, each result is appended as one record, and an archive
// of descriptions that is there gets one empty description per result, so that its entries
// stay paired with the store's.
#include "cli/Console.h"

#include <cstdint>
#include <string>

namespace tarvik::cli {

class HistoryRecorder {
public:
    // Opens the store in the working folder (creating it when missing); a store that cannot
    // be opened is reported now and makes every Record fail.
    explicit HistoryRecorder(const Console& console);

    // Appends the result; false (with the message shown) when the store could not take it.
    // An archive that cannot be read is left untouched, with a warning.
    bool Record(std::int64_t time, float speed);

private:
    void AppendEmptyDescription();

    const Console& console_;
    std::string storePath_;
};

} // namespace tarvik::cli
