#pragma once
// OfflineEarnings: the panel that offers coins for the time away (at least 900 s): income
// multiplier x coins per hour x hours away (capped), times "OfflineEarningsMultiplyer" when set.
// It waits for its turn in the popup queue and never touches the wallet: a claim raises
// onRVButtonRewardAction, which the gameplay handler pays.
//
// The time away is measured on the game's clock: "exitTime" (written at every pause, stored UTC
// text; older local texts still read) up to now, counted from no earlier than the latest time the
// game has seen, so a clock moved back and forth never pays the same hours twice, and measured
// once when the panel's scene starts or the game resumes (before that time is recorded as seen).

#include <functional>
#include <optional>
#include <string>

#include "Game/Core/Config/ABConfigs/OfflineEarningsConfig.h"
#include "Game/Core/GameBehaviour.h"
#include "Game/Interfaces/IQueuedPanel.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class Canvas;
class CanvasGroup;
class Text;
}  // namespace Engine::UI
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Upgrades {
class IUpgradesManager;
}

namespace Game::UI::Buttons::Others {
class GemButton;
class RVButton;
}  // namespace Game::UI::Buttons::Others

namespace Game::qmr::Canvas {

class OfflineEarnings : public Core::GameBehaviour,
                        public Interfaces::IQueuedPanel,
                        public Engine::IInjectable {
public:
    void Inject(Engine::Resolver& resolver) override;

    static constexpr const char* ExitTimeKey = "exitTime";
    static constexpr const char* TotalEarningsKey = "TotalEarnings";
    static constexpr const char* NotCollectedKey = "NotCollected";
    static constexpr const char* MultiplierKey = "OfflineEarningsMultiplyer";
    static constexpr const char* WingmanEquippedKey = "WingmanEquipped";
    static constexpr double MinimumAwaySeconds = 900.0;

    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Managers::Upgrades::IUpgradesManager* upgradesManager = nullptr;
    Engine::Ref<Engine::UI::Canvas> canvas;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Button> rvButton;
    /// The video payment on rvButton (none: the press plays the video itself); off in the gem
    /// variant, which pays with gems alone.
    Engine::Ref<::Game::UI::Buttons::Others::RVButton> rvPayment;
    /// The gem payment on rvButton in the gem variant (its price is gemCost); none: the panel
    /// takes the gems itself.
    Engine::Ref<::Game::UI::Buttons::Others::GemButton> gemPayment;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Text> coinsText;
    Engine::Ref<Engine::UI::Text> title;
    Engine::Ref<Engine::GameObject> videoIcon;
    Engine::Ref<Engine::GameObject> gemIcon;
    Engine::Ref<Engine::UI::Text> gemText;
    std::string key = "OfflineEarnings";
    int priority = 15;

    /// Raised with the panel when the player claims; the gameplay handler pays GetTotalEarnings.
    static inline Engine::Event<OfflineEarnings*> onRVButtonRewardAction;
    static void SetHasShownThisSession(bool value) { hasShownThisSession = value; }

    /// The coins for awaySeconds: multiplier x coinsPerHour x min(hours, maxHours) x extra,
    /// in single precision, truncated.
    static int ComputeEarnings(const Core::Config::ABConfigs::OfflineEarningsConfig& config,
                               float incomeMultiplier, double awaySeconds,
                               std::optional<float> extraMultiplier);
    /// Seconds away now: from the later of the stored exit and the latest time seen; 0 without a
    /// readable exit time.
    static double MeasureAwaySeconds();

    // IQueuedPanel
    void Show(std::function<void()> onClosed) override;
    bool CanShow() override;
    std::string Key() const override { return key; }
    int Priority() const override { return priority; }

    void CanvasState(bool open);
    int GetTotalEarnings() const { return totalEarnings; }
    void CloseAndNotify();
    /// The claim (after the video, or at once in the gem variant).
    void RVButtonRewardAction();
    void Dismiss();
    double awaySeconds() const { return _awaySeconds; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    bool FeatureGate() const;
    void ComputeAndOpen();
    void HandTurnBack();
    void OnClaimPressed();
    /// The claim once paid: the amount is no longer pending and the handler is told to pay it.
    void Claim();
    void MeasureTimeAway();

    static inline bool hasShownThisSession = false;
    std::function<void()> _onClosed;
    int totalEarnings = 0;
    bool itsCurrentlyDisplayed = false;
    double _awaySeconds = 0.0;
    double _nextMarkAt = 0.0;
};

}  // namespace Game::qmr::Canvas
