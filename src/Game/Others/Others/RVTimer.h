#pragma once
// RVTimer: a shop button usable once per cooldown. Pressing it plays a rewarded video; after the
// video it is locked for timerInterval seconds (local time, saved under timerKey), shown as a
// countdown with a progress bar. A buyer waits 360 s when purchaserConfig nerfs purchasers.

#include <string>
#include <vector>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Di/Lifecycle.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"

namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::UI::Others {
class SliderWithBackground;
}

namespace Game::Others::Others {

class RVTimer : public Engine::Clonable<RVTimer, Core::GameBehaviour>, public Engine::IInjectable {
public:
    enum class TimerType { Daily = 0, Weekly = 1 };
    enum class TimerStates { Ready = 0, CoolDown = 1 };

    static constexpr float PurchaserInterval = 360.0f;

    Engine::Ref<Engine::UI::Text> timerText;
    Engine::Ref<Engine::UI::Text> rvText;
    Engine::Ref<UI::Others::SliderWithBackground> progressSlider;
    Engine::Ref<Engine::GameObject> ButtonBackground;
    float timerInterval = 600.0f;
    std::string timerKey;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Engine::Ref<Engine::UI::Button> button;
    TimerType timerType = TimerType::Daily;
    TimerStates timerState = TimerStates::CoolDown;

    void Inject(Engine::Resolver& resolver) override;

    void OnPress();
    /// Runs after a watched video: the cooldown starts now (saved).
    virtual void DoRewardAction();
    bool IsVisible() const;
    void SetProgressBarFillAmount(float f);
    /// The countdown text for a remaining time, in this timer's format.
    std::string FormatRemaining(double seconds) const;
    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    /// One frame's display: the cooldown's countdown and bar, or the ready caption.
    void UpdateDisplay();

private:
    std::vector<Engine::Ref<Engine::UI::CanvasGroup>> _parentCanvasGroups;
    bool _showed = false;
    bool _wasVisible = false;
    bool _awoken = false;
};

}  // namespace Game::Others::Others
