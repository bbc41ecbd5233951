#pragma once
// Calendar dates as the kit gives them: today from the host's clock, whole
// days added, and the text pattern "Y-m-d" (four-digit year, two-digit
// month and day). Dates are UTC days; with no host behind the kit, today
// comes from the system clock.

#include <compare>
#include <cstdint>
#include <string>

namespace kit {

class Duration {
public:
    static Duration days(std::int64_t count) { return Duration(count * 86400); }
    std::int64_t seconds() const { return seconds_; }

private:
    explicit Duration(std::int64_t seconds) : seconds_(seconds) {}
    std::int64_t seconds_;
};

class Date {
public:
    // 1970-01-01.
    Date() = default;
    static Date today();
    // From "Y-m-d"; false (and `date` untouched) for any other text or a
    // day that does not exist.
    static bool fromString(const std::string& text, Date& date);

    std::string format() const;
    std::int32_t year() const;
    std::int32_t month() const;
    std::int32_t day() const;

    Date operator+(const Duration& d) const;
    // By year, month and day.
    auto operator<=>(const Date&) const = default;

private:
    explicit Date(std::int64_t daysSinceEpoch) : days_(daysSinceEpoch) {}
    std::int64_t days_ = 0;
};

}  // namespace kit
