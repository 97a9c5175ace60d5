#include "history/ResultsReport.h"

#include "core/Cp1251.h"
#include "core/File.h"
#include "core/Format.h"
#include "res/StringTable.h"

#include <array>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace tarvik {
namespace {

// A value line: the label, the control's text, what follows it; then CR LF.
struct ValueLine {
    const char* label;
    std::string ReportFields::*field;
    const char* after;
};

// The colon stands in column 13, as in the heading's "Today time  :". The speed line carries
// an extra line end, so an empty line follows it.
constexpr std::array<ValueLine, 7> kValueLines{{
    {"1st channel : ", &ReportFields::time1, " sec"},
    {"2nd channel : ", &ReportFields::time2, " sec"},
    {"Time error  : ", &ReportFields::terr, ""},
    {"Speed error : ", &ReportFields::serr, ""},
    {"Speed       : ", &ReportFields::speed, "\r\n"},
    {"Speed meter : ", &ReportFields::meter, ""},
    {"Base model  : ", &ReportFields::model, ""},
}};

// "%d %b %Y %H:%M" in local time, with the month names of the C locale even when the program
// runs under another one; "" when the moment cannot be converted.
std::string SavingTime(std::int64_t now) {
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr)
        return {};
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::put_time(&local, "%d %b %Y %H:%M");
    return out.str();
}

std::string ReportUtf8(const ReportFields& fields, std::int64_t now) {
    std::string text = FormatString(IDS_REPORT_HEAD, SavingTime(now).c_str());
    for (const ValueLine& line : kValueLines) {
        text += line.label;
        text += fields.*line.field;
        text += line.after;
        text += "\r\n";
    }
    return text;
}

} // namespace

std::string ReportText(const ReportFields& fields, std::int64_t now) {
    return EncodeCp1251(ReportUtf8(fields, now)).bytes;
}

ReportResult WriteReport(const std::string& path, const ReportFields& fields, std::int64_t now) {
    WholeFileWriter writer;
    if (!writer.Open(path))
        return ReportResult::CannotCreate;
    const bool written = writer.Output().Write(ReportText(fields, now));
    return written && writer.Commit() ? ReportResult::Written : ReportResult::WriteFailed;
}

} // namespace tarvik
