#include "history/ResultRecord.h"

#include "core/ByteOrder.h"
#include "core/Format.h"
#include "res/StringTable.h"

namespace tarvik {

ResultRecord ResultRecord::Decode(const std::uint8_t* bytes) {
    ResultRecord record;
    record.time = ReadU32LE(bytes);
    record.speed = ReadF32LE(bytes + 4);
    return record;
}

void ResultRecord::Encode(std::uint8_t* out) const {
    WriteU32LE(out, time);
    WriteF32LE(out + 4, speed);
}

std::string EntryText(const ResultRecord& record) {
    const std::string when = FormatLocalTime(record.time, "%d.%m.%Y %H:%M");
    return FormatString(IDS_ENTRY, when.c_str(), static_cast<double>(record.speed));
}

} // namespace tarvik
