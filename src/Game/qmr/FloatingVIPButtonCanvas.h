#pragma once
// FloatingVIPButtonCanvas: the home screen's VIP button. It opens the VIP screen and carries a "1"
// badge while a VIP player's daily reward waits. A non-VIP player sees it once per scene, from
// showFloatingAfterXDistance metres of best distance on; a VIP player every time it is asked.
// With floatingbubbleAnimation its speech bubble pops in two seconds after the button.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Tweening/Tween.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}
namespace Game::Shop {
class VIPController;
}

namespace Game::qmr {

class FloatingVIPButtonCanvas : public Engine::Clonable<FloatingVIPButtonCanvas, Core::GameBehaviour> {
public:
    static constexpr float FadeSeconds = 0.3f;
    /// Real seconds after the button until the bubble pops, and how long it takes.
    static constexpr float BubbleDelaySeconds = 2.0f;
    static constexpr float BubbleSeconds = 0.4f;

    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Button> vipFloatingButton;
    Engine::Ref<Engine::Transform> bubbleTransform;
    Engine::Ref<Engine::GameObject> notification;
    Engine::Ref<Engine::UI::Text> notificationTxt;
    bool hasShown = false;

    /// The level's set-up: with VIP on (or for a VIP player) and from show_VIP_from_lvl on, the
    /// button's object is shown and offered the active level's best distance.
    static void OfferAtLevelSetup(FloatingVIPButtonCanvas* button, Shop::VIPController* controller,
                                  Managers::Scenes::IScenesManager* scenes,
                                  Managers::PersistentDataManager* data);
    void ShowButton(bool active, Shop::VIPController* controller, float currentDistance);
    void UpdateUI(Shop::VIPController* controller);
    bool IsShowing() const;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine FadeIn();
    void PopBubble();

    Engine::Ref<Shop::VIPController> _controller;
    Engine::Tweening::Tween _bubbleTween;
    /// Offered at the level's set-up: a player found VIP later in the scene is shown it then.
    bool _offeredAtSetup = false;
};

}  // namespace Game::qmr
