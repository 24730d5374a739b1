/*
 * Supplies the current date from either the system clock plus an offset or an anchor date that
 * moves with unscaled game time, and converts between UTC and local time. All settings sit in one
 * shared state, and setting a date switches to game time. The two parsers turn text into a start
 * date or an offset in seconds.
 */
#include "engine/Core/Clock.h"

#include <cmath>
#include <ctime>

#include "engine/Core/DateTimeText.h"
#include "engine/Core/Time.h"

namespace Engine {

namespace {

enum class Source { System, GameTime };

struct ClockState {
    Source source = Source::System;
    /// System source: seconds added to the system clock.
    double offsetSeconds = 0.0;
    /// Game-time source: the UTC date at anchorUnscaled seconds of unscaled time.
    DateTime anchorUtc;
    double anchorUnscaled = 0.0;
    std::optional<int64_t> pinnedZoneOffset;
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Relabels the same ticks as UTC; no zone shift is applied.
DateTime AsUtc(DateTime value) {
    return DateTime(value.Ticks(), DateTimeKind::Utc);
}

}  // namespace

DateTime Clock::UtcNow() {
    const ClockState& s = State();
    // With an anchor of 12:00 taken at 100 s, an unscaled time of 160 s gives 12:01.
    if (s.source == Source::GameTime)
        return AsUtc(s.anchorUtc.AddSeconds(Time::unscaledTimeAsDouble() - s.anchorUnscaled));
    return AsUtc(DateTime::SystemUtcNow().AddSeconds(s.offsetSeconds));
}

DateTime Clock::Now() {
    return ToLocal(UtcNow());
}

// The offset replaces any earlier one, including what Advance added; a NaN or infinite value
// counts as 0.
void Clock::FollowSystem(double offsetSeconds) {
    ClockState& s = State();
    s.source = Source::System;
    s.offsetSeconds = std::isfinite(offsetSeconds) ? offsetSeconds : 0.0;
}

void Clock::FollowGameTime(DateTime startUtc) {
    ClockState& s = State();
    s.source = Source::GameTime;
    s.anchorUtc = AsUtc(startUtc);
    s.anchorUnscaled = Time::unscaledTimeAsDouble();
}

void Clock::Set(DateTime utc) {
    FollowGameTime(utc);
}

// Converts with the zone offset in force now, so a pinned offset must be set before this call.
void Clock::SetLocal(DateTime local) {
    FollowGameTime(ToUtc(local));
}

// Moves whichever source is active; a negative value goes back.
void Clock::Advance(double seconds) {
    if (!std::isfinite(seconds)) return;
    ClockState& s = State();
    if (s.source == Source::GameTime)
        s.anchorUtc = s.anchorUtc.AddSeconds(seconds);
    else
        s.offsetSeconds += seconds;
}

void Clock::SetLocalOffset(std::optional<int64_t> offsetSeconds) {
    State().pinnedZoneOffset = offsetSeconds;
}

// A pinned offset wins for every date. Otherwise the system zone is asked about that instant, so
// daylight saving counts, and a failed lookup is treated as UTC.
int64_t Clock::LocalOffsetSecondsAt(DateTime utc) {
    if (State().pinnedZoneOffset) return *State().pinnedZoneOffset;
    std::tm local{};
    time_t seconds = static_cast<time_t>(utc.ToUnixSeconds());
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return static_cast<int64_t>(local.tm_gmtoff);
}

DateTime Clock::ToLocal(DateTime utc) {
    return DateTime(utc.AddSeconds(static_cast<double>(LocalOffsetSecondsAt(utc))).Ticks(),
                    DateTimeKind::Local);
}

DateTime Clock::ToUtc(DateTime local) {
    // The offset belongs to the UTC instant, which is what we look for: two rounds settle it
    // everywhere but inside a daylight-saving change.
    DateTime guess = AsUtc(local);
    // Say the offset goes from +1 h to +2 h at 01:00 UTC and local is 01:30. The first round reads
    // +2 h at 01:30 UTC and gives 23:30; the second reads +1 h there and gives the right 00:30.
    for (int i = 0; i < 2; ++i)
        guess = AsUtc(local.AddSeconds(static_cast<double>(-LocalOffsetSecondsAt(guess))));
    return guess;
}

std::optional<DateTime> Clock::ParseStart(std::string_view text) {
    auto parsed = DateTimeText::Parse(text);
    if (!parsed) return std::nullopt;
    // Text that gives a UTC instant by itself is used as it is; otherwise its wall time is read as
    // local.
    if (auto utc = parsed->Utc()) return utc;
    return ToUtc(parsed->wall);
}

// "+90m" gives 90 * 60 = 5400, "-2h" gives -7200 and "+45" gives 45. The sign is required.
std::optional<double> Clock::ParseOffset(std::string_view text) {
    if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    double unit = 1.0;
    std::string_view digits = text.substr(1);
    switch (digits.back()) {
        case 's':
            unit = 1.0;
            break;
        case 'm':
            unit = 60.0;
            break;
        case 'h':
            unit = 3600.0;
            break;
        case 'd':
            unit = 86400.0;
            break;
        default:
            unit = 0.0;
            break;
    }
    if (unit != 0.0)
        digits.remove_suffix(1);
    else
        unit = 1.0;  // no unit: seconds (anything else fails the digit check below)
    // A lone unit such as "+s" ends up empty here, and nine digits keep the value exact in a
    // double.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    double value = 0.0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10.0 + (c - '0');
    }
    return (text[0] == '-' ? -value : value) * unit;
}

void Clock::Reset() {
    State() = ClockState{};
}

}  // namespace Engine
