#pragma once
// The conditions of the notification kinds, reaching the services through the container.

namespace Game::Features::Notifications {

class NotificationConditions {
public:
    static bool IsAnyUpgradeAffordable();
    static bool IsNearBestFlightDistance();
    /// last and best progress (0 to 1) against the configuration's thresholds.
    static bool IsNearBest(float last, float best, float minBestDistanceRequired,
                           float percentOfBestDistanceRequired);
};

}  // namespace Game::Features::Notifications
