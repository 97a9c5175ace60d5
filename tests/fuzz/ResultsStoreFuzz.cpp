// The results store reader on any bytes, then one append to the same store: every whole
// record is read as it stands, a torn tail is reported and not shown, and the append leaves
// the old records in place with the new one aligned after them.
#include "history/ResultsStore.h"
#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstring>

using namespace tarvik;

namespace {

// Records compared by their bytes: a stored NaN speed is a record like any other.
bool SameBytes(const ResultRecord& a, const ResultRecord& b) {
    std::uint8_t x[ResultRecord::kSize], y[ResultRecord::kSize];
    a.Encode(x);
    b.Encode(y);
    return std::memcmp(x, y, sizeof x) == 0;
}

void CheckRecords(const StoreLoad& load, const std::uint8_t* data, std::size_t size) {
    fuzz::Check(load.opened, "an existing store was not opened");
    fuzz::Check(load.records.size() == size / ResultRecord::kSize, "records lost or invented");
    fuzz::Check(load.tornBytes == size % ResultRecord::kSize, "torn tail miscounted");
    for (std::size_t i = 0; i < load.records.size(); ++i) {
        std::uint8_t bytes[ResultRecord::kSize];
        load.records[i].Encode(bytes);
        fuzz::Check(std::memcmp(bytes, data + i * ResultRecord::kSize, sizeof bytes) == 0,
                    "a record does not give back its bytes");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFolder folder;
    const std::string path = folder.Put("tarvik.dat", data, size);

    const StoreLoad load = LoadResultsStore(path);
    CheckRecords(load, data, size);

    const ResultRecord added{0x12345678u, 123.45f};
    fuzz::Check(AppendResult(load.storePath, added), "append to a healthy store failed");
    const StoreLoad again = LoadResultsStore(path);
    fuzz::Check(again.tornBytes == 0, "the append left the store out of step");
    fuzz::Check(again.records.size() == load.records.size() + 1, "the append lost records");
    fuzz::Check(
        std::equal(load.records.begin(), load.records.end(), again.records.begin(), SameBytes),
        "the append changed an older record");
    fuzz::Check(SameBytes(again.records.back(), added), "the appended record reads differently");
    return 0;
}
