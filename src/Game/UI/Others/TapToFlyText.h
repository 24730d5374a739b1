#pragma once
// TapToFlyText: the tap-to-fly invitation on the upgrade screen. It breathes in size for as long as
// it lives, fades out when a launch is lined up (Launch) and back in on the upgrade screen (Idle),
// and stays away while a slingshot, engine or income tier sequence plays.

#include "Game/Core/GameBehaviour.h"
#include "Game/Core/GameStates/GameState.h"
#include "Game/Core/IEventSubscriberDeclarator.h"
#include "engine/Core/Ref.h"
#include "engine/Tweening/Sequence.h"
#include "engine/Tweening/Tween.h"

namespace Engine::UI {
class CanvasGroup;
}

namespace Game::UI::Others {

class TapToFlyText : public Engine::Clonable<TapToFlyText, Core::GameBehaviour>,
                     public Core::IEventSubscriberDeclarator {
public:
    static constexpr float WaveScale = 0.05f;
    /// One breath, in and out.
    static constexpr float WaveSeconds = 1.5f;
    static constexpr float FadeSeconds = 0.5f;

    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

    /// Fades in and takes taps, or stops taking them and fades out fully.
    void Toggle(bool on);
    /// Restarts the breathing from the scale the text started with.
    void DoWaveSequence();

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnGameStateChanged(Core::GameStates::GameState previous, Core::GameStates::GameState next);
    void OnTierSequence(bool active);

    Engine::Tweening::Tween _toggleTween;
    Engine::Tweening::Sequence _wave;
    float _startScale = 1.0f;
    bool _started = false;
    bool _subscribed = false;
};

}  // namespace Game::UI::Others
