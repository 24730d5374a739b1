/*
 * Moves the player between the hangar scene and the levels. isHangar guards both directions: it
 * blocks opening and is required for the scene change on exit. A manager that is null is skipped,
 * and its part of the step does not happen.
 */
#include "Game/qmr/HangarNavigation.h"

#include "Game/Managers/PersistentData/PersistentDataManager.h"
#include "Game/Managers/Scenes/IScenesManager.h"
#include "Game/Managers/Transitions/ITransitionsManager.h"
#include "Game/Signals/HangarOpenRequestedSignal.h"
#include "Halvorn/SignalHub/SignalHub.h"
#include "engine/Di/Resolver.h"

namespace Game::qmr {

void HangarNavigation::Inject(Engine::Resolver& resolver) {
    transitionsManager = resolver.Resolve<Managers::Transitions::ITransitionsManager>();
    scenesManager = resolver.Resolve<Managers::Scenes::IScenesManager>();
    persistentDataManager = resolver.Resolve<Managers::PersistentDataManager>();
}

bool HangarNavigation::isHangar() const {
    const bool replaying =
        persistentDataManager != nullptr && persistentDataManager->ReplayingLevelFromHangar();
    return replaying || (scenesManager != nullptr && scenesManager->GetActiveScenePath() == hangarScene);
}

void HangarNavigation::OpenHangar() {
    if (isHangar()) return;
    // The signal goes out before the transition starts, and also when there is no transitions
    // manager.
    Halvorn::SignalHub::SignalHub::Get<Signals::HangarOpenRequestedSignal>().Dispatch();
    if (transitionsManager != nullptr) transitionsManager->PlayTransitionOutAndGoToScene(hangarScene, true);
}

void HangarNavigation::ExitHangar() {
    if (isHangar() && scenesManager != nullptr) scenesManager->GoToCurrentLevelCounterLevel();
    // Cleared last, because isHangar above reads this flag: clearing it first would keep the exit
    // from a replayed level from changing the scene.
    if (persistentDataManager != nullptr) persistentDataManager->SetReplayingLevelFromHangar(false);
}

}  // namespace Game::qmr
