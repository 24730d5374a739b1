#pragma once
// PermanentDoubleCoinsOfferWindow: the strip on the after-crash panel that offers double coins
// forever. It starts folded in each scene; each crash panel writes the doubled payout into its
// text and, when the offer may show, unfolds it (bouncing). Owning double coins removes it.

#include <string>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Numerics/BigInteger.h"

namespace Engine::UI {
class RectTransform;
class Text;
}  // namespace Engine::UI
namespace Game::Managers {
class PersistentDataManager;
}

namespace Game::UI::Others {

class PermanentDoubleCoinsOfferWindow : public Core::GameBehaviour, public Engine::IInjectable {
public:
    static constexpr float UnfoldSeconds = 0.75f;

    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Engine::Ref<Engine::UI::RectTransform> backgroundRectTransform;
    Engine::Ref<Engine::UI::Text> text;
    /// The unfolded height, taken when created.
    float originalBackgroundRectTransformHeight = 0.0f;

    void Inject(Engine::Resolver& resolver) override;
    void Toggle(bool on, float tweenSeconds);
    /// "Collect <sprite=0> {short doubled amount} now and double your coins FOREVER!"
    void SetText(const Engine::BigInteger& doubledCoinsAmount);
    static std::string OfferText(const Engine::BigInteger& doubledCoinsAmount);
    void OnCrashPanelRequested(Engine::BigInteger coins);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription _doubleCoinsListener;
    bool _listening = false;
};

}  // namespace Game::UI::Others
