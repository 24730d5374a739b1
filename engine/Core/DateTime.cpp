/*
 * Converts between ticks and calendar dates, moves values in time and reads the system clock. Day
 * counts since 0001-01-01 are the link: FromCalendar goes from date to days to ticks, and ToString
 * goes back from ticks to days to date. Computed values pass through Clamp, so their ticks stay
 * within 0 to MaxTicks, while FromBinaryRaw refuses stored ticks that are too large. AddSeconds
 * ends in AddTicks, which keeps the kind bits as they are.
 */
#include "engine/Core/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <ostream>

namespace Engine {

namespace {

// Days from 0001-01-01 to the given proleptic Gregorian date.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    // Shift to a year starting in March so the leap day comes last.
    year -= month <= 2 ? 1 : 0;
    // Division rounds toward zero, so negative years are shifted first to round down: year -1
    // belongs to era -1, not 0.
    int64_t era = (year >= 0 ? year : year - 399) / 400;
    int64_t yearOfEra = year - era * 400;
    // Counts days from March 1. Month lengths from March repeat 31, 30, 31, 30, 31, which is 153
    // days per five months. For May 1 the month index is 2 and (153 * 2 + 2) / 5 = 61, the days of
    // March and April.
    int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    int64_t daysSince0000March1 = era * 146097 + dayOfEra;
    // 0001-01-01 lies 306 days after 0000-03-01.
    return daysSince0000March1 - 306;
}

// The inverse of DaysFromCivil: it adds the same 306 days back and works in years that start in
// March.
void CivilFromDays(int64_t days, int64_t& year, int& month, int& day) {
    int64_t z = days + 306;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: 146096 - 100 + 4 - 1 = 145999, which gives year 399 and not 400.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month index counted from March. Day 61 gives (305 + 2) / 153 = 2, which is May, and the next
    // line gives day 1.
    int64_t mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

DateTime DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second,
                                DateTimeKind kind) {
    int64_t days = DaysFromCivil(year, month, day);
    // Fields outside their range carry over instead of failing: February 30 of 2027 becomes March
    // 2. Callers that need a strict date must check the fields first, as DateTimeText::Parse does.
    int64_t seconds = days * 86400 + hour * 3600LL + minute * 60LL + second;
    return DateTime(seconds * TicksPerSecond, kind);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    // Limits the seconds before the multiplication, which could otherwise overflow 64 bits; the
    // constructor then clamps the final ticks.
    constexpr int64_t limit = MaxTicks / TicksPerSecond;
    if (seconds > limit) seconds = limit;
    if (seconds < -limit) seconds = -limit;
    return DateTime(UnixEpochTicks + seconds * TicksPerSecond, DateTimeKind::Utc);
}

std::optional<DateTime> DateTime::FromBinaryRaw(uint64_t raw) {
    if (static_cast<int64_t>(raw & kTicksMask) > MaxTicks) return std::nullopt;
    DateTime value;
    // Keeps the raw bits whole, so a stored kind 3 is written back unchanged although Kind()
    // reports it as Local.
    value._raw = raw;
    return value;
}

DateTime DateTime::AddSeconds(double seconds) const {
    double ticks = std::nearbyint(seconds * static_cast<double>(TicksPerSecond));
    if (!(ticks == ticks)) return *this;  // NaN
    // Converting a double outside the int64_t range is undefined, so huge and infinite values are
    // cut down before the cast.
    if (ticks > static_cast<double>(MaxTicks)) ticks = static_cast<double>(MaxTicks);
    if (ticks < -static_cast<double>(MaxTicks)) ticks = -static_cast<double>(MaxTicks);
    return AddTicks(static_cast<int64_t>(ticks));
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Both magnitudes are at most MaxTicks, so the sum cannot overflow.
    if (ticks > MaxTicks) ticks = MaxTicks;
    if (ticks < -MaxTicks) ticks = -MaxTicks;
    DateTime result;
    // The upper two bits come from this value and the lower 62 from the clamped sum, so a kind 3
    // also survives arithmetic.
    result._raw = (_raw & ~kTicksMask) | static_cast<uint64_t>(Clamp(Ticks() + ticks));
    return result;
}

int64_t DateTime::ToUnixSeconds() const {
    int64_t delta = Ticks() - UnixEpochTicks;
    int64_t seconds = delta / TicksPerSecond;
    // Division rounds toward zero; this makes it round down, so one tick before 1970 gives -1 and
    // not 0.
    if (delta % TicksPerSecond < 0) --seconds;
    return seconds;
}

std::string DateTime::ToString() const {
    int64_t ticks = Ticks();
    int64_t days = ticks / TicksPerDay;
    int64_t rest = ticks % TicksPerDay;
    int64_t year = 0;
    int month = 0;
    int day = 0;
    CivilFromDays(days, year, month, day);
    int64_t secondsOfDay = rest / TicksPerSecond;
    int64_t fraction = rest % TicksPerSecond;
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02lld:%02lld:%02lld.%07lld",
                  static_cast<long long>(year), month, day, static_cast<long long>(secondsOfDay / 3600),
                  static_cast<long long>(secondsOfDay / 60 % 60), static_cast<long long>(secondsOfDay % 60),
                  static_cast<long long>(fraction));
    std::string result = text;
    if (Kind() == DateTimeKind::Utc) result += " UTC";
    if (Kind() == DateTimeKind::Local) result += " local";
    return result;
}

DateTime DateTime::SystemUtcNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return DateTime(UnixEpochTicks + now.tv_sec * TicksPerSecond + now.tv_nsec / 100, DateTimeKind::Utc);
}

DateTime DateTime::SystemNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    // Seconds east of UTC for this very instant, daylight saving included.
    int64_t offset = local.tm_gmtoff;
    return DateTime(UnixEpochTicks + (now.tv_sec + offset) * TicksPerSecond + now.tv_nsec / 100,
                    DateTimeKind::Local);
}

std::ostream& operator<<(std::ostream& out, const DateTime& value) {
    return out << value.ToString();
}

}  // namespace Engine
