/*
 * Parses and writes ISO 8601 text. Parse moves one position through the text with Digits and
 * Expect, and gives nothing at the first mismatch, field out of range or leftover character. It
 * keeps the time as written apart from the zone offset, and Parsed::Utc combines the two. Both
 * writers get the date and time from Wall and add their own zone.
 */
#include "engine/Core/DateTimeText.h"

#include <cstdio>
#include <cstdlib>

namespace Engine {

namespace {

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// month must be 1 to 12, as it indexes the table directly.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// Reads exactly n digits at pos.
bool Digits(std::string_view text, size_t& pos, size_t n, int& out) {
    if (pos + n > text.size()) return false;
    int value = 0;
    for (size_t i = 0; i < n; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // pos and out change only after all n digits were read, so a failed call leaves both as they
    // were.
    pos += n;
    out = value;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// Building a new value from the ticks alone drops the kind, so ToString adds no suffix. Index 10
// is the blank after the ten characters of the date.
std::string Wall(DateTime value) {
    // ToString gives "yyyy-MM-dd HH:mm:ss.fffffff" and a kind suffix.
    std::string text = DateTime(value.Ticks()).ToString();
    text[10] = 'T';
    return text;
}

}  // namespace

std::optional<DateTime> DateTimeText::Parsed::Utc() const {
    if (!offsetSeconds) return std::nullopt;
    // The offset is subtracted: 10:00 at +01:00 is 09:00 UTC.
    return DateTime(wall.AddSeconds(static_cast<double>(-*offsetSeconds)).Ticks(), DateTimeKind::Utc);
}

std::optional<DateTimeText::Parsed> DateTimeText::Parse(std::string_view text) {
    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(text, pos, 4, year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, day))
        return std::nullopt;
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != ' ')) return std::nullopt;
    ++pos;
    if (!Digits(text, pos, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minute))
        return std::nullopt;
    int64_t fractionTicks = 0;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!Digits(text, pos, 2, second)) return std::nullopt;
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            int64_t scale = DateTime::TicksPerSecond;
            size_t digits = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                // Each digit is worth a tenth of the one before: ".25" adds 2 * 1000000 and 5 *
                // 100000, so 2500000 ticks. Digits after the seventh are read but dropped, without
                // rounding.
                if (digits < 7) {
                    scale /= 10;
                    fractionTicks += (text[pos] - '0') * scale;
                }
                ++digits;
                ++pos;
            }
            // A point with no digit after it is refused.
            if (digits == 0) return std::nullopt;
        }
    }
    // The month is tested before DaysInMonth is called, which keeps its table index in range. Hour
    // 24 and second 60 are refused.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    Parsed parsed;
    parsed.wall = DateTime::FromCalendar(year, month, day, hour, minute, second).AddTicks(fractionTicks);
    // Text that ends here names no zone, so offsetSeconds stays empty and Utc() gives nothing.
    if (pos == text.size()) return parsed;
    if (text[pos] == 'Z' && pos + 1 == text.size()) {
        parsed.offsetSeconds = 0;
        return parsed;
    }
    if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
    int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int offsetHours = 0, offsetMinutes = 0;
    if (!Digits(text, pos, 2, offsetHours)) return std::nullopt;
    // The colon is optional: "+0100" reads like "+01:00".
    if (pos < text.size() && text[pos] == ':') ++pos;
    if (!Digits(text, pos, 2, offsetMinutes) || pos != text.size()) return std::nullopt;
    if (offsetHours > 14 || offsetMinutes > 59) return std::nullopt;
    // The sign covers hours and minutes together: "-05:30" is -(18000 + 1800) = -19800.
    parsed.offsetSeconds = sign * (offsetHours * 3600LL + offsetMinutes * 60LL);
    return parsed;
}

std::string DateTimeText::ToUtcText(DateTime utc) {
    return Wall(utc) + "Z";
}

std::string DateTimeText::ToOffsetText(DateTime local, int64_t offsetSeconds) {
    // Splitting the magnitude keeps the minus sign out of both fields: -19800 is written as
    // "-05:30". Seconds below a full minute are not written.
    int64_t magnitude = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
    char zone[32];
    std::snprintf(zone, sizeof zone, "%c%02lld:%02lld", offsetSeconds < 0 ? '-' : '+',
                  static_cast<long long>(magnitude / 3600), static_cast<long long>(magnitude / 60 % 60));
    return Wall(local) + zone;
}

}  // namespace Engine
