/*
 * Judges waits, timed benefits and day limits from instants passed in, and turns instants into
 * stored text and back. Nothing here keeps state or asks for the current time, so start and now
 * must come from the caller in the same time base. A negative difference becomes 0, a restart or
 * an ended benefit.
 */
#include "Game/Utils/Time/ClockRules.h"

#include <algorithm>
#include <charconv>

#include "engine/Core/Clock.h"
#include "engine/Core/DateTimeText.h"

namespace Game::Utils::Time {

using Engine::DateTime;
using Engine::DateTimeKind;

namespace {

DateTime AsUtc(DateTime value) {
    return DateTime(value.Ticks(), DateTimeKind::Utc);
}

int64_t DayOf(DateTime value) {
    return value.Ticks() / DateTime::TicksPerDay;
}

}  // namespace

std::string ClockRules::ToStoredText(DateTime value) {
    DateTime utc = value.Kind() == DateTimeKind::Local ? Engine::Clock::ToUtc(value) : value;
    return Engine::DateTimeText::ToUtcText(utc);
}

std::optional<DateTime> ClockRules::ParseStoredText(std::string_view text, ZonelessText zoneless) {
    if (text.empty()) return std::nullopt;
    if (auto parsed = Engine::DateTimeText::Parse(text)) {
        if (auto utc = parsed->Utc()) return utc;
        return zoneless == ZonelessText::Utc ? AsUtc(parsed->wall) : Engine::Clock::ToUtc(parsed->wall);
    }
    int64_t ticks = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The number must reach the end of the text, so "123abc" is refused here, as is a count
    // outside 0 to MaxTicks.
    if (error != std::errc() || end != text.data() + text.size() || ticks < 0 || ticks > DateTime::MaxTicks)
        return std::nullopt;
    return DateTime(ticks, DateTimeKind::Utc);
}

double ClockRules::ElapsedSeconds(DateTime start, DateTime now) {
    return std::max(0.0, now.SecondsSince(start));
}

ClockRules::Wait ClockRules::WaitFrom(DateTime start, DateTime now, double intervalSeconds) {
    Wait wait;
    double interval = std::max(0.0, intervalSeconds);
    // With an interval of 300 s, a start 100 s ago leaves 200 s; a start 100 s ahead gives 300 s
    // and restarted.
    if (start > now) {
        wait.restarted = true;
        wait.remainingSeconds = interval;
        return wait;
    }
    wait.remainingSeconds = std::max(0.0, interval - now.SecondsSince(start));
    return wait;
}

bool ClockRules::IsRunning(DateTime start, DateTime now, double durationSeconds) {
    // Zero ticks count as never started.
    if (start.Ticks() <= 0 || start > now) return false;
    return now.SecondsSince(start) < durationSeconds;
}

double ClockRules::RunningRemainingSeconds(DateTime start, DateTime now, double durationSeconds) {
    if (!IsRunning(start, now, durationSeconds)) return 0.0;
    return durationSeconds - now.SecondsSince(start);
}

bool ClockRules::IsLaterDay(DateTime last, DateTime now) {
    return DayOf(last) < DayOf(now);
}

double ClockRules::SecondsUntilNextDay(DateTime last, DateTime now) {
    // Last on day 10 and now on day 12 opens at day 11, already past, so 0; last on day 12 and now
    // on day 10 also opens at day 11.
    int64_t day = std::min(DayOf(last), DayOf(now));
    DateTime opens((day + 1) * DateTime::TicksPerDay, now.Kind());
    return std::max(0.0, opens.SecondsSince(now));
}

}  // namespace Game::Utils::Time
