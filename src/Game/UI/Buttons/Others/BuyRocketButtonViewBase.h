#pragma once
// BuyRocketButtonViewBase: what a look of the rocket buy button shows for its controller
// (BuyRocketButton): the level, the lock, the buy text, and which payment button is up. The
// controller picks one view when it is created and drives only that one; a view never grants
// anything itself.

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine::UI

namespace Game::UI::Buttons::Others {

class BuyRocketButton;
class GemButton;
class RVButton;

class BuyRocketButtonViewBase : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<RVButton> rvButton;
    Engine::Ref<GemButton> gemButton;
    Engine::Ref<Engine::UI::Text> levelText;
    Engine::Ref<Engine::UI::Text> buttonBuyText;
    Engine::Ref<Engine::UI::Image> buttonShineImage;
    /// The video button's strip; it shares its place with the gem button.
    Engine::Ref<Engine::GameObject> videoStripObject;

    BuyRocketButtonViewBase() = default;
    BuyRocketButtonViewBase(const BuyRocketButtonViewBase& other);

    /// The controller the view answers to (read for CanUpgrade).
    BuyRocketButton* Controller() const;

    virtual void Init(BuyRocketButton* controller);
    /// On: the payment button of the current variant; off: none.
    virtual void SetBuyButtonsEnabled(bool on);
    /// "LVL {level + 1}".
    virtual void UpdateLevelText(int level);
    virtual void ToggleLocked(bool /*isLocked*/) {}
    /// The player's "Capital.Unlock" while locked, else "Capital.Upgrade".
    virtual void UpdateBuyText(bool isLocked);
    virtual void OnUpgradedRocket() {}
    /// The shine follows on.
    virtual void ToggleGroupInteractable(bool on);
    /// The video button without gems, the gem button with them.
    virtual void SetBuyButtonType();
    virtual void DisableBuyButtons();
    /// A press found no video to show.
    virtual void OnClickUnavailableRV() {}

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    /// Enables the video button (tracking its shown notice afresh) or disables it.
    void ToggleVideoButton(bool on);
    void ToggleGemButton(bool on);

private:
    Engine::Ref<BuyRocketButton> _controller;
};

}  // namespace Game::UI::Buttons::Others
