#pragma once
// LevelStartDirector: stands in for the gameplay handler's part of a level's start while that
// handler is not in the scene. At start it aims the gameplay cameras at the plane on the
// slingshot and announces the plane (PlaneCreatedSignal), so the drag handler knows it. With
// autoplay on (the --autoplay command line switch), it then flies a gentle demo: after a pause the
// slingshot camera comes in, the drag handler's automatic pull launches the plane, the fly camera
// follows, the flight model takes over once the plane is off the platform (with the built-in
// flight tuning of the level's theme and tier), and the first touch of the ground ends the flight.

#include "Game/Content/Levels/LevelSceneReferences.h"
#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector3.h"

namespace Game::Content::Levels {

class LevelStartDirector : public Engine::Clonable<LevelStartDirector, Engine::Behaviour> {
public:
    /// Process-wide switch set from the command line before the level loads.
    static inline bool autoplay = false;

    Engine::Ref<LevelSceneReferences> references;
    /// Seconds on the upgrade screen before the demo launch.
    float autoplayDelaySeconds = 1.0f;
    /// Share (0..1) of the slingshot's pull range the demo pulls back.
    float autoplayPull = 0.8f;
    /// The world gravity of a flight (what the difficulty system gives at its middle).
    Engine::Vector3 flightGravity{0.0f, -40.0f, 0.0f};

    /// The demo flight has launched the plane.
    bool launched() const { return _launched; }

    void OnCloned(const Engine::CloneMap& map) override { map.Remap(references); }

protected:
    void Start() override;

private:
    Engine::Routine AutoplayRoutine();

    bool _launched = false;
};

}  // namespace Game::Content::Levels
