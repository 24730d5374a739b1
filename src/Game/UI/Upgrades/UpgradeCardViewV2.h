#pragma once
// UpgradeCardViewV2: the improved look of an upgrade card. The level sits in a circle, the price
// on a buy button; while the wallet covers the price the button, title strip and circle wear
// their default sprites, otherwise the grey button, the darker title and the grey circle with the
// price in red; a maxed card shows its max button and circle under a gold title. A slingshot
// level bought inside its tier pops a "+ Power" label that flies into the card's icon.

#include <memory>
#include <string>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/Color.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::UI {
class Image;
class Sprite;
class Text;
}  // namespace Engine::UI
namespace Halvorn::AudioFramework {
class AudioManager;
}
namespace Game::UI::Others {
class UpgradeCard;
}

namespace Game::UI::Upgrades {

class UpgradeCardViewV2 : public Core::GameBehaviour, public Engine::IInjectable {
public:
    using Sprite = std::shared_ptr<Engine::UI::Sprite>;

    Engine::Ref<Engine::UI::Text> levelText;
    Engine::Ref<Engine::UI::Text> priceText;
    Engine::Ref<Engine::UI::Text> priceStaticText;
    /// Optional; hidden on the slingshot and engine cards.
    Engine::Ref<Engine::UI::Text> upgradeValueText;
    Engine::Ref<Engine::UI::Image> upgradeButtonImage;
    Engine::Ref<Engine::UI::Image> titleImage;
    Engine::Ref<Engine::UI::Image> levelCircleImage;
    Engine::Ref<Engine::UI::Image> mainIconImage;
    Sprite upgradeButtonDefaultSprite;
    Sprite defaultCurrencyTitleSprite;
    Sprite defaultCurrencyCircleSprite;
    Sprite upgradeButtonGreySprite;
    Sprite notEnoughCurrencyTitleSprite;
    Sprite notEnoughCurrencyCircleSprite;
    Sprite maxLevelTitleSprite;
    Engine::Color notEnoughCurrencyPriceColor = Engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    Engine::Color notEnoughCurrencyPriceStaticTextColor = Engine::Color::white();
    /// The title strip's tint (the card's colour); the gold max title is shown untinted.
    Engine::Color titleColor = Engine::Color::white();
    Engine::Ref<Engine::GameObject> maxLevelButtonObject;
    Engine::Ref<Engine::GameObject> maxLevelCircleObject;
    /// Optional: without it no "+ Power" label flies.
    Engine::Ref<Engine::Transform> incrementTextAnimationSpawnPoint;
    Engine::Ref<Engine::Transform> incrementTextAnimationMovePoint;
    /// An inactive label copied for each flying "+ Power".
    Engine::Ref<Engine::GameObject> incrementAnimationTextTemplate;
    Halvorn::AudioFramework::AudioManager* audioManager = nullptr;

    void Inject(Engine::Resolver& resolver) override;

    /// Draws the card's level, price and state.
    void UpdateView(const Others::UpgradeCard& card);
    /// After a level was granted on the card.
    void OnUpgraded(Others::UpgradeCard& card);
    bool IsShowingDefaultState() const { return _defaultState; }

protected:
    void OnDisable() override;

private:
    Engine::Routine PowerIncrementRoutine(std::string text);

    bool _defaultState = true;
};

}  // namespace Game::UI::Upgrades
