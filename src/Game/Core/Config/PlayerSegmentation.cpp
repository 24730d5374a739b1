/*
 * Reports the player's stored skill index to the targeting as text. The preference is read at each
 * call, so a changed index shows in the next report.
 */
#include "Game/Core/Config/PlayerSegmentation.h"

#include "Game/Utils/InvariantNumber.h"
#include "engine/Core/PlayerPrefs.h"

namespace Game::Core::Config {

std::map<std::string, std::string> PlayerSegmentation::GetParameters() {
    return {{"player_skills", Utils::InvariantNumber::Format(GetIntValue(std::string(PS_SKILL_KEY)))}};
}

int PlayerSegmentation::GetIntValue(const std::string& key) {
    return Engine::PlayerPrefs::GetInt(key, 1);
}

}  // namespace Game::Core::Config
