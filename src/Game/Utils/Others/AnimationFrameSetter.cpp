/*
 * Turns a frame number into a normalised time and poses the animator there at once.
 */
#include "Game/Utils/Others/AnimationFrameSetter.h"

#include "Game/Utils/Others/ExtensionsTweens.h"
#include "engine/Animation/AnimationClip.h"
#include "engine/Animation/Animator.h"
#include "engine/Core/Debug.h"

namespace Game::Utils::Others {

// Frame 15 of a 0.5 s clip at 60 frames per second gives 15 / 30 = 0.5. The result is not clamped,
// so a frame past the end gives more than 1.
float AnimationFrameSetter::NormalizedTimeOfFrame(int frame, float clipLengthSeconds, float clipFrameRate) {
    const float frames = clipLengthSeconds * clipFrameRate;
    return frames > 0.0f ? static_cast<float>(frame) / frames : 0.0f;
}

void AnimationFrameSetter::SetAnimationAtFrame() {
    Engine::Animator* target = animator.get();
    if (target == nullptr) return;
    std::shared_ptr<Engine::AnimationClip> clip = Extensions::GetAnimationClip(target, stateName);
    if (clip == nullptr) {
        Engine::Debug::LogWarning("[AnimationFrameSetter] no clip named '" + stateName + "'");
        return;
    }
    target->Play(stateName, layer, NormalizedTimeOfFrame(frame, clip->length(), clip->frameRate));
    // A zero-length update applies the pose now without advancing the animation.
    target->Update(0.0f);
}

}  // namespace Game::Utils::Others
