#pragma once
// Rocket: one rocket of a mount. Hidden until spawned; burns with its flame while the boost runs;
// then detaches from the plane with a blast and tumbles away as a free body. While mounted it is a
// kinematic body carried by the plane (the plane's own body pushes; the rocket only shows it).
//
// A detached rocket spins with a torque equal to its height at the moment it let go, capped so a
// rocket let go high up stays a readable tumble; a hit stops that torque. A detached rocket is
// spent: its mount no longer counts it as active, so a later boost cannot relight it.

#include "Game/Core/GameBehaviour.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/FixedJoint.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/ParticleSystem.h"

namespace Game::Objects::Others {

class Rocket final : public Engine::Clonable<Rocket, Core::GameBehaviour> {
public:
    /// The appearance puff; the flame.
    Engine::Ref<Engine::ParticleSystem> onSpawnParticleSystem;
    Engine::Ref<Engine::ParticleSystem> fireParticleSystem;
    /// Kinematic while mounted.
    Engine::Ref<Engine::Rigidbody> rocketRigidbody;
    /// Holds it on the plane when the template gives one.
    Engine::Ref<Engine::FixedJoint> rocketFixedJoint;
    /// The detaching blast: acceleration (m/s^2), radius (m), upward lift of the blast point.
    float explosionForce = 400.0f;
    float explosionRadius = 4.0f;
    float upwardsModifier = 0.5f;
    bool isLeftRocket = false;
    /// Blast centre offset from the rocket; x is set at spawn (-1 left, +1 right).
    float xExplosionOffset = 0.0f;
    float yExplosionOffset = -0.3f;
    float zExplosionOffset = -0.5f;
    /// Tumbling torque after detaching (the height when it let go, capped).
    float spinTorque = 0.0f;
    bool hasCollided = false;
    bool detached = false;
    bool rocketsFinished = false;

    /// The largest spin torque a detached rocket gets.
    static constexpr float kMaxSpinTorque = 30.0f;

    void Spawn(bool activateParticleSystem);
    void ToggleFireParticleSystem(bool on);
    /// Once only: frees the body (dynamic, continuous detection) and takes the spin torque.
    void DetachRocket();
    /// Detaches with the blast and the tumbling kick.
    void ExplosionEffect();
    /// Shown, and not yet spent.
    bool IsActive() const;
    /// The world axis it tumbles about: forward for a left rocket, backward otherwise.
    Engine::Vector3 SpinAxis() const {
        return isLeftRocket ? Engine::Vector3::forward() : Engine::Vector3::back();
    }

    void OnCloned(const Engine::CloneMap& map) override;

protected:
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
};

}  // namespace Game::Objects::Others
