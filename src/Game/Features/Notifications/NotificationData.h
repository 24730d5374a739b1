#pragma once
// A notification the game can schedule when it goes to the background: its id, the localisation
// keys of its title and message, and the condition under which it is worth sending. The kinds are
// read from "Notifications/NotificationAssets" in content/.

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/DateTime.h"

namespace Game::Features::Notifications {

struct NotificationSchedulingInfo {
    int Id = 0;
    std::string Title;
    std::string Message;
    /// Local time.
    Engine::DateTime TimeToFire;
};

class NotificationData {
public:
    virtual ~NotificationData() = default;
    int id = 0;
    std::string titleLocalizationKey;
    std::string messageLocalizationKey;

    virtual bool IsConditionToScheduleFulfilled() const = 0;
    /// Id and translated texts; the fire time is the manager's.
    NotificationSchedulingInfo GetSchedulingInfo() const;

    /// The assets of the content file; an entry of unknown kind is skipped with a warning.
    static std::vector<std::shared_ptr<NotificationData>> LoadAssets(std::string_view resourcePath);
};

class StandardNotification : public NotificationData {
public:
    bool IsConditionToScheduleFulfilled() const override { return true; }
};

class UpgradeAffordableNotification : public NotificationData {
public:
    bool IsConditionToScheduleFulfilled() const override;
};

class NearBestDistanceNotification : public NotificationData {
public:
    bool IsConditionToScheduleFulfilled() const override;
};

}  // namespace Game::Features::Notifications
