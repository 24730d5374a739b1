#pragma once
// A kinematic body that copies another body's pose every physics step through the kinematic
// moves, so its motion is interpolated like the target's. Without a target it stays where it is.

#include "engine/Core/Behaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/Rigidbody.h"

namespace Game::Models::PlaneModels {

class SmartFollower final : public Engine::Clonable<SmartFollower, Engine::Behaviour> {
public:
    /// The body to follow, set on the template.
    Engine::Ref<Engine::Rigidbody> targetRigidbody;

    void OnCloned(const Engine::CloneMap& map) override {
        map.Remap(targetRigidbody);
        rb.reset();
    }

protected:
    void Awake() override {
        rb = GetComponent<Engine::Rigidbody>();
        if (Engine::Rigidbody* body = rb.get()) {
            body->SetIsKinematic(true);
            body->SetInterpolation(Engine::RigidbodyInterpolation::Interpolate);
        }
    }
    void FixedUpdate() override {
        Engine::Rigidbody* body = rb.get();
        Engine::Rigidbody* target = targetRigidbody.get();
        if (body == nullptr || target == nullptr) return;
        body->MovePosition(target->position());
        body->MoveRotation(target->rotation());
    }

private:
    Engine::Ref<Engine::Rigidbody> rb;
};

}  // namespace Game::Models::PlaneModels
