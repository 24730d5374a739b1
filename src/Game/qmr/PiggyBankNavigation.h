#pragma once
// PiggyBankNavigation: the piggy bank's floating button: the fill percentage, a reveal once the
// first level is behind the player, and the forced pushes of the bank's panel at half, full and
// (after minutesToOffer) as the discounted offer. A forced-state stamp after now (the clock went
// back) is stamped again now, so the offer waits one interval, never longer.

#include "Game/Core/GameBehaviour.h"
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
namespace Corvane::PiggyBank {
class PiggyBankView;
}

namespace Game::qmr {

class PiggyBankNavigation : public Core::GameBehaviour, public Engine::IInjectable {
public:
    Managers::PersistentDataManager* persistentDataManager = nullptr;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Button> piggyFloatingButton;
    Engine::Ref<Engine::UI::Text> percentage;
    bool hasShown = false;
    Engine::Ref<Corvane::PiggyBank::PiggyBankView> view;

    void Inject(Engine::Resolver& resolver) override;
    /// The forced-display step; true when the view was queued.
    bool ForcedDisplayCheck();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdatePercentage();
};

}  // namespace Game::qmr
