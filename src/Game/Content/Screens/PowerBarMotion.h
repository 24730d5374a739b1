#pragma once
// PowerBarMotion: plays the power bar's clips on the engine UI. While the arrow's clip plays the
// arrow swings from side to side (the bar reads its angle); "UIOff" fades the bar out and hides it.

#include "Game/qmr/PowerBar.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/UI/CanvasGroup.h"

namespace Game::Content::Screens {

class PowerBarMotion : public Engine::Clonable<PowerBarMotion, Engine::Behaviour> {
public:
    /// Full swings per second (left to right and back).
    static constexpr float SwingsPerSecond = 0.8f;
    static constexpr float MaxAngle = 90.0f;
    static constexpr float FadeSeconds = 0.3f;

    Engine::Ref<qmr::PowerBar> bar;
    Engine::Ref<Engine::UI::CanvasGroup> group;

    /// The arrow's angle at t seconds into the swing: upright at 0, a quarter turn at the ends.
    static float SwingAngle(float seconds);

    void OnCloned(const Engine::CloneMap& map) override {
        map.Remap(bar);
        map.Remap(group);
    }

protected:
    void Update() override;

private:
    float _swing = 0.0f;
    float _fade = -1.0f;
};

}  // namespace Game::Content::Screens
