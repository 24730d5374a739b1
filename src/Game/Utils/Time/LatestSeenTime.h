#pragma once
// The latest time the game has seen itself running, kept in the preferences ("LatestSeenTime",
// stored UTC text). A time away counts from the later of the stored exit and this mark, so a
// clock moved back and then forward again never pays the same hours twice. A clock far behind
// the mark (more than RepairHours) is taken as a repaired clock: logged once, mark reset to now.

#include <optional>

#include "engine/Core/DateTime.h"

namespace Game::Utils::Time {

class LatestSeenTime {
public:
    using DateTime = Engine::DateTime;

    static constexpr const char* Key = "LatestSeenTime";
    static constexpr double RepairHours = 48.0;

    /// The saved mark (UTC), when there is a readable one.
    static std::optional<DateTime> Mark();
    /// Records nowUtc: the mark moves forward, or is reset by a repair; saved at once.
    static void Observe(DateTime nowUtc);
    /// The start of a time away whose stored exit is exitUtc: the later of it and the mark.
    static DateTime AwayStart(DateTime exitUtc);
};

}  // namespace Game::Utils::Time
