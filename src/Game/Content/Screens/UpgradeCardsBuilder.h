#pragma once
// UpgradeCardsBuilder: the upgrades panel's three cards (slingshot, engine, income), each with its
// picture, title, level, price, a row of step icons and a free-upgrade window holding a video
// button. Placed from the authored layout (ScreenLayout) with built-in values as fallback.

namespace Engine {
class Transform;
}
namespace Game::UI::Panel::Upgrades {
class UpgradesPanel;
}

namespace Game::Content::Screens {

class UpgradeCardsBuilder {
public:
    /// The cards under the panel's object, recorded in panel.cards.
    static void Build(UI::Panel::Upgrades::UpgradesPanel& panel, Engine::Transform* parent);
};

}  // namespace Game::Content::Screens
