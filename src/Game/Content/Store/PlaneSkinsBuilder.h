#pragma once
// PlaneSkinsBuilder: the plane skins of content/Store/PlaneSkins.json and the skin shop of the
// hangar.
//   {"sets": [{"id": "Skins_Savanna", "skins": [{"id", "color", "patternColor", "pattern",
//              "price", "forceUnlocked"}]}]}
// Each set becomes a PlaneSkinData object of its id under a root that stays across scenes; each
// skin a material of its id (the colour, with a repeating pattern drawn in code: Plain, Stripes,
// Checker, Dots, Zigzag) and an icon "Skins/<id>" for its card. Levels name a set by its id
// ("planeSkinData" in Levels/Levels.json). A missing or broken file is logged and gives no sets;
// a broken skin is skipped with a log line naming it.

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace Engine
namespace Game::Shop {
class SkinShopManager;
}

namespace Game::Content::Store {

class PlaneSkinsBuilder {
public:
    static constexpr const char* ContentPath = "Store/PlaneSkins";
    static constexpr const char* RootName = "PlaneSkinSets";
    static constexpr int CardCount = 4;

    /// The sets under parent (a root kept across scenes); returns the sets' root. Built once:
    /// a second call finds the sets already there.
    static Engine::GameObject* BuildSets(Engine::Transform* parent);
    /// A PlaneSkinController on a plane model over the renderers a skin repaints (its main
    /// colour); none: no controller.
    static void AttachController(Engine::GameObject* model,
                                 const std::vector<Engine::MeshRenderer*>& renderers);
    /// The hangar's skin shop under parent: its title, CardCount cards and the "soon" marker.
    static Shop::SkinShopManager* BuildShop(Engine::Transform* parent);
};

}  // namespace Game::Content::Store
