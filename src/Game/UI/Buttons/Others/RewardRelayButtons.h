#pragma once
// The two end-of-flight buttons that only tell the gameplay handler (the one payer) what the
// player chose:
//   DoubleCoinsButton  a video paid through its RVButton doubles the flight's coins
//   CollectX2Button    a plain press collects them doubled

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"

namespace Game::UI::Buttons::Others {

class RVButton;

class DoubleCoinsButton : public Engine::Clonable<DoubleCoinsButton, Core::GameBehaviour> {
public:
    static inline Engine::Event<DoubleCoinsButton*> onRVButtonRewardAction;

    Engine::Ref<RVButton> rvButton;

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnReward() { onRVButtonRewardAction.Invoke(this); }
};

class CollectX2Button : public Engine::Clonable<CollectX2Button, Core::GameBehaviour> {
public:
    static inline Engine::Event<CollectX2Button*> onPressed;

    Engine::Ref<Engine::UI::Button> button;

    void OnCloned(const Engine::CloneMap& map) override {
        map.Remap(button);
        _listening = false;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    /// Builders set the button after adding the component.
    void Listen();
    void OnClick() { onPressed.Invoke(this); }

    bool _listening = false;
};

}  // namespace Game::UI::Buttons::Others
