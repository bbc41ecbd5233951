/*
 * Keeps a date as a count of days from 1970-01-01 and turns it into year, month and day when
 * asked. Dates made here by today(), fromString() and addition are clamped to the years 0000 to
 * 9999, and civil() clamps again before converting.
 */
#include "kit/date.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "kit/internal/application_host.h"
#include "kit/internal/host_seam.h"

namespace kit {

namespace {

using namespace std::chrono;

// Dates far outside any calendar anyone keeps are held at these bounds, so
// the calendar arithmetic stays defined.
constexpr std::int64_t firstDay = -719528;   // 0000-01-01
constexpr std::int64_t lastDay = 2932896;    // 9999-12-31

std::int64_t clampDays(std::int64_t days) { return days < firstDay ? firstDay : (days > lastDay ? lastDay : days); }

// Clamping comes before the cast, so the count fits an int.
year_month_day civil(std::int64_t days) {
    return year_month_day{sys_days{std::chrono::days{static_cast<int>(clampDays(days))}}};
}

// Checks each digit itself because from_chars would also take a minus sign, as in "-1".
bool readField(const std::string& text, std::size_t from, std::size_t length, int& value) {
    if (from + length > text.size()) return false;
    const char* begin = text.data() + from;
    for (std::size_t i = 0; i < length; ++i) {
        if (begin[i] < '0' || begin[i] > '9') return false;
    }
    return std::from_chars(begin, begin + length, value).ec == std::errc();
}

}  // namespace

Date Date::today() {
    std::int64_t seconds = 0;
    if (auto* app = internal::seam().application) {
        seconds = app->now();
    } else {
        seconds = duration_cast<std::chrono::seconds>(system_clock::now().time_since_epoch()).count();
    }
    // Floor division: the day a moment before 1970 belongs to.
    std::int64_t days = seconds / 86400;
    // Division rounds toward zero: -1 second gives day 0 with remainder -1, and the step down
    // makes it -1, 1969-12-31.
    if (seconds % 86400 < 0) --days;
    return Date(clampDays(days));
}

// Takes exactly the form 2024-02-29. `date` is set only on success.
bool Date::fromString(const std::string& text, Date& date) {
    int y = 0, m = 0, d = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    if (!readField(text, 0, 4, y) || !readField(text, 5, 2, m) || !readField(text, 8, 2, d)) return false;
    const year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                             std::chrono::day{static_cast<unsigned>(d)}};
    // Rejects days the calendar lacks, such as 2023-02-29 or month 13.
    if (!ymd.ok()) return false;
    date = Date(clampDays(sys_days{ymd}.time_since_epoch().count()));
    return true;
}

std::string Date::format() const {
    // Years stay within four digits, so the text is ten characters and its end mark.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year(), month(), day());
    return text;
}

std::int32_t Date::year() const { return static_cast<int>(civil(days_).year()); }
std::int32_t Date::month() const { return static_cast<std::int32_t>(static_cast<unsigned>(civil(days_).month())); }
std::int32_t Date::day() const { return static_cast<std::int32_t>(static_cast<unsigned>(civil(days_).day())); }

// Whole days only, rounded down: 90000 seconds add 1 day, -1 second takes 1 away.
Date Date::operator+(const Duration& d) const {
    std::int64_t days = d.seconds() / 86400;
    if (d.seconds() % 86400 < 0) --days;
    // The span is 3652424 days. Holding the step within it keeps the sum below from overflowing,
    // and a longer step would end at a bound anyway.
    const std::int64_t limit = lastDay - firstDay;
    if (days > limit) days = limit;
    if (days < -limit) days = -limit;
    return Date(clampDays(days_ + days));
}

}  // namespace kit
