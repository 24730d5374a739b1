#pragma once
// DisableRagdoll: holds a character model either as a ragdoll (animator off, bodies simulated) or
// standing (animator on, bodies kinematic, "Stand Up" from its start). The state is applied when
// it starts and again whenever enableRagdoll changes. A model meant to stand sets enableRagdoll
// false: the default drops it as a ragdoll.

#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Animator;
class Rigidbody;
}  // namespace Engine

namespace Game::Shop {

class DisableRagdoll : public Engine::Clonable<DisableRagdoll, Engine::Behaviour> {
public:
    Engine::Ref<Engine::Animator> animator;
    bool enableRagdoll = true;

    void OnCloned(const Engine::CloneMap& map) override;
    bool applied() const { return _started; }
    bool lastState() const { return _lastState; }

protected:
    void Start() override;
    void Update() override;

private:
    void Apply(bool ragdoll);

    bool _started = false;
    bool _lastState = false;
    std::vector<Engine::Ref<Engine::Rigidbody>> _ragdollRigidbodies;
};

}  // namespace Game::Shop
