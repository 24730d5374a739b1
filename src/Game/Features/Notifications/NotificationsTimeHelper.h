#pragma once
// The spacing and night rule of scheduled notifications.

#include <optional>

#include "engine/Core/DateTime.h"

namespace Game::Features::Notifications {

class NotificationsTimeHelper {
public:
    /// At least gap minutes after previous; from 22:00 to the next 08:00, and before 08:00, moved
    /// to 08:00.
    static Engine::DateTime ValidateAndAdjustTime(Engine::DateTime target,
                                                  std::optional<Engine::DateTime> previous,
                                                  int minGapBetweenNotificationsInMinutes);
};

}  // namespace Game::Features::Notifications
