#pragma once
// BuyRocketButtonViewV2: the improved look of the rocket buy button, chosen by
// upgradesUiImprovementsConfig. The payment buttons sit in buttonObject, shown only while the
// rocket can still be bought on this level load; once bought, a tap on the widget (caught by
// upgradeUnavailableButton, which lies outside the view's canvas group so it hears taps while the
// rest is dimmed) says to fly again. A press that finds no video shakes the widget.

#include "Game/UI/Buttons/Others/BuyRocketButtonViewBase.h"
#include "engine/Core/Subscription.h"
#include "engine/Di/Lifecycle.h"
#include "engine/Tweening/Tween.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
}
namespace Halvorn::UIFramework {
class UIFrame;
}
namespace Game::Managers::RemoteConfigs {
class IRemoteConfigsManager;
}

namespace Game::UI::Buttons::Others {

class BuyRocketButtonViewV2 final : public Engine::Clonable<BuyRocketButtonViewV2, BuyRocketButtonViewBase>,
                                    public Engine::IInjectable {
public:
    /// The payment buttons' holder.
    Engine::Ref<Engine::GameObject> buttonObject;
    Engine::Ref<Engine::GameObject> levelTextHolder;
    /// Laid over the widget, below buttonObject.
    Engine::Ref<Engine::UI::Button> upgradeUnavailableButton;
    /// Not owned; from the container.
    Halvorn::UIFramework::UIFrame* uiFrame = nullptr;
    const Managers::RemoteConfigs::IRemoteConfigsManager* remoteConfigsManager = nullptr;

    BuyRocketButtonViewV2() = default;
    BuyRocketButtonViewV2(const BuyRocketButtonViewV2& other);

    void Inject(Engine::Resolver& resolver) override;

    /// Also starts listening to upgradeUnavailableButton.
    void Init(BuyRocketButton* controller) override;
    /// The video button only while the rocket can be bought; buttonObject while the group is
    /// pressable and it can.
    void SetBuyButtonType() override;
    void DisableBuyButtons() override;
    void ToggleLocked(bool isLocked) override;
    /// The shine and buttonObject follow on.
    void ToggleGroupInteractable(bool on) override;
    void OnUpgradedRocket() override;
    /// Shakes the widget: 0.75 s, strength 30, vibrato 10.
    void OnClickUnavailableRV() override;
    /// A tap after this load's purchase: "Rocket.Message.FlyAgainToUpgrade" when toasts are on.
    void OnClickUpgradeUnavailable();

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    bool CanUpgrade() const;
    Engine::Subscription _unavailableClick;
    Engine::Tweening::Tween _shake;
};

}  // namespace Game::UI::Buttons::Others
