/*
 * Keeps one persistent high-water mark of the clock and uses it to bound time away. Observe writes
 * the mark and AwayStart reads it, so an absence must be measured before the present time is
 * observed.
 */
#include "Game/Utils/Time/LatestSeenTime.h"

#include "Game/Utils/Time/ClockRules.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/PlayerPrefs.h"

namespace Game::Utils::Time {

std::optional<Engine::DateTime> LatestSeenTime::Mark() {
    if (!Engine::PlayerPrefs::HasKey(Key)) return std::nullopt;
    return ClockRules::ParseStoredText(Engine::PlayerPrefs::GetString(Key), ClockRules::ZonelessText::Utc);
}

void LatestSeenTime::Observe(DateTime nowUtc) {
    auto mark = Mark();
    if (mark && nowUtc < *mark) {
        // A clock 3 h behind returns here and keeps the mark; one 49 h behind is logged and falls
        // through to the write below.
        if (mark->SecondsSince(nowUtc) <= RepairHours * 3600.0) return;
        Halvorn::Utility::LogWrapper::GameLog::LogWarning(
            "Clock", "The clock is more than 48 h behind the latest time seen (" +
                         ClockRules::ToStoredText(*mark) + "); taken as a repaired clock, mark reset");
    }
    Engine::PlayerPrefs::SetString(Key, ClockRules::ToStoredText(nowUtc));
    Engine::PlayerPrefs::Save();
}

Engine::DateTime LatestSeenTime::AwayStart(DateTime exitUtc) {
    auto mark = Mark();
    return mark && *mark > exitUtc ? *mark : exitUtc;
}

}  // namespace Game::Utils::Time
