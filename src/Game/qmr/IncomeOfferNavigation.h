#pragma once
// IncomeOfferNavigation: the income offer's floating button. While an offer runs it shows the
// time left and does not react; at the end it fades away for the rest of the scene. It is revealed
// once per scene when the level condition holds (best progress or a struggling player). An offer
// whose start lies after now (the clock went back) has ended. The button never touches the piggy
// bank's forced-display state: that belongs to the piggy bank's own button.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class Button;
class CanvasGroup;
class Text;
}  // namespace Engine::UI
namespace Game::Managers {
class PersistentDataManager;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}

namespace Game::qmr {

namespace Canvas {
class IncomeOffer;
}

class IncomeOfferNavigation : public Core::GameBehaviour, public Engine::IInjectable {
public:
    Managers::Scenes::IScenesManager* scenesManager = nullptr;
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Button> incomeFloatingButton;
    Engine::Ref<Engine::UI::Text> timerTxt;
    Engine::Ref<Canvas::IncomeOffer> view;
    bool hasShown = false;

    /// Raised by the panel when the video reward arrives.
    static inline Engine::Event<> onClickStartOffer;

    /// The reveal's level condition for a level counter, best progress and skill index.
    static bool LevelConditionHolds(int levelCounter, float progress, int skillIndex);

    void Inject(Engine::Resolver& resolver) override;
    void StartOfferIfNeeded();
    /// Seconds left of the stored offer (0 when none runs).
    double RemainingSeconds() const;
    bool IsCounting() const { return static_cast<bool>(countdownRoutine); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool HasStoredStart() const;
    void Resume();
    void UpdateLabel();
    void TryReveal();
    void Expire();
    Engine::Routine CountdownRoutine();

    Engine::Coroutine countdownRoutine;
};

}  // namespace Game::qmr
