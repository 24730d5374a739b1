#pragma once
// UIPopMotion: plays the power launch's pop-up on the engine UI: each time its clip is played the
// picture grows in, holds and fades away.

#include "Game/qmr/UIPop.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/UI/CanvasGroup.h"

namespace Game::Content::Screens {

class UIPopMotion : public Engine::Clonable<UIPopMotion, Engine::Behaviour> {
public:
    static constexpr float GrowSeconds = 0.15f;
    static constexpr float ShowSeconds = 1.2f;

    Engine::Ref<qmr::UIPop> pop;
    Engine::Ref<Engine::UI::CanvasGroup> group;

    /// Scale and alpha at t seconds into the pop (t past ShowSeconds: gone).
    static float ScaleAt(float seconds);
    static float AlphaAt(float seconds);

    void OnCloned(const Engine::CloneMap& map) override {
        map.Remap(pop);
        map.Remap(group);
    }

protected:
    void Update() override;

private:
    int _seenPlays = 0;
    float _time = -1.0f;
};

}  // namespace Game::Content::Screens
