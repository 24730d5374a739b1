#pragma once
// The wall clock of the game, in UTC and local time. Nothing else reads the system clock, so a
// test or a developer run can put the game at any date and move it back and forth.
//
// Two sources: the system clock (windowed runs, and the default), moved by an offset; or the
// game's own unscaled time from an anchor date (headless runs and tests), so a headless run of
// N simulated seconds sees N seconds pass on the clock however fast it runs. Local time is UTC
// moved by the zone offset the system gives for that instant, unless a test pins one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Core/DateTime.h"

namespace Engine {

class Clock {
public:
    /// Now, in UTC (kind Utc).
    static DateTime UtcNow();
    /// Now, in local time (kind Local).
    static DateTime Now();

    /// Follows the system clock moved by offsetSeconds (windowed runs).
    static void FollowSystem(double offsetSeconds = 0.0);
    /// Starts at startUtc now and advances with the game's unscaled time (headless runs).
    static void FollowGameTime(DateTime startUtc);
    /// Puts the clock at utc (it then advances with the game's unscaled time, as headless).
    static void Set(DateTime utc);
    /// Puts the clock at a local time, converted with the current zone.
    static void SetLocal(DateTime local);
    /// Moves the clock by seconds (negative: back), whatever its source.
    static void Advance(double seconds);

    /// Pins the local zone to a fixed offset from UTC (tests); nothing: the system's zone.
    static void SetLocalOffset(std::optional<int64_t> offsetSeconds);
    /// The zone offset in seconds at the given UTC instant.
    static int64_t LocalOffsetSecondsAt(DateTime utc);
    /// utc as local time (kind Local), and back (kind Utc).
    static DateTime ToLocal(DateTime utc);
    static DateTime ToUtc(DateTime local);

    /// Reads "2027-03-01T10:00:00" (local time) or "2027-03-01T10:00:00Z" (UTC), seconds and
    /// fraction optional; the result is in UTC. Nothing for anything else.
    static std::optional<DateTime> ParseStart(std::string_view text);
    /// Reads "+N" / "-N" with an optional unit s, m, h or d (seconds by default) into seconds.
    static std::optional<double> ParseOffset(std::string_view text);

    /// Back to the system clock without offset and the system's zone (tests).
    static void Reset();
};

}  // namespace Engine
