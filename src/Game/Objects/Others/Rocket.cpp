#include "Game/Objects/Others/Rocket.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Math/Mathf.h"
#include "platform/Haptics/Haptics.h"

namespace Game::Objects::Others {

namespace {

// The player's haptics switch ("haptics", 1 = on, default on).
bool HapticsEnabled() {
    return Engine::PlayerPrefs::GetInt("haptics", 1) == 1;
}

}  // namespace

void Rocket::Spawn(bool activateParticleSystem) {
    gameObject()->SetActive(true);
    xExplosionOffset = isLeftRocket ? -1.0f : 1.0f;
    if (activateParticleSystem)
        if (auto* puff = onSpawnParticleSystem.get()) {
            puff->gameObject()->SetActive(true);
            puff->Play();
        }
}

void Rocket::ToggleFireParticleSystem(bool on) {
    Engine::ParticleSystem* fire = fireParticleSystem.get();
    if (on) {
        if (fire != nullptr) {
            fire->gameObject()->SetActive(true);
            fire->Play();
        }
        // The desktop build has no vibration motor: the constant rumble is a phone's.
        return;
    }
    rocketsFinished = true;
    if (!hasCollided) ExplosionEffect();
    if (fire != nullptr) fire->Stop();
}

void Rocket::DetachRocket() {
    if (detached) return;
    spinTorque = Engine::Mathf::Min(transform()->position().y, kMaxSpinTorque);
    if (Engine::FixedJoint* joint = rocketFixedJoint.get()) Engine::Object::Destroy(joint);
    rocketFixedJoint.reset();
    detached = true;
    // A free body from now on, no longer carried by the plane.
    transform()->SetParent(nullptr, true);
    if (Engine::Rigidbody* rb = rocketRigidbody.get()) {
        rb->SetIsKinematic(false);
        rb->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
        rb->SetMaxAngularVelocity(20.0f);
    }
    if (HapticsEnabled()) Platform::Haptics::Haptics::Stop();
}

void Rocket::ExplosionEffect() {
    Engine::Rigidbody* rb = rocketRigidbody.get();
    if (rb == nullptr) return;
    DetachRocket();
    Engine::Vector3 blast =
        transform()->position() - Engine::Vector3(xExplosionOffset, yExplosionOffset, zExplosionOffset);
    rb->AddExplosionForce(explosionForce, blast, explosionRadius, upwardsModifier,
                          Engine::ForceMode::Acceleration);
    rb->AddTorque(SpinAxis() * spinTorque, Engine::ForceMode::Acceleration);
}

bool Rocket::IsActive() const {
    return gameObject()->activeSelf() && !detached;
}

void Rocket::FixedUpdate() {
    if (!detached || hasCollided) return;
    if (Engine::Rigidbody* rb = rocketRigidbody.get())
        rb->AddTorque(SpinAxis() * spinTorque, Engine::ForceMode::Force);
}

void Rocket::OnCollisionEnter(const Engine::Collision&) {
    if (!detached) {
        // Hit while mounted: it comes off where it is, without the blast or the tumble.
        hasCollided = true;
        DetachRocket();
        return;
    }
    // A tumbling rocket that hits something stops spinning itself up.
    hasCollided = true;
}

void Rocket::OnCloned(const Engine::CloneMap& map) {
    map.Remap(onSpawnParticleSystem);
    map.Remap(fireParticleSystem);
    map.Remap(rocketRigidbody);
    map.Remap(rocketFixedJoint);
}

}  // namespace Game::Objects::Others
