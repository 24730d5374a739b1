#pragma once
// Puts the progression managers of the boot scene in place: the universes, scene flow, upgrades,
// currency, language and interface-window managers and the popup queue on the (inactive)
// managers' object, the iris overlay with its transitions manager under it, and the effects
// database with its effect templates; hands them to the composition root's fields. The universes
// and levels come from the level catalogue; coin, rope and income pictures and the effect
// templates are plain placeholders until their content issues deliver the real ones (registered
// names already taken are left as they are).

namespace Engine {
class GameObject;
}
namespace Game::Core::DI {
class GameScope;
}

namespace Game::Content::Boot {

class ProgressionManagersBuilder {
public:
    /// The coin templates, by power of ten.
    static constexpr const char* CoinTemplates[] = {"Coins/Coin_1", "Coins/Coin_10", "Coins/Coin_100"};
    /// The slingshot ropes, by slingshot tier.
    static constexpr const char* RopeTemplates[] = {"Slingshot/Rope_Tier1", "Slingshot/Rope_Tier2",
                                                    "Slingshot/Rope_Tier3", "Slingshot/Rope_Tier4"};

    /// Registers the scenes the progression loads (every level's and "BridgeScene").
    static void RegisterScenes();
    /// Builds under managersRoot (and templatesRoot, which stays inactive) and fills scope.
    static void Build(Engine::GameObject* managersRoot, Engine::GameObject* templatesRoot,
                      Core::DI::GameScope& scope);
};

}  // namespace Game::Content::Boot
