/*
 * Carries the survey's settings as a remote configuration record and lists them by key for a
 * visitor; SurveyManager reads them to decide on and fill the invitation.
 */
#pragma once
// Versioned configuration of the player survey: when the invitation shows, where it links and what
// an answer earns.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Core/Config/JsonRemoteConfig.h"
#include "Game/Core/Config/SORemoteConfig.h"
#include "Game/Data/RewardData.h"
#include "Game/Features/Surveys/Config/SurveyConditionType.h"

namespace Game::Features::Surveys::Config {

class SurveyConfig : public Core::Config::JsonRemoteConfig {
public:
    static constexpr std::string_view ClassName = "SurveyConfig";

    bool Enabled = false;
    int32_t flightsCountToShowAgainIfIgnored = 0;
    // Compared as shown < limit, so the default 0 allows no invitation at all (0 < 0 fails).
    int32_t maxTimesToShowIfIgnored = 0;
    SurveyConditionType ConditionType = SurveyConditionType::None;
    // The threshold for ConditionType: an attempt count, a level number or an engine tier.
    int32_t ConditionValue = 0;
    std::string Url;
    std::vector<Data::RewardData> Rewards;

    // Base fields are visited first. A new setting needs a line here, or the visitor does not see
    // it.
    static void Fields(auto& self, auto& v) {
        BaseFields(self, v);
        v("Enabled", self.Enabled);
        v("flightsCountToShowAgainIfIgnored", self.flightsCountToShowAgainIfIgnored);
        v("maxTimesToShowIfIgnored", self.maxTimesToShowIfIgnored);
        v("ConditionType", self.ConditionType);
        v("ConditionValue", self.ConditionValue);
        v("Url", self.Url);
        v("Rewards", self.Rewards);
    }
};

class SOSurveyConfig : public Core::Config::SORemoteConfig<SurveyConfig> {};

}  // namespace Game::Features::Surveys::Config
