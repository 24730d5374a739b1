#pragma once
// The platform's local notifications as the notifications feature uses them.

#include <functional>
#include <vector>

#include "Game/Features/Notifications/NotificationData.h"

namespace Game::Features::Notifications {

class INotificationsService {
public:
    virtual ~INotificationsService() = default;
    /// ids: the feature's own notifications, the ones a cancel may touch.
    virtual void Init(const std::vector<int>& ids) = 0;
    /// Asks the player; onAnswer(granted) once the request is no longer pending.
    virtual void RequestPermission(std::function<void(bool granted)> onAnswer) = 0;
    virtual void ScheduleNotification(const NotificationSchedulingInfo& info, int notificationOrder) = 0;
    /// The feature's own scheduled notifications (never the ticket counter's).
    virtual void CancelScheduledNotifications() = 0;
    virtual void CancelDeliveredNotifications() = 0;
};

}  // namespace Game::Features::Notifications
