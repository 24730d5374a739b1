#pragma once
// The rules every timer and daily limit of the game follows against the clock, which the player
// can move both ways:
// - dates kept as text in the preferences use one invariant UTC form (older texts still read);
// - elapsed time is never negative: a wait whose start lies after now (the clock went back)
//   restarts from now, so it never ends early and never lasts more than one interval, and a
//   running benefit whose start lies after now has ended;
// - a clock moved forward is accepted: it cannot be told from a real absence.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Core/DateTime.h"

namespace Game::Utils::Time {

class ClockRules {
public:
    using DateTime = Engine::DateTime;

    /// What a stored text without a zone (older saves) was written in.
    enum class ZonelessText { Local, Utc };

    /// The stored form of an instant: "2027-03-01T10:00:00.0000000Z". Local values are converted.
    static std::string ToStoredText(DateTime value);
    /// Reads a stored instant as UTC: the stored form, ISO 8601 with an offset, a zoneless ISO
    /// text (read as zoneless says) or a tick count (UTC ticks, as older tick keys hold).
    /// Nothing for anything else: the caller treats it as no stamp.
    static std::optional<DateTime> ParseStoredText(std::string_view text, ZonelessText zoneless);

    /// Seconds from start to now, never negative.
    static double ElapsedSeconds(DateTime start, DateTime now);

    struct Wait {
        /// Seconds left, in [0, interval].
        double remainingSeconds = 0.0;
        /// The start lay after now: the wait restarts from now (store now as its start).
        bool restarted = false;
        bool IsOver() const { return remainingSeconds <= 0.0; }
    };
    /// A wait of intervalSeconds from start.
    static Wait WaitFrom(DateTime start, DateTime now, double intervalSeconds);

    /// A benefit of durationSeconds started at start runs now (a start after now has ended).
    static bool IsRunning(DateTime start, DateTime now, double durationSeconds);
    /// Seconds left of such a benefit (0 when it does not run).
    static double RunningRemainingSeconds(DateTime start, DateTime now, double durationSeconds);

    /// A once-a-day limit in one time base: the day of last lies before the day of now.
    static bool IsLaterDay(DateTime last, DateTime now);
    /// Seconds until the next day opens after a claim at last; a last after now counts as now.
    static double SecondsUntilNextDay(DateTime last, DateTime now);
};

}  // namespace Game::Utils::Time
