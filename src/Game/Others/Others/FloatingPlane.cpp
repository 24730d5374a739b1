/*
 * Start takes the resting place and a random phase, and Update passes scaled time to Apply. The
 * pose depends on time alone and nothing accumulates, so frame rate causes no drift.
 */
#include "Game/Others/Others/FloatingPlane.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"
#include "engine/Math/Quaternion.h"

namespace Game::Others::Others {

using Engine::Mathf;

void FloatingPlane::Start() {
    startPosition = transform()->localPosition();
    phase = Engine::Random::Range(0.0f, 6.2831855f);
}

void FloatingPlane::Update() {
    Apply(Engine::Time::time());
}

void FloatingPlane::Apply(float t) {
    Engine::Transform* tr = transform();
    tr->SetLocalPosition(
        startPosition + Engine::Vector3{0.0f, floatAmplitude * Mathf::Sin(t * floatFrequency + phase), 0.0f});
    float roll = rotationAmplitude * Mathf::Sin(t * rotationFrequency + phase);
    // Replaces the local rotation outright; unlike the position, no starting value is added.
    tr->SetLocalRotation(Engine::Quaternion::AngleAxis(roll, Engine::Vector3::forward()));
}

}  // namespace Game::Others::Others
