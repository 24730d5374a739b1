/*
 * Carries the tuning for the reminders: when permission is asked, which reminders may go out, how
 * far apart they fire and what counts as a near-best flight. Fields passes each value with its key
 * to a visitor, after the base class's own fields.
 */
#pragma once
// Versioned configuration of the local notifications. Enabled registers the feature; the existing*
// flags drive the older notification centre and the plane-ticket refill notification.

#include <cstdint>
#include <string_view>

#include "Game/Core/Config/JsonRemoteConfig.h"
#include "Game/Core/Config/SORemoteConfig.h"
#include "Game/Features/Notifications/Config/NotificationConfig.h"
#include "Game/Utils/SerializableDictionary.h"

namespace Game::Features::Notifications::Config {

class NotificationsConfig : public Core::Config::JsonRemoteConfig {
public:
    static constexpr std::string_view ClassName = "NotificationsConfig";

    bool Enabled = false;
    // Compared by >= with the count of games played: 3 holds the permission request back until the
    // count reaches 3, and 0 lets it go out at the first gameplay set-up.
    int32_t NumFlightsCompletedToStartSchedulingNotifications = 0;
    int32_t minGapBetweenNotificationsInMinutes = 0;
    float minBestDistanceRequired = 0.0f;
    // A fraction despite the name: 0.8 asks that the last flight reached at least 80 percent of
    // the best.
    float percentOfBestDistanceRequired = 0.0f;
    // Keyed by the asset's id. An asset without an entry, or with a disabled one, is left out of
    // the plan.
    Utils::SerializableDictionary<int32_t, NotificationConfig> Notifications;
    bool existingNotificationsEnabled = false;
    bool existingNotificationsAskPermissionOnStart = false;
    bool existingNotificationsDebug = false;

    static void Fields(auto& self, auto& v) {
        BaseFields(self, v);
        v("Enabled", self.Enabled);
        v("NumFlightsCompletedToStartSchedulingNotifications",
          self.NumFlightsCompletedToStartSchedulingNotifications);
        v("minGapBetweenNotificationsInMinutes", self.minGapBetweenNotificationsInMinutes);
        v("minBestDistanceRequired", self.minBestDistanceRequired);
        v("percentOfBestDistanceRequired", self.percentOfBestDistanceRequired);
        v("Notifications", self.Notifications);
        v("existingNotificationsEnabled", self.existingNotificationsEnabled);
        v("existingNotificationsAskPermissionOnStart", self.existingNotificationsAskPermissionOnStart);
        v("existingNotificationsDebug", self.existingNotificationsDebug);
    }
};

class SONotificationsConfig : public Core::Config::SORemoteConfig<NotificationsConfig> {};

}  // namespace Game::Features::Notifications::Config
