/*
 * Shows and hides the VIP menu, fills in the daily reward and runs its claim button and timer.
 * Awake collects the level buttons and Start wires the claim and close clicks. ShowPanel stores
 * the controller that the later steps depend on; Update then polls it every frame, so the timer
 * text, the claim button and the pulse follow the reward's state. Claiming and closing both go
 * back to the controller, which is told to turn the screen off.
 */
#include "Game/qmr/VIPLevelSelectionCanvas.h"

#include <cmath>
#include <cstdio>

#include "Game/Core/Config/ABConfigsHandler.h"
#include "Game/Shop/VIPController.h"
#include "Game/Utils/Others/ExtensionsNumbers.h"
#include "Game/qmr/VIPLevelsMenuSelectLevelButton.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"

namespace Game::qmr {

void VIPLevelSelectionCanvas::Awake() {
    // Clearing first keeps a list that already holds entries, such as one copied from another
    // menu, from collecting duplicates.
    vIPLevelsMenuSelectLevelButtons.clear();
    for (VIPLevelsMenuSelectLevelButton* b : GetComponentsInChildren<VIPLevelsMenuSelectLevelButton>(true))
        vIPLevelsMenuSelectLevelButtons.emplace_back(b);
}

void VIPLevelSelectionCanvas::Start() {
    if (Engine::UI::Button* b = claimBtn.get()) b->onClick.Subscribe(this, [this] { OnClaimReward(); });
    if (Engine::UI::Button* b = closeBtn.get()) b->onClick.Subscribe(this, [this] { CloseBtn(); });
}

void VIPLevelSelectionCanvas::ShowPanel(bool active, Shop::VIPController* controller) {
    // Hiding goes through the group alone, with alpha 0 and no input; the object is not
    // deactivated here.
    if (Engine::UI::CanvasGroup* group = canvasGroup.get()) {
        group->SetAlpha(active ? 1.0f : 0.0f);
        group->SetInteractable(active);
        group->SetBlocksRaycasts(active);
    }
    // Raised on opening and on closing alike; the argument is the controller, not the direction.
    openCloseVIP.Invoke(controller);
    if (active)
        for (const auto& ref : vIPLevelsMenuSelectLevelButtons)
            if (VIPLevelsMenuSelectLevelButton* b = ref.get()) b->Setup();
    // Must be stored before SetupRewards, which reads the coins and the claim state through it.
    // With a null controller those keep what they showed, while tickets and gems are still filled
    // from the config.
    vipControllerRef = Engine::Ref<Shop::VIPController>(controller);
    SetupRewards();
}

void VIPLevelSelectionCanvas::SetupRewards() {
    const auto& config = Core::Config::ABConfigsHandler::vIPConfig;
    if (Shop::VIPController* vip = vipControllerRef.get())
        if (Engine::UI::Text* t = amount_coins_txt.get())
            t->SetText(Utils::Others::Extensions::ToStringWithLetter(vip->DailyCoins()));
    if (Engine::UI::Text* t = amount_pt_txt.get()) t->SetText(std::to_string(config.amount_daily_tickets));
    if (Engine::UI::Text* t = amount_gemsskip_txt.get()) t->SetText(std::to_string(config.amount_daily_gems));
    RefreshClaim();
}

void VIPLevelSelectionCanvas::Update() {
    RefreshClaim();
    Engine::UI::Button* b = claimBtn.get();
    if (b == nullptr) return;
    if (_pulsing) {
        // 1 to 1.1 and back every 0.8 s, eased on a sine.
        _pulseTime += Engine::Time::unscaledDeltaTime();
        float s = 1.0f + 0.05f * (1.0f - std::cos(_pulseTime * 3.14159265f / 0.4f));
        b->transform()->SetLocalScale({s, s, 1.0f});
    } else {
        // Restarting from 0 makes the next pulse begin at scale 1 instead of jumping into the
        // middle of a swing.
        _pulseTime = 0.0f;
        b->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void VIPLevelSelectionCanvas::RefreshClaim() {
    Shop::VIPController* vip = vipControllerRef.get();
    // Until a controller has been stored, the timer, the button and the pulse flag stay as they
    // are.
    if (vip == nullptr) return;
    const bool waiting = vip->DailyRewardWaiting();
    if (Engine::UI::Text* t = timer_text.get())
        t->SetText(waiting ? std::string(ReadyText) : FormatCountdown(vip->SecondsUntilNextDailyReward()));
    if (Engine::UI::Button* b = claimBtn.get()) b->SetInteractable(waiting);
    _pulsing = waiting;
}

std::string VIPLevelSelectionCanvas::FormatCountdown(double seconds) {
    // Rounding up shows a started second as a whole one, so zero appears only when no time is
    // left: 3661.2 becomes 3662 and reads 01h 01m 02s. A negative span counts as zero.
    auto total = static_cast<long long>(std::ceil(std::max(0.0, seconds)));
    char text[40];
    std::snprintf(text, sizeof text, "%02lldh %02lldm %02llds", total / 3600, total / 60 % 60, total % 60);
    return text;
}

void VIPLevelSelectionCanvas::OnClaimReward() {
    Shop::VIPController* vip = vipControllerRef.get();
    if (vip == nullptr) return;
    vip->TryGiveDailyVIPReward();
    // The screen is turned off after the attempt, whatever came of it.
    vip->SetScreenState(false);
}

void VIPLevelSelectionCanvas::CloseBtn() {
    if (Shop::VIPController* vip = vipControllerRef.get()) vip->SetScreenState(false);
}

void VIPLevelSelectionCanvas::OnCloned(const Engine::CloneMap& map) {
    map.Remap(canvasGroup);
    map.Remap(amount_pt_txt);
    map.Remap(amount_gemsskip_txt);
    map.Remap(amount_coins_txt);
    map.Remap(timer_text);
    map.Remap(claimBtn);
    map.Remap(closeBtn);
    map.Remap(vipControllerRef);
    for (auto& ref : vIPLevelsMenuSelectLevelButtons) map.Remap(ref);
}

}  // namespace Game::qmr
