#pragma once
// GemCostButton: the wingman's one button that first buys it for gems and then toggles it. Not
// owned it shows the price with the gem icon; owned it reads "equip" or "unequip". Every live
// instance follows a change made by any wingman view through the two static events, which the
// gameplay handler (rebuilds the plane) and the shop preview also hear.
//
// A purchase here leaves the wingman's progression as it was; too few gems only shake and flash
// the button and play the refusal sound.

#include <string>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "engine/Tweening/Sequence.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine::UI
namespace Halvorn::AudioFramework {
class AudioManager;
}
namespace Game::Managers {
class PersistentDataManager;
}

namespace Game::UI::Buttons::Others {

class GemCostButton : public Core::GameBehaviour, public Engine::IInjectable {
public:
    /// Raised once, when the wingman is bought (by any of the wingman buttons).
    static inline Engine::Event<> onPurchased;
    /// Raised whenever the equipped state is set, a purchase included (true).
    static inline Engine::Event<bool> onEquipChanged;

    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Halvorn::AudioFramework::AudioManager* audioManager = nullptr;
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Text> priceText;
    Engine::Ref<Engine::UI::Text> stateText;
    Engine::Ref<Engine::GameObject> gemIcon;
    int gemCost = 3;
    std::string purchaseKey = "WingmanOwned";
    std::string equipKey = "WingmanEquipped";
    /// The button's rectangle when not set.
    Engine::Ref<Engine::UI::RectTransform> animateTarget;
    /// animateTarget when not set.
    Engine::Ref<Engine::UI::RectTransform> shakeTarget;
    /// Switched off while the button shakes (layout groups would pull it back).
    std::vector<Engine::Ref<Engine::Behaviour>> disableDuringShake;
    float popScale = 1.07f;
    float popDuration = 0.12f;
    float shakePx = 24.0f;
    float t1 = 0.06f, t2 = 0.10f, t3 = 0.08f, t4 = 0.08f;
    /// Tinted towards errorColor on a refusal (the image's own colour otherwise).
    Engine::Ref<Engine::UI::Image> materialTarget;
    Engine::Color errorColor = Engine::Color(1.0f, 0.3f, 0.3f, 1.0f);
    float matFadeIn = 0.08f, matHold = 0.06f, matFadeOut = 0.18f;

    void Inject(Engine::Resolver& resolver) override;

    bool IsOwned() const;
    bool IsEquipped() const;
    void SetOwned() const;
    void SetEquipped(bool equipped) const;

    /// Buys (gems permitting) or toggles.
    void OnClick();
    void Refresh();
    /// Every live GemCostButton refreshes.
    static void ForceRefreshAll();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Activate();
    void PlayDeny();
    void Pop();
    void RestoreAfterShake();
    void PlaySound(std::string_view clip);

    static inline std::vector<GemCostButton*> _live;
    Engine::Vector3 _baseScale = Engine::Vector3::one();
    Engine::Vector2 _restPosition;
    bool _restValid = false;
    bool _active = false;
    Engine::Color _materialColor = Engine::Color::white();
    Engine::Tweening::Sequence _denySequence;
    Engine::Tweening::Sequence _materialSequence;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Game::UI::Buttons::Others
