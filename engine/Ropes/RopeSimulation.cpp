/*
 * Simulates a rope as a row of particles whose velocity is never stored: it is the difference
 * between the current and previous position. Build lays the row and fixes the rest length, Step
 * moves the free particles and then corrects neighbouring pairs, and the other methods pin, place
 * or read particles by index. Build also replaces any earlier rope, pins included.
 */
#include "engine/Ropes/RopeSimulation.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void RopeSimulation::Build(Vector3 a, Vector3 b, float segmentLength, float particleMass, int maxParticles) {
    _particles.clear();
    const float length = Vector3::Distance(a, b);
    const int maxSegments = std::max(1, maxParticles - 1);
    int segments = 1;
    // Rounds up so that segments are no longer than asked, unless the particle limit cuts in. A 1
    // m rope with segmentLength 0.3 gives ceil(3.33) = 4 segments of 0.25 m and 5 particles. An
    // unusable length leaves one segment.
    if (segmentLength > 0.0f && std::isfinite(segmentLength) && std::isfinite(length))
        segments = std::clamp(static_cast<int>(std::ceil(length / segmentLength)), 1, maxSegments);
    _restLength = length / static_cast<float>(segments);
    _particleInverseMass = particleMass > 0.0f ? 1.0f / particleMass : 1.0f;
    _particles.reserve(static_cast<size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        const Vector3 p = Vector3::Lerp(a, b, static_cast<float>(i) / static_cast<float>(segments));
        _particles.push_back({p, p, _particleInverseMass});
    }
}

void RopeSimulation::Clear() {
    _particles.clear();
    _restLength = 0.0f;
}

void RopeSimulation::Step(float dt) {
    // Written as a negation so that a NaN dt is refused too.
    if (!(dt > 0.0f) || _particles.empty()) return;
    const Vector3 acceleration = gravity * (dt * dt);
    for (Particle& p : _particles) {
        if (p.inverseMass == 0.0f) {
            // Wipes the motion its owner gave it, so a later release does not fling the particle.
            p.previousPosition = p.position;
            continue;
        }
        const Vector3 velocity = (p.position - p.previousPosition) * velocityRetention;
        p.previousPosition = p.position;
        p.position += velocity + acceleration;
    }
    for (int iteration = 0; iteration < solverIterations; ++iteration) {
        for (size_t i = 0; i + 1 < _particles.size(); ++i) {
            Particle& first = _particles[i];
            Particle& second = _particles[i + 1];
            const float weight = first.inverseMass + second.inverseMass;
            // Two pinned neighbours cannot move, and dividing by their zero weight would fail.
            if (weight == 0.0f) continue;
            const Vector3 delta = second.position - first.position;
            const float distance = delta.magnitude();
            // Coincident particles give no direction to push along.
            if (distance < 1e-6f) continue;
            // Shares the error by inverse mass. At rest length 1 and distance 1.5, two equal
            // particles move 0.25 each; beside a pinned one, the free particle moves the whole
            // 0.5.
            const Vector3 correction = delta * ((distance - _restLength) / (distance * weight));
            first.position += correction * first.inverseMass;
            second.position -= correction * second.inverseMass;
        }
    }
}

void RopeSimulation::SetPinned(int index, bool pinned) {
    if (!InRange(index)) return;
    Particle& p = _particles[static_cast<size_t>(index)];
    p.inverseMass = pinned ? 0.0f : _particleInverseMass;
}

bool RopeSimulation::IsPinned(int index) const {
    return InRange(index) && _particles[static_cast<size_t>(index)].inverseMass == 0.0f;
}

void RopeSimulation::SetParticlePosition(int index, Vector3 position, bool resetVelocity) {
    if (!InRange(index)) return;
    Particle& p = _particles[static_cast<size_t>(index)];
    const Vector3 velocity = p.position - p.previousPosition;
    p.position = position;
    // Shifting the previous position along with the new one preserves the implied velocity.
    p.previousPosition = resetVelocity ? position : position - velocity;
}

Vector3 RopeSimulation::ParticlePosition(int index) const {
    return InRange(index) ? _particles[static_cast<size_t>(index)].position : Vector3::zero();
}

float RopeSimulation::CurrentLength() const {
    float sum = 0.0f;
    for (size_t i = 0; i + 1 < _particles.size(); ++i)
        sum += Vector3::Distance(_particles[i].position, _particles[i + 1].position);
    return sum;
}

void RopeSimulation::GetPositions(std::vector<Vector3>& out) const {
    out.resize(_particles.size());
    for (size_t i = 0; i < _particles.size(); ++i) out[i] = _particles[i].position;
}

}  // namespace Engine
