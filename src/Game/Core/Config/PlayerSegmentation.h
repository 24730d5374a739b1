#pragma once
// Tells the remote configuration's targeting which skill segment the player is in: the
// preference "PS_SKILL_INDEX" (1 until something stores another), reported as "player_skills".

#include <map>
#include <string>
#include <string_view>

#include "platform/PublisherSdk/ISegmentationVariables.h"

namespace Game::Core::Config {

class PlayerSegmentation final : public Platform::PublisherSdk::ISegmentationVariables {
public:
    static constexpr std::string_view PS_SKILL_KEY = "PS_SKILL_INDEX";

    enum class PlayerSegment : int { player_skills = 0 };

    /// {"player_skills": the skill index as decimal text}.
    std::map<std::string, std::string> GetParameters() override;
    /// The integer preference under key, 1 when it was never stored.
    int GetIntValue(const std::string& key) override;
};

}  // namespace Game::Core::Config
