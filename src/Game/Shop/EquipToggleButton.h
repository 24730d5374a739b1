#pragma once
// EquipToggleButton: the wingman's equip switch with its skill text ("OFFLINE EARNINGS ON/OFF").
// It works only once the wingman is owned; each press flips "WingmanEquipped", sets the pilot
// switch of the next plane and raises GemCostButton::onEquipChanged, which every wingman view
// (this one included) follows.

#include <memory>
#include <string>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/Vector3.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine
namespace Engine::UI {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace Engine::UI
namespace Halvorn::AudioFramework {
class AudioManager;
}

namespace Game::Shop {

class EquipToggleButton : public Core::GameBehaviour, public Engine::IInjectable {
public:
    Halvorn::AudioFramework::AudioManager* audioManager = nullptr;
    /// Its own button when not set.
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Text> label;
    Engine::Ref<Engine::UI::Image> buttonImage;
    std::shared_ptr<Engine::UI::Sprite> buttonEquippedSprite;
    std::shared_ptr<Engine::UI::Sprite> buttonUnequippedSprite;
    Engine::Ref<Engine::UI::Image> panelImage;
    std::shared_ptr<Engine::UI::Sprite> panelEquippedSprite;
    std::shared_ptr<Engine::UI::Sprite> panelUnequippedSprite;
    Engine::Ref<Engine::GameObject> showWhenEquipped;
    Engine::Ref<Engine::GameObject> showWhenUnequipped;
    Engine::Ref<Engine::UI::Text> skillText;
    std::string skillTextEquipped = "OFFLINE EARNINGS ON";
    std::string skillTextUnequipped = "OFFLINE EARNINGS OFF";
    std::string purchaseKey = "WingmanOwned";
    std::string equipKey = "WingmanEquipped";
    Engine::Ref<Engine::Animator> characterAnimator;
    std::string equippedBoolParam = "Equipped";
    float punchScaleEquip = 1.12f;
    float punchScaleUnequip = 1.06f;
    float punchDuration = 0.22f;

    void Inject(Engine::Resolver& resolver) override;

    bool IsOwned() const;
    bool IsEquipped() const;
    void OnClick();
    /// Label, sprites, skill text, shown objects and the animator for that state.
    void ApplyView(bool equipped);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Engine::UI::Sprite> _buttonInitialSprite;
    std::shared_ptr<Engine::UI::Sprite> _panelInitialSprite;
    Engine::Vector3 _initialScale = Engine::Vector3::one();
    Engine::Coroutine _punch;
    Engine::Subscription _subscription;
};

}  // namespace Game::Shop
