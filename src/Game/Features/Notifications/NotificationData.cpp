/*
 * Turns the content file's list into notification objects, whose kind picks the condition that is
 * tested at planning time. Loading tolerates bad content: an unusable file gives an empty list,
 * and an entry without an integer id or a known kind is left out while the rest still load. Texts
 * are looked up only when a reminder is planned, not at load.
 */
#include "Game/Features/Notifications/NotificationData.h"

#include <nlohmann/json.hpp>

#include "Game/Features/Notifications/NotificationConditions.h"
#include "Halvorn/Utility/LogWrapper/GameLog.h"
#include "engine/Core/Resources.h"
#include "engine/Serialization/JsonText.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::Features::Notifications {

using Halvorn::Utility::LogWrapper::GameLog;

// Leaves TimeToFire at its default; PlanNotifications must set it before the record is scheduled.
NotificationSchedulingInfo NotificationData::GetSchedulingInfo() const {
    auto& texts = Platform::PublisherSdk::PublisherSdk::Get().Localization();
    NotificationSchedulingInfo info;
    info.Id = id;
    info.Title = texts.GetLocalizedText(titleLocalizationKey);
    info.Message = texts.GetLocalizedText(messageLocalizationKey);
    return info;
}

bool UpgradeAffordableNotification::IsConditionToScheduleFulfilled() const {
    return NotificationConditions::IsAnyUpgradeAffordable();
}

bool NearBestDistanceNotification::IsConditionToScheduleFulfilled() const {
    return NotificationConditions::IsNearBestFlightDistance();
}

std::vector<std::shared_ptr<NotificationData>> NotificationData::LoadAssets(std::string_view resourcePath) {
    std::vector<std::shared_ptr<NotificationData>> assets;
    auto text = Engine::Resources::LoadText(resourcePath, ".json");
    if (!text) {
        GameLog::LogWarning("Notifications", "No notification assets at " + std::string(resourcePath));
        return assets;
    }
    // Text that does not parse becomes a null JSON value, which the array check below turns away
    // like any other wrong shape.
    nlohmann::json json = Engine::JsonText::Parse(*text).value_or(nlohmann::json());
    if (!json.is_array()) {
        GameLog::LogWarning("Notifications", "The notification assets are not a list; none are used");
        return assets;
    }
    for (const auto& entry : json) {
        // The id links an asset to its configuration entry, so an entry without an integer id is
        // dropped, here without a warning.
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer()) continue;
        // A missing kind reads as an empty string, matches none of the names below and ends in the
        // unknown-kind warning.
        std::string kind = entry.value("kind", "");
        std::shared_ptr<NotificationData> data;
        if (kind == "Standard") data = std::make_shared<StandardNotification>();
        if (kind == "UpgradeAffordable") data = std::make_shared<UpgradeAffordableNotification>();
        if (kind == "NearBestDistance") data = std::make_shared<NearBestDistanceNotification>();
        if (!data) {
            GameLog::LogWarning("Notifications", "Notification kind \"" + kind + "\" is unknown; skipped");
            continue;
        }
        data->id = entry["id"].get<int>();
        data->titleLocalizationKey = entry.value("titleLocalizationKey", "");
        data->messageLocalizationKey = entry.value("messageLocalizationKey", "");
        assets.push_back(std::move(data));
    }
    return assets;
}

}  // namespace Game::Features::Notifications
