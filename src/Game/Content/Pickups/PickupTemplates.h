#pragma once
// PickupTemplates: the templates of the level's gameplay pieces: the flag pole planted at the end
// of a flight, the coin and its pickup, the speed ring, the coin groups that spawn areas and the
// path generator create, and the collectible item. Pickup triggers stand on the ignore-raycast
// layer, so ground rays (the flag pole, the spawn areas, the walls) look through them.

#include <string>

namespace Engine {
class GameObject;
}

namespace Game::Content::Pickups {

class PickupTemplates {
public:
    static constexpr const char* kFlagPole = "FlagPole";
    static constexpr const char* kCoinVisual = "CoinVisual";
    static constexpr const char* kCoinPickup = "CoinPickup";
    static constexpr const char* kRingVisual = "RingVisual";
    static constexpr const char* kRingPickup = "RingPickup";
    static constexpr const char* kCoinGroupLine = "CoinGroup_Line";
    static constexpr const char* kCoinGroupArc = "CoinGroup_Arc";
    static constexpr const char* kCoinGroupWall = "CoinGroup_Wall";
    static constexpr const char* kCollectibleItem = "CollectibleItem";
    /// Radius of a coin pickup's trigger and the outer radius of a ring, metres.
    static constexpr float kCoinRadius = 2.4f;
    static constexpr float kRingRadius = 5.0f;

    /// Registers every template; returns how many. Safe to call again (re-registers).
    static int RegisterAll();
    /// RegisterAll when they are not registered (a level build calls it first).
    static void EnsureRegistered();
    /// Adds count coin pickups of the value under parent in a row of the shape: "Line" along z,
    /// "Arc" along z rising and falling, "Wall" across x (anything else reads as "Line").
    static Engine::GameObject* BuildCoinRow(const std::string& shape, int count, float spacing,
                                            const std::string& value, Engine::GameObject* parent);
};

}  // namespace Game::Content::Pickups
