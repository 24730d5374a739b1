/*
 * Passes reminders to the platform and remembers their ids, so that cancelling touches those ids
 * alone. Init has to come first: it sets up the channel and fills the id set that the later
 * cancels walk through.
 */
#include "Game/Features/Notifications/DefaultNotificationsService.h"

#include "platform/Notifications/LocalNotifications.h"

namespace Game::Features::Notifications {

using Platform::Notifications::LocalNotifications;
using Platform::Notifications::PermissionStatus;

void DefaultNotificationsService::InitializeCentre() {
    using namespace Platform::Notifications;
    LocalNotifications::Initialize({ChannelId, "Notifications", "Main notifications"}, Alert | Badge | Sound);
}

void DefaultNotificationsService::Init(const std::vector<int>& ids) {
    InitializeCentre();
    // Ids go in before the cancel below, so reminders still pending from an earlier run are
    // removed too.
    _scheduledIds.insert(ids.begin(), ids.end());
    CancelScheduledNotifications();
    CancelDeliveredNotifications();
}

void DefaultNotificationsService::RequestPermission(std::function<void(bool granted)> onAnswer) {
    LocalNotifications::RequestPermission();
    _routines.Start(WaitForAnswer(std::move(onAnswer)));
}

// Polls once per frame while the request is pending. The callback is taken by value because the
// coroutine outlives the caller's argument.
Engine::Routine DefaultNotificationsService::WaitForAnswer(std::function<void(bool granted)> onAnswer) {
    while (LocalNotifications::Permission() == PermissionStatus::Pending) co_await Engine::NextFrame{};
    if (onAnswer) onAnswer(LocalNotifications::Permission() == PermissionStatus::Granted);
}

void DefaultNotificationsService::ScheduleNotification(const NotificationSchedulingInfo& info, int) {
    // Cancelling first makes a repeated id replace its pending reminder.
    LocalNotifications::Cancel(info.Id);
    LocalNotifications::Schedule({info.Id, info.Title, info.Message, info.TimeToFire});
    _scheduledIds.insert(info.Id);
}

void DefaultNotificationsService::CancelScheduledNotifications() {
    for (int id : _scheduledIds) LocalNotifications::Cancel(id);
}

void DefaultNotificationsService::CancelDeliveredNotifications() {
    LocalNotifications::CancelAllDelivered();
    LocalNotifications::ClearBadge();
}

}  // namespace Game::Features::Notifications
