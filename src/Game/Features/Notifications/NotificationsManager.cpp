/*
 * Connects two signals to the reminders. Gameplay set-up may trigger the one permission request,
 * whose answer is stored in the save; a pause change first clears what is pending and, when the
 * game is leaving, plans and schedules afresh. Planning is a static function of the configuration,
 * the assets and the time, though the assets' conditions read live game state. Initialize must run
 * before either signal has an effect, and Dispose ends both subscriptions.
 */
#include "Game/Features/Notifications/NotificationsManager.h"

#include <algorithm>

#include "Game/Features/Notifications/Config/NotificationsConfig.h"
#include "Game/Features/Notifications/DefaultNotificationsService.h"
#include "Game/Features/Notifications/NotificationsTimeHelper.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/Signals/ApplicationPauseChangedSignal.h"
#include "Game/Signals/GameplaySetupSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/Clock.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Features::Notifications {

using Halvorn::SignalHub::SignalHub;
using Halvorn::Utility::LogWrapper::GameLog;

// Without registered NotificationsData the manager runs on an empty list: permission can still be
// asked, but nothing is planned.
NotificationsManager::NotificationsManager(Engine::Resolver& resolver)
    : NotificationsManager(resolver.Resolve<Managers::RemoteConfigs::IRemoteConfigsManager>(),
                           resolver.Resolve<Managers::PersistentDataManager>(),
                           resolver.Resolve<NotificationsData>() != nullptr
                               ? *resolver.Resolve<NotificationsData>()
                               : NotificationsData{},
                           std::make_unique<DefaultNotificationsService>()) {}

NotificationsManager::NotificationsManager(Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigs,
                                           Managers::PersistentDataManager* persistentData,
                                           NotificationsData data,
                                           std::unique_ptr<INotificationsService> service)
    : remoteConfigsManager(remoteConfigs),
      persistentDataManager(persistentData),
      notificationsData(std::move(data)),
      notificationsService(std::move(service)) {}

// The listeners capture this, so they must be removed before the object goes away.
NotificationsManager::~NotificationsManager() {
    Dispose();
}

// Null when there is no config manager or it holds no notifications configuration; callers then
// neither ask nor schedule.
const Config::NotificationsConfig* NotificationsManager::Config() const {
    if (remoteConfigsManager == nullptr) return nullptr;
    return remoteConfigsManager->NotificationsConfig().get();
}

void NotificationsManager::Initialize() {
    std::vector<int> ids;
    for (const auto& asset : notificationsData.notifications)
        if (asset) ids.push_back(asset->id);
    if (notificationsService) notificationsService->Init(ids);
    // The listener id is kept because it is the only handle Dispose has for removing the lambda.
    _setupListener =
        SignalHub::Get<Signals::GameplaySetupSignal>().AddListener(nullptr, [this] { OnGameplaySetup(); });
    _pauseListener = SignalHub::Get<Signals::ApplicationPauseChangedSignal>().AddListener(
        nullptr, [this](bool paused) { OnPauseChanged(paused); });
}

void NotificationsManager::Dispose() {
    if (_setupListener) SignalHub::Get<Signals::GameplaySetupSignal>().RemoveListener(*_setupListener);
    if (_pauseListener)
        SignalHub::Get<Signals::ApplicationPauseChangedSignal>().RemoveListener(*_pauseListener);
    // Clearing the ids makes a second Dispose harmless, as when the destructor follows an explicit
    // call.
    _setupListener.reset();
    _pauseListener.reset();
}

bool NotificationsManager::IsPermissionGranted() const {
    return persistentDataManager != nullptr && persistentDataManager->IsNotificationPermissionGranted();
}

bool NotificationsManager::IsPermissionRequested() const {
    return persistentDataManager != nullptr && persistentDataManager->IsNotificationPermissionAsked();
}

void NotificationsManager::OnGameplaySetup() {
    const auto* config = Config();
    if (config == nullptr || IsPermissionRequested() || _requesting) return;
    int games = Platform::PublisherSdk::PublisherSdk::Get().Analytics().GamesPlayedCount();
    if (games >= config->NumFlightsCompletedToStartSchedulingNotifications) RequestPermission();
}

void NotificationsManager::RequestPermission() {
    if (IsPermissionRequested() || _requesting || !notificationsService) return;
    // Covers the frames between the request and its answer, when the save does not yet say that
    // permission was asked; another gameplay set-up in that time must not start a second request.
    _requesting = true;
    notificationsService->RequestPermission([this](bool granted) {
        _requesting = false;
        if (persistentDataManager == nullptr) return;
        // Asked is stored whatever the answer, so a refusal also ends further requests.
        persistentDataManager->SetIsNotificationPermissionAsked(true);
        persistentDataManager->SetIsNotificationPermissionGranted(granted);
        GameLog::Log("Notifications", std::string("Permission ") + (granted ? "granted" : "denied"));
    });
}

void NotificationsManager::OnPauseChanged(bool paused) {
    if (!notificationsService) return;
    // Cancelling happens in both directions. On return it clears reminders that no longer apply;
    // on leaving it removes the old plan, including reminders whose condition no longer holds and
    // which the new plan would not replace.
    notificationsService->CancelScheduledNotifications();
    notificationsService->CancelDeliveredNotifications();
    if (paused && IsPermissionRequested()) ScheduleAllNotifications();
}

// Filters, sorts, then spaces. Leaving at 21:00 with delays of 30, 60 and 90 minutes and a gap of
// 60: the first stays at 21:30, the second is pushed to 22:30 and so to 08:00 next day, and the
// third follows at 09:00.
std::vector<NotificationSchedulingInfo> NotificationsManager::PlanNotifications(
    const Config::NotificationsConfig& config, const std::vector<std::shared_ptr<NotificationData>>& assets,
    Engine::DateTime nowLocal) {
    std::vector<NotificationSchedulingInfo> records;
    for (const auto& asset : assets) {
        if (!asset) continue;
        const auto* entry = config.Notifications.Find(asset->id);
        if (entry == nullptr || !entry->Enabled) continue;  // an id the configuration does not list
        if (!asset->IsConditionToScheduleFulfilled()) continue;
        NotificationSchedulingInfo info = asset->GetSchedulingInfo();
        // The 60.0 makes the product a double, so a large delay in minutes cannot overflow an int.
        info.TimeToFire = nowLocal.AddSeconds(entry->DelayToFireAfterAppQuitInMinutes * 60.0);
        records.push_back(std::move(info));
    }
    // Spacing compares each record only with the one before it, so the records must be in time
    // order first. Equal times keep the order of the assets.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.TimeToFire < b.TimeToFire; });
    std::optional<Engine::DateTime> previous;
    for (auto& record : records) {
        record.TimeToFire = NotificationsTimeHelper::ValidateAndAdjustTime(
            record.TimeToFire, previous, config.minGapBetweenNotificationsInMinutes);
        // The adjusted time is carried on, not the wished one, so a reminder moved to the morning
        // pushes the later ones along.
        previous = record.TimeToFire;
    }
    return records;
}

void NotificationsManager::ScheduleAllNotifications() {
    const auto* config = Config();
    if (config == nullptr || !notificationsService) return;
    // Reminders go out only to a player who allowed them.
    if (!IsPermissionRequested() || !IsPermissionGranted()) return;
    auto records = PlanNotifications(*config, notificationsData.notifications, Engine::Clock::Now());
    int order = 1;
    for (const auto& record : records) notificationsService->ScheduleNotification(record, order++);
}

}  // namespace Game::Features::Notifications
