#pragma once
// IncomeOffer: the income offer's queued panel. After a rewarded video, for offerDurationSc
// seconds every flight pays multiplier x distance coins on top (the payout reads the running offer
// from the save game). The panel also shows a decorative countdown ("IncomeOffer_FakeCooldownEnd",
// stored UTC text; older tick texts still read) that restarts whenever it has run out.

#include <functional>
#include <string>

#include "Game/Core/GameBehaviour.h"
#include "Game/Interfaces/IQueuedPanel.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class Button;
class CanvasGroup;
class Text;
}  // namespace Engine::UI
namespace Game::Managers {
class PersistentDataManager;
}

namespace Game::UI::Buttons::Others {
class RVButton;
}

namespace Game::qmr::Canvas {

class IncomeOffer : public Core::GameBehaviour, public Interfaces::IQueuedPanel, public Engine::IInjectable {
public:
    static constexpr const char* FakeTimerKey = "IncomeOffer_FakeCooldownEnd";

    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Button> rvButton;
    /// The video payment on rvButton (none: the press plays the video itself).
    Engine::Ref<::Game::UI::Buttons::Others::RVButton> rvPayment;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Text> timerTxt;
    Engine::Ref<Engine::UI::Text> myBonusTxt;
    Engine::Ref<Engine::UI::Text> offerDurationTxt;
    int offerCooldownSeconds = 300;

    static inline Engine::Event<> onStartOffer;

    /// "+50% !" for 1.5.
    static std::string BonusText(float multiplier);
    /// "for 5 min" for 300 (minutes rounded, halves to even).
    static std::string DurationText(int offerDurationSc);
    /// "{0:00}:{1:00}" of the remaining seconds, rounded up.
    static std::string TimerText(double remainingSeconds);

    void Inject(Engine::Resolver& resolver) override;
    void Show(std::function<void()> onClosed) override;
    bool CanShow() override;
    std::string Key() const override { return "IncomeOffer"; }

    void OpenPanel();
    void ClosePanel();
    void StartOffer();
    float GetRemainingFakeCooldown() const;
    bool IsFakeTimerOnCooldown() const { return GetRemainingFakeCooldown() > 0.0f; }
    bool IsOpen() const { return _open; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void RestartFakeCooldown();
    std::function<void()> onClose;
    bool _open = false;
};

}  // namespace Game::qmr::Canvas
