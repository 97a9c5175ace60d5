#include "history/ResultRecord.h"

#include "core/Format.h"
#include "res/StringTable.h"
#include "tests/history/HistoryTestSupport.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tarvik {
namespace {

// The entry as strftime and the string table's printf format make it.
std::string PrintfEntry(const ResultRecord& record) {
    const std::string when = FormatLocalTime(record.time, "%d.%m.%Y %H:%M");
    return FormatString(IDS_ENTRY, when.c_str(), static_cast<double>(record.speed));
}

// Counts the records whose entry differs from printf's, showing the first few.
class AgainstPrintf {
public:
    void Check(const ResultRecord& record) {
        const std::string entry = EntryText(record);
        const std::string expected = PrintfEntry(record);
        if (entry != expected && ++mismatches_ <= 5)
            ADD_FAILURE() << record.time << ", " << std::bit_cast<std::uint32_t>(record.speed)
                          << ": \"" << entry << "\" vs \"" << expected << "\"";
    }
    int Mismatches() const { return mismatches_; }

private:
    int mismatches_ = 0;
};

class EntryTextFormat : public ::testing::Test {
protected:
    void SetUp() override { testing::UseTimeZone("UTC"); }
    void TearDown() override { testing::UseTimeZone("UTC"); }
    AgainstPrintf printf_;
};

constexpr std::uint32_t kSomeMoment = 962625780u; // 2000-07-03 12:03:00 UTC

TEST_F(EntryTextFormat, SpeedsHavePrintfsDigits) {
    const float inf = std::numeric_limits<float>::infinity();
    const float edges[] = {0.0f,
                           -0.0f,
                           5.0f,
                           7.5f,
                           0.005f,
                           0.015f,
                           0.025f,
                           0.125f,
                           0.375f,
                           -0.004f,
                           -0.005f,
                           99.995f,
                           123.45f,
                           1e16f,
                           1e30f,
                           -1e30f,
                           FLT_MAX,
                           -FLT_MAX,
                           FLT_MIN,
                           FLT_TRUE_MIN,
                           -FLT_TRUE_MIN,
                           1e-40f,
                           std::nextafter(1e16f, 0.0f),
                           std::nextafter(1e16f, inf),
                           inf,
                           -inf,
                           std::numeric_limits<float>::quiet_NaN(),
                           -std::numeric_limits<float>::quiet_NaN()};
    for (const float speed : edges)
        printf_.Check({kSomeMoment, speed});
    // Exact halfway cases of two decimals: the odd eighths.
    for (int eighths = -2001; eighths <= 2001; eighths += 2)
        printf_.Check({kSomeMoment, static_cast<float>(eighths) / 8});
    std::mt19937 random(20240601);
    std::uniform_real_distribution<float> plausible(0.0f, 1000.0f);
    for (int i = 0; i < 200000; ++i) {
        printf_.Check({kSomeMoment, std::bit_cast<float>(static_cast<std::uint32_t>(random()))});
        printf_.Check({kSomeMoment, plausible(random)});
    }
    EXPECT_EQ(printf_.Mismatches(), 0);
}

TEST_F(EntryTextFormat, FollowsAChangeOfZone) {
    const ResultRecord record{962667000u, 100.0f}; // 23:30 UTC
    EXPECT_EQ(EntryText(record), "03.07.2000 23:30 - 100.00");
    testing::UseTimeZone("<+03>-3");
    EXPECT_EQ(EntryText(record), "04.07.2000 02:30 - 100.00");
    testing::UseTimeZone("<-0430>4:30");
    EXPECT_EQ(EntryText(record), "03.07.2000 19:00 - 100.00");
}

class EntryTextZone : public EntryTextFormat, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { testing::UseTimeZone(GetParam()); }
};

long OffsetAt(std::int64_t moment) {
    const std::time_t t = static_cast<std::time_t>(moment);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

// The first second at which the UTC offset differs from that at `from`, for a change known to
// lie in (from, to].
std::int64_t TransitionIn(std::int64_t from, std::int64_t to) {
    const long before = OffsetAt(from);
    while (to - from > 1) {
        const std::int64_t mid = from + (to - from) / 2;
        (OffsetAt(mid) == before ? from : to) = mid;
    }
    return to;
}

// Every change of the zone's UTC offset from 1969-12-31 to 2106, found day by day.
std::vector<std::int64_t> Transitions() {
    std::vector<std::int64_t> found;
    constexpr std::int64_t kDay = 86400;
    for (std::int64_t day = -1; day * kDay <= 0xFFFFFFFFll; ++day)
        if (OffsetAt(day * kDay) != OffsetAt(day * kDay + kDay))
            found.push_back(TransitionIn(day * kDay, day * kDay + kDay));
    return found;
}

TEST_P(EntryTextZone, LocalTimesAreThoseOfLocaltime) {
    std::mt19937 random(7);
    // In no order, and in the order of a store: one shot after another, many a day.
    for (int i = 0; i < 20000; ++i)
        printf_.Check({static_cast<std::uint32_t>(random()), 250.0f});
    std::uint32_t moment = 946684800u - 86400u;
    for (int i = 0; i < 20000; ++i)
        printf_.Check({moment += random() % 20000, 250.0f});
    // Each second around every change of offset, going up to it from the day before.
    for (const std::int64_t t : Transitions()) {
        printf_.Check({static_cast<std::uint32_t>(std::max<std::int64_t>(t - 86400, 0)), 1.0f});
        for (std::int64_t s = std::max<std::int64_t>(t - 61, 0);
             s <= std::min<std::int64_t>(t + 61, 0xFFFFFFFFll); ++s)
            printf_.Check({static_cast<std::uint32_t>(s), 1.0f});
    }
    for (const std::uint32_t edge : {0u, 1u, 59u, 86399u, 0x7FFFFFFFu, 0xFFFFFFFFu})
        printf_.Check({edge, 2.0f});
    EXPECT_EQ(printf_.Mismatches(), 0);
}

// Summer time of one and two hours, half- and quarter-hour offsets (Lord Howe's summer time is
// half an hour), offsets in seconds (Monrovia until 1972), zones whose current rules come
// from the rule string, and rule strings alone.
INSTANTIATE_TEST_SUITE_P(Zones, EntryTextZone,
                         ::testing::Values("UTC", "Europe/Berlin", "Europe/Moscow",
                                           "America/New_York", "Asia/Kolkata",
                                           "Australia/Lord_Howe", "Africa/Monrovia",
                                           "Asia/Kathmandu", "Pacific/Chatham", "Antarctica/Troll",
                                           "America/St_Johns", "EST5EDT,M3.2.0,M11.1.0",
                                           "<+0530>-5:30", "<-12>12"));

} // namespace
} // namespace tarvik
