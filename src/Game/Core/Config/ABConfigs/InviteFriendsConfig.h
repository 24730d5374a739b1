/*
 * Plain data for an invitation: a switch, a daily limit, a distance window, texts, links and a
 * reward percentage. Fields passes each member by reference with its key, so one visitor can read
 * or fill them.
 */
#pragma once
// A/B record: inviting friends; fetched but not read by the game.

#include <cstdint>
#include <string>
#include <string_view>

namespace Game::Core::Config::ABConfigs {

struct InviteFriendsConfig {
    static constexpr std::string_view ClassName = "InviteFriendsConfig";

    bool enabled = false;
    int32_t limitsDaily = 3;
    int32_t minDistanceDisplay = 400;
    int32_t maxDistanceDisplay = 800;
    // The texts and links start empty, unlike the numbers, so a record that was never filled
    // carries no message.
    std::string subject;
    std::string text1;
    std::string text2;
    std::string linkIOS;
    std::string linkAndroid;
    int32_t coinRewardPercentage = 5;

    static void Fields(auto& self, auto& v) {
        v("enabled", self.enabled);
        v("limitsDaily", self.limitsDaily);
        v("minDistanceDisplay", self.minDistanceDisplay);
        v("maxDistanceDisplay", self.maxDistanceDisplay);
        v("subject", self.subject);
        v("text1", self.text1);
        v("text2", self.text2);
        v("linkIOS", self.linkIOS);
        v("linkAndroid", self.linkAndroid);
        v("coinRewardPercentage", self.coinRewardPercentage);
    }
};

}  // namespace Game::Core::Config::ABConfigs
