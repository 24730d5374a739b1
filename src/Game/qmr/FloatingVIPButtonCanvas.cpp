/*
 * Decides when the VIP button appears, fades it in and keeps its badge current. Level set-up and a
 * purchase both lead to ShowButton, which applies the distance and once-only rules, remembers the
 * controller and starts the animations. The canvas group takes no input until the fade is
 * complete. Static VIP events drive the later updates, so the subscriptions last only while the
 * component is enabled.
 */
#include "Game/qmr/FloatingVIPButtonCanvas.h"

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Shop/VIPController.h"
#include "Game/qmr/VIPLevelSelectionCanvas.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Tweening/Tweens.h"

namespace Game::qmr {

void FloatingVIPButtonCanvas::Start() {
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

void FloatingVIPButtonCanvas::OfferAtLevelSetup(FloatingVIPButtonCanvas* button,
                                                Shop::VIPController* controller,
                                                Managers::Scenes::IScenesManager* scenes,
                                                Managers::PersistentDataManager* data) {
    if (button == nullptr || controller == nullptr || scenes == nullptr) return;
    const auto& config = Core::Config::ABConfigsHandler::vIPConfig;
    if (!config.enabled && !controller->IsVIP) return;
    if (scenes->GetLevelIndexWithCurrentLevelCounter() < config.show_VIP_from_lvl) return;
    button->gameObject()->SetActive(true);
    button->_offeredAtSetup = true;
    // Without saved data the best distance counts as 0, which a non-VIP player passes only if the
    // threshold is 0 or less.
    const float best =
        data != nullptr ? data->GetLevelCurrentBestDistance(scenes->GetActiveScenePath()) : 0.0f;
    button->ShowButton(true, controller, best);
}

void FloatingVIPButtonCanvas::OnEnable() {
    GameBehaviour::OnEnable();
    VIPLevelSelectionCanvas::openCloseVIP.Subscribe(this, [this](Shop::VIPController* c) { UpdateUI(c); });
    // The distance of 0 does not matter once the controller reports IsVIP, since only non-VIP
    // players are held to the threshold.
    Shop::VIPController::OnVipPurchased.Subscribe(
        this, [this](Shop::VIPController* c) { ShowButton(false, c, 0.0f); });
    // The store may tell that the player is VIP only after the level's set-up.
    Shop::VIPController::OnVipActivated.Subscribe(this, [this](bool vip) {
        Shop::VIPController* c = _controller.get();
        if (vip && _offeredAtSetup && c != nullptr && !IsShowing()) ShowButton(false, c, 0.0f);
    });
}

void FloatingVIPButtonCanvas::OnDisable() {
    // These events are static and outlive the component; a handler left behind would run with a
    // dangling this.
    VIPLevelSelectionCanvas::openCloseVIP.Unsubscribe(this);
    Shop::VIPController::OnVipPurchased.Unsubscribe(this);
    Shop::VIPController::OnVipActivated.Unsubscribe(this);
    GameBehaviour::OnDisable();
}

void FloatingVIPButtonCanvas::ShowButton(bool /*active*/, Shop::VIPController* controller,
                                         float currentDistance) {
    if (controller == nullptr) return;
    const bool vip = controller->IsVIP;
    // With a threshold of 500, a best of 499 is refused and 500 is accepted. A refusal leaves
    // hasShown false, so a later call may still succeed.
    if (!vip &&
        (hasShown || currentDistance < Core::Config::ABConfigsHandler::vIPConfig.showFloatingAfterXDistance))
        return;
    hasShown = true;
    _controller = Engine::Ref<Shop::VIPController>(controller);
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        StartRoutine(FadeIn());
    }
    if (Core::Config::ABConfigsHandler::vIPConfig.floatingbubbleAnimation) PopBubble();
    if (Engine::UI::Button* b = vipFloatingButton.get()) {
        // Removes the handler of an earlier call first; otherwise a VIP player shown the button
        // twice would trigger the click action twice.
        b->onClick.Unsubscribe(this);
        b->onClick.Subscribe(this, [this] {
            if (Shop::VIPController* c = _controller.get()) c->OnVIPDisplayStateChanged(true);
        });
    }
    UpdateUI(controller);
}

// Uses unscaled time, so the fade also runs while the game is paused: after 0.15 s alpha is 0.5.
// The loop ends without writing 1, so the block after it sets the final alpha and turns input on.
// The group is fetched anew after each wait because it may be gone by then.
Engine::Routine FloatingVIPButtonCanvas::FadeIn() {
    float elapsed = 0.0f;
    while (elapsed < FadeSeconds) {
        if (Engine::UI::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(elapsed / FadeSeconds);
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::unscaledDeltaTime();
    }
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

void FloatingVIPButtonCanvas::PopBubble() {
    Engine::Transform* bubble = bubbleTransform.get();
    if (bubble == nullptr) return;
    // Stops a pop still under way, or two tweens would drive the same scale.
    _bubbleTween.Kill();
    bubble->SetLocalScale(Engine::Vector3::zero());
    // The bubble stays at scale zero, and so unseen, through the delay. OutBack then overshoots 1
    // briefly before settling.
    _bubbleTween = Engine::Tweening::Tweens::Scale(bubble, 1.0f, BubbleSeconds)
                       .SetDelay(BubbleDelaySeconds)
                       .SetEase(Engine::Tweening::Ease::OutBack)
                       .SetUpdate(true)
                       .SetLink(this);
}

void FloatingVIPButtonCanvas::UpdateUI(Shop::VIPController* controller) {
    const bool badge = controller != nullptr && controller->IsVIP && controller->DailyRewardWaiting();
    if (Engine::GameObject* n = notification.get()) n->SetActive(badge);
    if (Engine::UI::Text* t = notificationTxt.get(); t != nullptr && badge) t->SetText("1");
}

// Alpha is still 0 in the first step of a fade, so this turns true only from the next step on.
bool FloatingVIPButtonCanvas::IsShowing() const {
    const Engine::UI::CanvasGroup* group = canvasGroup.get();
    return group != nullptr && gameObject()->activeInHierarchy() && group->alpha() > 0.0f;
}

void FloatingVIPButtonCanvas::OnCloned(const Engine::CloneMap& map) {
    // The references have to be moved to the clone's own objects, or it would fade and badge the
    // original. The flags are cleared so the clone gets its own single showing.
    map.Remap(canvasGroup);
    map.Remap(vipFloatingButton);
    map.Remap(notification);
    map.Remap(notificationTxt);
    map.Remap(bubbleTransform);
    hasShown = false;
    _offeredAtSetup = false;
    _bubbleTween = {};
}

}  // namespace Game::qmr
