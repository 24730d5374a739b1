#pragma once
// FloatingVIPButtonCanvas: the home screen's VIP button. It opens the VIP screen and carries a "1"
// badge while a VIP player's daily reward waits. A non-VIP player sees it once per scene, from
// showFloatingAfterXDistance metres of best distance on; a VIP player every time it is asked.

#include <functional>
#include <optional>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace Game::Shop {
class VIPController;
}

namespace Game::qmr {

class FloatingVIPButtonCanvas : public Engine::Clonable<FloatingVIPButtonCanvas, Core::GameBehaviour> {
public:
    static constexpr float FadeSeconds = 0.3f;

    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Button> vipFloatingButton;
    Engine::Ref<Engine::GameObject> notification;
    Engine::Ref<Engine::UI::Text> notificationTxt;
    bool hasShown = false;
    /// Asked once the scene has started: the level's best distance when the button may show
    /// (VIP on, or a VIP player, from the configured level on), nothing otherwise.
    std::function<std::optional<float>()> offerAtStart;
    Engine::Ref<Shop::VIPController> controllerAtStart;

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

    Engine::Ref<Shop::VIPController> _controller;
};

}  // namespace Game::qmr
