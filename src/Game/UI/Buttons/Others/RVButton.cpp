/*
 * Turns a press into a payment and then into rewardAction, and reports to the SDK when the button
 * comes into view. Start collects the canvas groups above the button, and _initialized holds
 * Update back until that is done and a frame has passed. From then on Update compares this frame's
 * visibility with the last one. _listening tracks the press subscription across OnEnable, Start,
 * ToggleEnabled and OnDisable, so one press is handled once.
 */
#include "Game/UI/Buttons/Others/RVButton.h"

#include "Game/Managers/Analytics/MyAnalyticsManager.h"
#include "Game/Managers/Currency/ICurrencyManager.h"
#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/RemoteConfigs/IRemoteConfigsManager.h"
#include "Game/UI/Popups/TinyMessage/TinyMessageUtils.h"
#include "Game/Utils/Others/Utils.h"
#include "Halvorn/UIFramework/UIFrame.h"
#include "engine/Core/GameObject.h"
#include "engine/Di/Resolver.h"
#include "platform/PublisherSdk/PublisherSdk.h"

namespace Game::UI::Buttons::Others {

void RVButton::Inject(Engine::Resolver& resolver) {
    currencyManager = resolver.Resolve<Managers::Currency::ICurrencyManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
    uiFrame = resolver.Resolve<Halvorn::UIFramework::UIFrame>();
    remoteConfigsManager = resolver.Resolve<Managers::RemoteConfigs::IRemoteConfigsManager>();
    // A scope without analytics keeps the reporter it was given.
    if (auto* analytics = resolver.Resolve<Managers::Analytics::MyAnalyticsManager>()) myAnalyticsManager = analytics;
}

void RVButton::OnEnable() {
    GameBehaviour::OnEnable();
    Listen();
}

void RVButton::Listen() {
    if (Engine::UI::Button* b = button.get(); b != nullptr && !_listening) {
        b->onClick.Subscribe(this, &RVButton::OnPressed);
        _listening = true;
    }
}

void RVButton::OnDisable() {
    if (Engine::UI::Button* b = button.get(); b != nullptr && _listening)
        b->onClick.Unsubscribe(this, &RVButton::OnPressed);
    _listening = false;
    // Forgetting the visibility state makes the next enabled period count as a new showing.
    _showed = false;
    _wasVisible = false;
    GameBehaviour::OnDisable();
}

void RVButton::Start() {
    Listen();
    GameBehaviour::StartRoutine(StartRoutine());
}

// Walks from the parent upwards, so a canvas group on this object itself is not collected. The
// list is built once here, so a later move under another parent is not noticed.
Engine::Routine RVButton::StartRoutine() {
    parentCanvasGroups.clear();
    for (Engine::Transform* t = transform()->parent(); t != nullptr; t = t->parent())
        for (auto* group : t->gameObject()->GetComponents<Engine::UI::CanvasGroup>())
            parentCanvasGroups.emplace_back(group);
    co_await WaitOneFrameRoutine();
    _initialized = true;
}

bool RVButton::IsVisible() const {
    if (!gameObject()->activeInHierarchy()) return false;
    if (const Engine::UI::Button* b = button.get(); b != nullptr && !b->gameObject()->activeInHierarchy())
        return false;
    for (const auto& ref : parentCanvasGroups) {
        const Engine::UI::CanvasGroup* group = ref.get();
        // Only full transparency hides the button: a group at alpha 0.01 still counts as visible,
        // and a destroyed or disabled group is passed over.
        if (group != nullptr && group->enabled() && group->alpha() <= 0.0f) return false;
    }
    return true;
}

void RVButton::Update() {
    if (!_initialized) return;
    const bool visible = IsVisible();
    // Visible, visible, hidden, visible over four frames reports on the first and the fourth:
    // _showed blocks the second, and the hidden frame clears it.
    if (visible && !_showed) {
        Platform::PublisherSdk::PublisherSdk::Get().Analytics().NotifyRewardedVideoButtonShown(rvType);
        _showed = true;
    }
    if (!visible && _wasVisible) _showed = false;
    _wasVisible = visible;
}

void RVButton::ToggleEnabled(bool on) {
    if (Engine::UI::Image* icon = videoIconImage.get()) icon->gameObject()->SetActive(on);
    SetEnabled(on);
    if (Engine::UI::Button* b = button.get()) {
        // SetEnabled may already have attached the listener through OnEnable, so it is removed
        // first and added back once; otherwise one press could pay twice.
        b->onClick.Unsubscribe(this, &RVButton::OnPressed);
        _listening = false;
        if (on) {
            b->onClick.Subscribe(this, &RVButton::OnPressed);
            _listening = true;
        }
    }
    if (!on) ResetShown();
}

void RVButton::ResetShown() {
    _showed = false;
    _wasVisible = false;
}

// Does not check that a skipit is held; OnPressed does so before it gets here. onUsedSkipit is
// raised before rewardAction runs.
void RVButton::SpendSkipit() {
    if (currencyManager != nullptr) currencyManager->AddSkipits(-1);
    if (myAnalyticsManager != nullptr) myAnalyticsManager->OnSkipitItemTransactionToCard(-1, rvType);
    onUsedSkipit.Invoke(this);
}

void RVButton::UseSkipitToDoRewardAction() {
    SpendSkipit();
    rewardAction.Invoke();
}

void RVButton::OnPressed() {
    if (canUseSkipits && persistentDataManager != nullptr && persistentDataManager->HasAnySkipits()) {
        UseSkipitToDoRewardAction();
    } else {
        // The callbacks hold a Ref instead of this, because the video can end after the button is
        // gone; they then do nothing.
        Engine::Ref<RVButton> self(this);
        GameBehaviour::StartRoutine(Utils::Others::Utils::TryToWatchRVToDoRewardActionRoutine(
            rvType,
            [self] {
                if (RVButton* b = self.get()) b->rewardAction.Invoke();
            },
            [self](bool available) {
                if (RVButton* b = self.get()) b->OnVideoAvailability(available);
            }));
    }
    clickAction.Invoke();
}

void RVButton::OnVideoAvailability(bool available) {
    if (available) return;
    onClickUnavailableAd.Invoke();
    if (showTinyMessageOnVideoUnavailable)
        Popups::TinyMessage::TinyMessageUtils::ShowLocalizedIfEnabled(uiFrame, remoteConfigsManager,
                                                                      "Message.NoAdAvailable");
}

void RVButton::OnCloned(const Engine::CloneMap& map) {
    map.Remap(button);
    map.Remap(videoIconImage);
    // The clone's owner must add its own handlers; any carried over from the source would run the
    // source's reward on the clone's press.
    rewardAction.Clear();
    clickAction.Clear();
    onClickUnavailableAd.Clear();
    parentCanvasGroups.clear();
    _initialized = _showed = _wasVisible = _listening = false;
}

}  // namespace Game::UI::Buttons::Others
