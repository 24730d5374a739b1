#pragma once
// MultiplyCoinsButton: the after-crash button whose video multiplies the flight's coins by the
// value under the swinging arrow. The panel writes multiplier every frame; the gameplay handler
// reads it when the reward arrives.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"

namespace Game::UI::Buttons::Others {

class RVButton;

class MultiplyCoinsButton : public Engine::Clonable<MultiplyCoinsButton, Core::GameBehaviour> {
public:
    static inline Engine::Event<MultiplyCoinsButton*> onRVButtonRewardAction;
    /// Raised on the press, before the video plays.
    static inline Engine::Event<MultiplyCoinsButton*> onRVButtonClicAction;

    Engine::Ref<RVButton> rvButton;
    float multiplier = 1.0f;

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Listen();
    void RVButtonRewardAction() { onRVButtonRewardAction.Invoke(this); }
    void RVButtonClicAction() { onRVButtonClicAction.Invoke(this); }

    bool _listening = false;
};

}  // namespace Game::UI::Buttons::Others
