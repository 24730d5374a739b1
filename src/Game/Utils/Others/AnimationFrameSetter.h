#pragma once
// AnimationFrameSetter: shows one frame of an animator state at once, for poses set from code.
// The state and its clip share one name.

#include <string>

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Animator;
}  // namespace Engine

namespace Game::Utils::Others {

class AnimationFrameSetter : public Engine::Clonable<AnimationFrameSetter, Game::Core::GameBehaviour> {
public:
    Engine::Ref<Engine::Animator> animator;
    std::string stateName;
    int frame = 0;
    /// -1: any layer.
    int layer = -1;

    /// Plays stateName on layer at frame / (clip length x frame rate) and poses it now; logs and
    /// does nothing when the controller has no clip of that name.
    void SetAnimationAtFrame();
    /// The normalised time of a frame of a clip (0 for a clip without length).
    static float NormalizedTimeOfFrame(int frame, float clipLengthSeconds, float clipFrameRate);
};

}  // namespace Game::Utils::Others
