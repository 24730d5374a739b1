/*
 * Reads and writes integer flags in PlayerPrefs: exactly 1 means yes, and a missing key reads as
 * 0, so nothing is owned or equipped by default. SetAddCharacter instead changes a shared config
 * value in memory and stores no preference.
 */
#include "Game/Shop/WingmanState.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "engine/Core/PlayerPrefs.h"

namespace Game::Shop {

using Engine::PlayerPrefs;

bool WingmanState::IsOwned(const std::string& purchaseKey) {
    return PlayerPrefs::GetInt(purchaseKey, 0) == 1;
}

bool WingmanState::IsEquipped(const std::string& equipKey) {
    return PlayerPrefs::GetInt(equipKey, 0) == 1;
}

void WingmanState::SetOwned(const std::string& purchaseKey) {
    PlayerPrefs::SetInt(purchaseKey, 1);
    PlayerPrefs::Save();
}

void WingmanState::SetEquipped(bool equipped, const std::string& equipKey) {
    PlayerPrefs::SetInt(equipKey, equipped ? 1 : 0);
    PlayerPrefs::Save();
}

void WingmanState::SetAddCharacter(bool on) {
    Core::Config::ABConfigsHandler::planeTestConfig.addCharacter = on;
}

}  // namespace Game::Shop
