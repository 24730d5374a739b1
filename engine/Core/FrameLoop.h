#pragma once
// The frame loop. One Tick(realDeltaSeconds) runs a whole frame:
//   EarlyUpdate systems (input backends), input edges applied, Start of new behaviours
//   fixed steps while the scaled-time accumulator allows, each: behaviours' FixedUpdate,
//       FixedUpdate systems (physics step and its callbacks), routines waiting for a fixed step
//   Start of behaviours created during the fixed steps
//   PreUpdate systems, behaviours' Update, routines and tasks (next frame, seconds, predicates),
//   Update systems (tweens, audio), PreLateUpdate systems, behaviours' LateUpdate,
//   LateUpdate systems (camera rig), Render systems, routines waiting for the end of the frame,
//   EndOfFrame systems, deferred destroys, pending scene loads, frame count + 1.
// Systems of one phase run by ascending order, then by registration.

#include <functional>

#include "engine/Core/Subscription.h"

namespace Engine {

enum class FramePhase {
    EarlyUpdate,
    FixedUpdate,
    PreUpdate,
    Update,
    PreLateUpdate,
    LateUpdate,
    Render,
    EndOfFrame
};

class FrameLoop {
public:
    /// Runs fn in phase each frame (each fixed step for FixedUpdate) until the token goes.
    static Subscription AddSystem(FramePhase phase, int order, std::function<void()> fn);

    /// One frame; realDeltaSeconds is the real time since the previous frame (>= 0).
    static void Tick(double realDeltaSeconds);
    /// True while a Tick runs.
    static bool isInFrame();
    static FramePhase currentPhase();

    /// Destroys every scene and object (their OnDisable/OnDestroy run), stops routines and tasks,
    /// clears the scene and template registries and the engine's static events, resets Time,
    /// Input and Application. Registered systems stay (their tokens own them). For tests.
    static void Reset();

    /// Behaviours in the per-frame lists (for diagnostics and benchmarks).
    static int updateCount();
    static int fixedUpdateCount();
    static int lateUpdateCount();
};

}  // namespace Engine
