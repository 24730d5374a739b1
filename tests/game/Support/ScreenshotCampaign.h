#pragma once
// The built-in campaign without what opens over a level at its start (a survey, a lucky drop,
// offline earnings, the first flight started by the tutorial...), so a picture of a fresh player's
// first seconds shows the level and its screens themselves. Written as the data folder's
// remote_config.json, it takes the built-in campaign's place.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Core/Resources.h"

namespace TestSupport {

inline std::string CampaignWithoutStartPanels() {
    auto text = Engine::Resources::LoadText("RemoteConfig/BuiltInCampaign", ".json");
    nlohmann::json campaign = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json::object();
    if (!campaign.is_object()) campaign = nlohmann::json::object();
    for (const char* record : {"InstantWingPanel", "Luckydrop", "OfflineEarningsConfig", "IncomeOfferPopup",
                               "PiggyBankConfig", "SeasonalEventConfig", "TutorialConfig"})
        if (campaign.contains("abRecords")) campaign["abRecords"].erase(record);
    if (campaign.contains("remoteItems")) campaign["remoteItems"].erase("SurveyConfig");
    return campaign.dump();
}

}  // namespace TestSupport
