#pragma once
// RagdollController: a character made of rigid bodies joined by CharacterJoints. Animated, every
// body is kinematic and follows its Transform (so an animation or the parent object moves it) and
// the pose driver (an Animator) runs; as a ragdoll the pose driver stops and the bodies fall and
// swing on their joints. In the Kinematic mode a ragdoll's bodies stay kinematic as well (held
// where they are); Active lets them move. Animated, the bodies detect no collisions (a seated
// character costs the physics nothing). Going back to the animation puts every body back at the
// local pose it had when the controller woke.

#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector3.h"
#include "engine/Physics/Rigidbody.h"

namespace Engine {

class RagdollController final : public Clonable<RagdollController, Behaviour> {
public:
    enum class State { Animated, Ragdoll };
    enum class Mode { Active, Kinematic };

    /// The character's bodies; every body below the controller's object when left empty.
    std::vector<Ref<Rigidbody>> bodies;
    /// Runs only while animated (an Animator); may be missing.
    Ref<Behaviour> poseDriver;

    State state() const { return _state; }
    Mode mode() const { return _mode; }
    void SetState(State state);
    void SetMode(Mode mode);
    /// Every body's velocity and angular velocity to zero.
    void StopBodies();

    void OnCloned(const CloneMap& map) override;

protected:
    void Awake() override;

private:
    struct BindPose {
        Vector3 position;
        Quaternion rotation;
    };
    void Apply(bool restorePose);

    std::vector<BindPose> _bindPoses;
    State _state = State::Animated;
    Mode _mode = Mode::Kinematic;
};

}  // namespace Engine
