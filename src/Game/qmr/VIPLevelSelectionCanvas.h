#pragma once
// VIPLevelSelectionCanvas: the VIP menu a VIP player sees when the VIP screen opens: the day's
// reward (coins, second currency, tickets) with its claim button, which pulses while the reward
// waits, the countdown to the next local midnight after a claim, and one button per VIP level.

#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace Game::Shop {
class VIPController;
}

namespace Game::qmr {

class VIPLevelsMenuSelectLevelButton;

class VIPLevelSelectionCanvas : public Engine::Clonable<VIPLevelSelectionCanvas, Core::GameBehaviour> {
public:
    static inline Engine::Event<Shop::VIPController*> openCloseVIP;
    static constexpr const char* ReadyText = "Ready!";

    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Text> amount_pt_txt;
    Engine::Ref<Engine::UI::Text> amount_gemsskip_txt;
    Engine::Ref<Engine::UI::Text> amount_coins_txt;
    Engine::Ref<Engine::UI::Text> timer_text;
    Engine::Ref<Engine::UI::Button> claimBtn;
    Engine::Ref<Engine::UI::Button> closeBtn;
    Engine::Ref<Shop::VIPController> vipControllerRef;
    /// Every VIP level button among the menu's children, found when the menu is created.
    std::vector<Engine::Ref<VIPLevelsMenuSelectLevelButton>> vIPLevelsMenuSelectLevelButtons;

    void ShowPanel(bool active, Shop::VIPController* controller);
    void CloseBtn();
    void OnClaimReward();
    /// "{0:D2}h {1:D2}m {2:D2}s" of a span in seconds.
    static std::string FormatCountdown(double seconds);
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetupRewards();
    void RefreshClaim();

    float _pulseTime = 0.0f;
    bool _pulsing = false;
};

}  // namespace Game::qmr
