// The kit's calendar dates, as the version check's due date uses them.

#include "kit/date.h"

#include <gtest/gtest.h>

#include "host/application.h"
#include "host/host.h"

namespace {

using kit::Date;
using kit::Duration;

TEST(KitDate, ReadsOnlyRealDaysInItsPattern) {
    struct Case {
        const char* text;
        bool read;
    };
    // The rejected rows differ from a good date in one way each: 2026 is no leap year while 2024
    // is, and "+026-12-16" has the right ten characters but a sign where a digit belongs, so a
    // length check alone would let it through.
    const Case cases[] = {
        {"2026-12-16", true}, {"2024-02-29", true},  {"2026-02-29", false}, {"2026-13-01", false},
        {"2026-00-10", false}, {"2026-1-16", false}, {"26-12-16", false},   {"2026/12/16", false},
        {"2026-12-16 ", false}, {"+026-12-16", false}, {"", false},        {"0000-01-01", true},
    };
    for (const auto& c : cases) {
        Date date;
        EXPECT_EQ(Date::fromString(c.text, date), c.read) << c.text;
        if (c.read) {
            EXPECT_EQ(date.format(), c.text);
        }
    }
}

TEST(KitDate, AddsWholeDaysAcrossMonthsAndYears) {
    Date date;
    ASSERT_TRUE(Date::fromString("2026-12-16", date));
    EXPECT_EQ((date + Duration::days(30)).format(), "2027-01-15");
    // No 29 February lies between the two dates, so 365 days back lands on the same day of the
    // year before.
    EXPECT_EQ((date + Duration::days(-365)).format(), "2025-12-16");
    EXPECT_EQ((date + Duration::days(0)).format(), "2026-12-16");
    EXPECT_EQ((date + Duration::days(10000000)).format(), "9999-12-31");  // held at the calendar's end
    Date later;
    ASSERT_TRUE(Date::fromString("2027-01-15", later));
    EXPECT_LT(date, later);
    EXPECT_EQ(date + Duration::days(30), later);
}

TEST(KitDate, TodayIsTheHostClocksDay) {
    sim::Host host;
    // Adding one more second would reach 2026-12-17, so this pins the upper edge of the day.
    host.application().setClock(1797379200 + 86399);  // the last second of 2026-12-16
    EXPECT_EQ(Date::today().format(), "2026-12-16");
    // A negative clock has to round down to the day before 1970-01-01; dividing with truncation
    // towards zero would give 1970-01-01 itself.
    host.application().setClock(-1);
    EXPECT_EQ(Date::today().format(), "1969-12-31");
}

}  // namespace
