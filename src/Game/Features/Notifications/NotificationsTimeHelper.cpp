/*
 * Moves a wished fire time later where needed, first for the gap to the previous reminder and then
 * out of the night.
 */
#include "Game/Features/Notifications/NotificationsTimeHelper.h"

namespace Game::Features::Notifications {

using Engine::DateTime;

Engine::DateTime NotificationsTimeHelper::ValidateAndAdjustTime(DateTime target,
                                                                std::optional<DateTime> previous,
                                                                int minGapBetweenNotificationsInMinutes) {
    if (previous) {
        DateTime earliest = previous->AddSeconds(minGapBetweenNotificationsInMinutes * 60.0);
        if (target < earliest) target = earliest;
    }
    // Whole days and the hour within the day come from plain tick arithmetic, so the target must
    // already be in local time.
    int64_t day = target.Ticks() / DateTime::TicksPerDay;
    int64_t hour = target.Ticks() % DateTime::TicksPerDay / (DateTime::TicksPerSecond * 3600);
    constexpr int64_t Morning = 8 * 3600 * DateTime::TicksPerSecond;
    // 23:10 becomes 08:00 on the following day, while 21:59 stays.
    if (hour >= 22) return DateTime((day + 1) * DateTime::TicksPerDay + Morning, target.Kind());
    if (hour < 8) return DateTime(day * DateTime::TicksPerDay + Morning, target.Kind());
    return target;
}

}  // namespace Game::Features::Notifications
