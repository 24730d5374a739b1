#pragma once
// Constants: the names and numbers several features share — the clip names and pitches given to
// the audio player, the number of levels in a universe, the names of the two fixed scenes and the
// prefix of the store product identifiers. All texts are case-sensitive.

#include <array>
#include <string>
#include <string_view>

namespace Game::Utils::Others::Constants {

namespace Audio {
inline constexpr std::string_view UI_SELECT = "Select1";
inline constexpr std::string_view UI_CONFIRM = "Collect1";
inline constexpr std::string_view UI_CANCEL = "Cancel1";
inline constexpr std::string_view UI_POPUP = "Popup1";
inline constexpr std::string_view UI_WOOSH = "Woosh1";
inline constexpr std::string_view UI_BALLOON_POP = "BalloonPop1";
inline constexpr std::string_view UI_COLLECT_CURRENCY = "Collect3";
inline constexpr std::string_view UI_UPGRADE_PRESS = "Collect1";
inline constexpr std::string_view AMBIENCE = "Ambience";
inline constexpr std::string_view TIER_UPGRADE_CHARGE = "TierUpgradeCharge";
inline constexpr std::string_view TIER_UPGRADE_REVEAL = "Victory1";
inline constexpr std::string_view TIER_UPGRADE_EXPLOSION = "Explosion3";
inline constexpr std::string_view SPAWN_CURRENCY = "Collect2";
inline constexpr std::string_view FLAG_POLE_SPAWN = "FlagPoleSpawn";
inline constexpr std::string_view FINISH_LINE_EXPLOSION = "Explosion1";
inline constexpr std::string_view ROCKETS_PROPULSION = "RocketPropulsion";
inline constexpr std::string_view PLANE_LAUNCH = "PlaneLaunch";
inline constexpr std::string_view ROPE_STRETCH = "RopeStretch";
inline constexpr std::string_view PROPELLER = "Propeller";
inline constexpr std::string_view FLYING = "Flying";
inline constexpr std::string_view SOLAR_PANEL_ENABLED = "Cast1";
inline constexpr std::string_view COLLECTIBLE = "Collect1";
inline constexpr std::string_view GATE_POWERUP = "Powerup2";
inline constexpr std::string_view PLANE_COLLISION_1 = "Impact1";
inline constexpr std::string_view PLANE_COLLISION_2 = "Impact2";
inline constexpr std::string_view PLANE_COLLISION_3 = "Impact3";
inline constexpr std::string_view PLANE_COLLISION_4 = "Impact4";
inline constexpr std::string_view SPLASH_1 = "Splash1";
inline constexpr std::string_view SPLASH_2 = "Splash2";

/// One is picked uniformly at random per collision.
inline constexpr std::array<std::string_view, 4> PLANE_COLLISION_VARIANTS = {
    PLANE_COLLISION_1, PLANE_COLLISION_2, PLANE_COLLISION_3, PLANE_COLLISION_4};
inline constexpr std::array<std::string_view, 2> SPLASH_VARIANTS = {SPLASH_1, SPLASH_2};

// Pitch factors on the clip's normal pitch; a random radius adds a uniform offset in [-r, r].
inline constexpr float TIER_UPGRADE_EXPLOSION_PITCH = 3.0f;
inline constexpr float FLAG_POLE_SPAWN_PITCH = 1.2f;
inline constexpr float FINISH_LINE_EXPLOSION_PITCH = 1.25f;
inline constexpr float ROCKETS_PROPULSION_PITCH = 1.5f;
inline constexpr float PLANE_LAUNCH_PITCH = 2.0f;
inline constexpr float SOLAR_PANEL_PITCH = 1.5f;
inline constexpr float COLLECTIBLE_PITCH = 1.6f;
inline constexpr float GATE_PITCH = 1.6f;
inline constexpr float PLANE_COLLISION_PITCH = 1.5f;
inline constexpr float PLANE_COLLISION_PITCH_RANDOM_RADIUS = 0.2f;
inline constexpr float SPLASH_PITCH = 1.0f;
inline constexpr float SPLASH_PITCH_RANDOM_RADIUS = 0.15f;
}  // namespace Audio

namespace Gameplay {
/// The universe of a level counter is counter / LEVELS_PER_UNIVERSE.
inline constexpr int LEVELS_PER_UNIVERSE = 6;
}  // namespace Gameplay

namespace IAP {
inline constexpr std::string_view PRODUCT_ID_PREFIX = "io.dravel.plane.";
/// PRODUCT_ID_PREFIX followed by the suffix ("removeads" → "io.dravel.plane.removeads").
inline std::string ProductId(std::string_view suffix) {
    return std::string(PRODUCT_ID_PREFIX) + std::string(suffix);
}
}  // namespace IAP

namespace Scenes {
inline constexpr std::string_view GAME_START_SCENE_NAME = "GameStart";
inline constexpr std::string_view BRIDGE_SCENE_NAME = "BridgeScene";
}  // namespace Scenes

/// The game's text keys are written where they are used.
namespace LocalizationKeys {}

}  // namespace Game::Utils::Others::Constants
