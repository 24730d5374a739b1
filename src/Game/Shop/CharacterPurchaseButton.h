#pragma once
// CharacterPurchaseButton: buys the wingman beside its model, which stays a black silhouette
// until it is bought. A purchase takes the gems, marks the wingman owned and equipped, starts its
// progression afresh and raises the wingman events; too few gems shake and flash the button (and
// the level display's own refusal). Owned, the button goes grey for good.

#include <string>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"

namespace Engine {
class GameObject;
class Renderer;
}  // namespace Engine
namespace Engine::UI {
class Button;
class Image;
}  // namespace Engine::UI
namespace Game::Managers {
class PersistentDataManager;
}

namespace Game::Shop {

class WingmanLevelUI;

class CharacterPurchaseButton : public Core::GameBehaviour, public Engine::IInjectable {
public:
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    /// The shop's character model: black until owned, then unlockedColor (white: its own colours).
    std::vector<Engine::Ref<Engine::Renderer>> renderersToReveal;
    Engine::Ref<Engine::UI::Button> button;
    int gemCost = 3;
    std::string purchaseKey = "WingmanOwned";
    std::string equipKey = "WingmanEquipped";
    Engine::Color unlockedColor = Engine::Color::white();
    std::vector<Engine::Ref<Engine::GameObject>> enableOnPurchase;
    std::vector<Engine::Ref<Engine::GameObject>> disableOnPurchase;
    Engine::Ref<WingmanLevelUI> wingmanLevelUI;
    float shakeMagnitude = 8.0f;
    float shakeDuration = 0.25f;
    Engine::Color denyFlashColor = Engine::Color(1.0f, 0.35f, 0.35f, 1.0f);
    float flashDuration = 0.25f;

    void Inject(Engine::Resolver& resolver) override;

    bool IsOwned() const;
    bool IsEquipped() const;
    void OnClick();
    void Refresh();
    static void ForceRefreshAll();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void PlayDeny();

    static inline std::vector<CharacterPurchaseButton*> _live;
    bool _refreshed = false;
    Engine::Ref<Engine::UI::Image> _image;
    Engine::Color _initialColor = Engine::Color::white();
    Engine::Vector2 _restPosition;
    bool _restValid = false;
    Engine::Coroutine _shake;
    Engine::Coroutine _flash;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Game::Shop
