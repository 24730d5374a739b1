#pragma once
// Advances animators and clip animations once per frame, in the PreLateUpdate phase (after the
// behaviours' Update and the tweens, before LateUpdate). Installed on first use.

namespace Engine {

class AnimationSystem {
public:
    static void EnsureInstalled();
    /// One frame of animation with the given deltas (what the frame hook runs).
    static void Step(float scaledDeltaTime, float unscaledDeltaTime);
    static constexpr int FrameOrder = 0;
};

}  // namespace Engine
