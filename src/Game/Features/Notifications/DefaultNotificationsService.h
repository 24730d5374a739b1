#pragma once
// The notifications feature over the platform's local notifications. It cancels only the ids it
// scheduled itself, so the ticket counter's own notification survives a pause or a resume.

#include <set>

#include "Game/Features/Notifications/INotificationsService.h"
#include "engine/Core/Routine.h"

namespace Game::Features::Notifications {

class DefaultNotificationsService : public INotificationsService {
public:
    static constexpr const char* ChannelId = "default";

    void Init(const std::vector<int>& ids) override;
    void RequestPermission(std::function<void(bool granted)> onAnswer) override;
    void ScheduleNotification(const NotificationSchedulingInfo& info, int notificationOrder) override;
    void CancelScheduledNotifications() override;
    void CancelDeliveredNotifications() override;

    /// The notification centre's set-up, shared with the older initialiser.
    static void InitializeCentre();

private:
    std::set<int> _scheduledIds;
    Engine::RoutineRunner _routines;
    Engine::Routine WaitForAnswer(std::function<void(bool granted)> onAnswer);
};

}  // namespace Game::Features::Notifications
