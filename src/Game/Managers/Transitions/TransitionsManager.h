#pragma once
// TransitionsManager: runs the iris (Transition), reports through the signal hub whether it covers
// the screen (only changes are reported), and offers the out-interstitial-scene sequence. Every
// sequence it starts is tied to its destruction: once it is gone a running sequence makes no
// further step.
//
// The interstitial is awaited at most interstitialTimeoutSeconds of real time: an ad service that
// never calls back must not leave the player behind a closed iris for ever (logged, and the scene
// change goes on).

#include <string>

#include "Game/Core/GameBehaviour.h"
#include "Game/Managers/Transitions/ITransitionsManager.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Task.h"
#include "engine/Di/Lifecycle.h"

namespace Engine::UI {
class Canvas;
}
namespace Halvorn::SignalHub {
class SignalHub;
}
namespace Game::Managers::Scenes {
class IScenesManager;
}

namespace Game::Managers::Transitions {

class Transition;

class TransitionsManager : public Core::GameBehaviour,
                           public ITransitionsManager,
                           public Engine::IInjectable {
public:
    static constexpr int OptimizationSortingOrderOffset = 500;

    /// Raised at the start of every out-transition.
    Engine::Event<> OnAboutToPlayTransitionOut;
    Engine::Ref<Engine::UI::Canvas> canvas;
    Engine::Ref<Transition> transition;
    Scenes::IScenesManager* scenesManager = nullptr;
    Halvorn::SignalHub::SignalHub* signalHub = nullptr;
    /// Real seconds to wait for the interstitial's completion.
    float interstitialTimeoutSeconds = 8.0f;

    void Inject(Engine::Resolver& resolver) override;

    Engine::Routine PlayTransitionOutRoutine(float seconds) override;
    void TryToPlayTransitionIn() override;
    void PlayTransitionOutAndGoToScene(std::string_view sceneNameOrPath, bool noAd) override;

    Engine::Task<> PlayTransitionOutAsync(float seconds, Engine::CancellationToken token);
    Engine::Task<> PlayTransitionInAsync(Engine::CancellationToken token);
    Engine::Task<> PlayTransitionOutAndGoToSceneAsync(std::string sceneNameOrPath, float seconds, bool noAd,
                                                      Engine::CancellationToken token);
    Engine::Task<> ShowInterstitialAsync(Engine::CancellationToken token);

    /// Reports a change of visibility through the signal hub.
    void SetTransitionVisibleState(bool visible);
    bool transitionVisible() const { return _transitionVisible; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    Engine::CancellationToken DestroyToken() const;

    bool _transitionVisible = false;
};

}  // namespace Game::Managers::Transitions
