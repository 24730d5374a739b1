#pragma once
// A calendar date and time: ticks of 100 nanoseconds since 0001-01-01 00:00 plus a kind that says
// whether the value is local time, UTC or unspecified. Local and UTC values are never converted
// into each other: arithmetic and ordering use the ticks alone, whatever the kinds, so a timer
// started in local time must be read against local time. The 64-bit raw form (62 bits of ticks,
// 2 bits of kind) is how the value is stored in save files.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace Engine {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;
    /// 9999-12-31 23:59:59.9999999.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    /// 1970-01-01 00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    /// The zero date: 0001-01-01 00:00, kind unspecified.
    constexpr DateTime() = default;
    /// ticks are clamped to [0, MaxTicks].
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : _raw(static_cast<uint64_t>(Clamp(ticks)) | (static_cast<uint64_t>(kind) << 62)) {}
    /// The given calendar date and time (month and day 1-based; no range checks beyond clamping).
    static DateTime FromCalendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                 DateTimeKind kind = DateTimeKind::Unspecified);
    /// Whole seconds since 1970-01-01 00:00, as a UTC value.
    static DateTime FromUnixSeconds(int64_t seconds);

    /// Reads the stored form; nothing when its ticks lie beyond MaxTicks.
    static std::optional<DateTime> FromBinaryRaw(uint64_t raw);
    /// The stored form, kind bits included exactly as held.
    constexpr uint64_t ToBinaryRaw() const { return _raw; }

    constexpr int64_t Ticks() const { return static_cast<int64_t>(_raw & kTicksMask); }
    /// The kind; the stored kind 3 (local time in a daylight-saving overlap) reads as Local.
    constexpr DateTimeKind Kind() const {
        uint64_t bits = _raw >> 62;
        return bits >= 2 ? DateTimeKind::Local : static_cast<DateTimeKind>(bits);
    }

    /// Same kind, moved by seconds (rounded to the nearest tick, clamped to the valid range).
    DateTime AddSeconds(double seconds) const;
    DateTime AddTicks(int64_t ticks) const;
    /// Seconds from earlier to this value (negative when earlier is later).
    double SecondsSince(const DateTime& earlier) const {
        return static_cast<double>(Ticks() - earlier.Ticks()) / static_cast<double>(TicksPerSecond);
    }
    /// Whole seconds since 1970-01-01 00:00 (rounded down), reading the ticks as UTC.
    int64_t ToUnixSeconds() const;

    /// "yyyy-MM-dd HH:mm:ss.fffffff" followed by " UTC", " local" or nothing.
    std::string ToString() const;

    /// The system clock, read directly; only the clock service should call these.
    static DateTime SystemUtcNow();
    static DateTime SystemNow();

    /// Equality compares ticks and kind; ordering compares the ticks alone.
    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a._raw == b._raw; }
    friend constexpr bool operator<(const DateTime& a, const DateTime& b) { return a.Ticks() < b.Ticks(); }
    friend constexpr bool operator>(const DateTime& a, const DateTime& b) { return b < a; }
    friend constexpr bool operator<=(const DateTime& a, const DateTime& b) { return !(b < a); }
    friend constexpr bool operator>=(const DateTime& a, const DateTime& b) { return !(a < b); }
    friend std::ostream& operator<<(std::ostream& out, const DateTime& value);

private:
    static constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
    static constexpr int64_t Clamp(int64_t ticks) {
        return ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks);
    }

    uint64_t _raw = 0;
};

}  // namespace Engine
