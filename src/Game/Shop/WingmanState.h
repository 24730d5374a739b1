#pragma once
// WingmanState: the two preference keys every wingman view shares ("WingmanOwned" once bought,
// never reset; "WingmanEquipped" while it rides along) and the pilot switch of the next plane.
// Every write saves the preferences; none raises an event (the buttons do that).

#include <string>

namespace Game::Shop {

class WingmanState {
public:
    static constexpr const char* OwnedKey = "WingmanOwned";
    static constexpr const char* EquippedKey = "WingmanEquipped";

    static bool IsOwned(const std::string& purchaseKey = OwnedKey);
    static bool IsEquipped(const std::string& equipKey = EquippedKey);
    static void SetOwned(const std::string& purchaseKey = OwnedKey);
    static void SetEquipped(bool equipped, const std::string& equipKey = EquippedKey);
    /// The plane created next carries the pilot exactly when on.
    static void SetAddCharacter(bool on);
};

}  // namespace Game::Shop
