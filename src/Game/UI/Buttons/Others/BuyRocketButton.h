#pragma once
// BuyRocketButton: sells one rocket level on the current level for a rewarded video or gems
// (never for coins); the static event onUpgradedRocket tells the plane, which shows the new level at
// once. What the widget shows is one of two views, picked once when the button is created:
// improvedUIView when upgradesUiImprovementsConfig is on, else defaultView (the other one's object
// is switched off). The chosen view's video button and gem button pay.

#include "Game/UI/Buttons/Others/BoostUpgradeButton.h"
#include "engine/Core/Event.h"

namespace Game::UI::Buttons::Others {

class BuyRocketButtonViewBase;
class BuyRocketButtonViewDefault;
class BuyRocketButtonViewV2;

class BuyRocketButton final : public Engine::Clonable<BuyRocketButton, BoostUpgradeButton> {
public:
    /// Raised after a level was granted.
    static inline Engine::Event<> onUpgradedRocket;

    Engine::Ref<BuyRocketButtonViewDefault> defaultView;
    Engine::Ref<BuyRocketButtonViewV2> improvedUIView;
    /// Pressable as far as the gameplay handler's moves allow (ToggleInteractable).
    bool IsInteractable = true;

    BuyRocketButton() = default;
    BuyRocketButton(const BuyRocketButton& other);

    /// The view the button drives (chosen on first use); null when the scene gave none.
    BuyRocketButtonViewBase* View();
    /// On: the current payment button; off: none.
    void SetButtonsEnabled(bool on);
    void ToggleInteractable(bool on);
    /// A press on the view's video button.
    void OnClicked() override;

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    Managers::Upgrades::UpgradeType Type() const override { return Managers::Upgrades::UpgradeType::Rocket; }
    void AnnounceUpgrade() override { onUpgradedRocket.Invoke(); }
    /// Two gems above the rocket level; the gem button's own rise keeps it there.
    int StartingGemPrice(int level) const override { return level + 2; }

    void Awake() override;
    void Start() override;
    void ShowLevel(int level, bool locked) override;
    void ShowBuyButtons(bool gems) override;
    void ShowInteractable(bool on) override;
    void OnUpgradedView() override;
    void OnVideoUnavailable() override;

private:
    void SelectView();
    Engine::Ref<BuyRocketButtonViewBase> _view;
    bool _isViewSelected = false;
    bool _viewListening = false;
};

}  // namespace Game::UI::Buttons::Others
