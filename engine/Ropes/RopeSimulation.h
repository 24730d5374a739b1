#pragma once
// RopeSimulation: a small particle rope. Particles move by position (Verlet) integration under
// gravity and damping, then a few relaxation passes pull each neighbouring pair back towards its
// rest distance. A pinned particle (inverse mass 0) is moved only by its owner, which is how a
// rope end is attached to something; unpinning it lets that end fall free.
//
// The rope knows nothing of objects or physics bodies: its owner pins ends to whatever it follows
// before each Step. Units: metres, seconds.

#include <vector>

#include "engine/Math/Vector3.h"

namespace Engine {

class RopeSimulation {
public:
    struct Particle {
        Vector3 position;
        Vector3 previousPosition;
        /// 0 for a pinned particle.
        float inverseMass = 1.0f;
    };

    /// Fraction of the velocity kept per step (1: none lost).
    float velocityRetention = 0.98f;
    /// Relaxation passes per step; more makes the rope stiffer.
    int solverIterations = 12;
    Vector3 gravity{0.0f, -9.81f, 0.0f};

    /// A straight rope from a to b with segments of at most segmentLength (at least one segment,
    /// at most maxParticles particles in all). The rest length of each segment is its length now.
    void Build(Vector3 a, Vector3 b, float segmentLength, float particleMass = 0.1f, int maxParticles = 256);
    void Clear();

    /// Advances by dt seconds; dt of 0 or less does nothing.
    void Step(float dt);

    /// Pins the particle where it is, or releases it (mass restored). Out of range: ignored.
    void SetPinned(int index, bool pinned);
    bool IsPinned(int index) const;
    /// Places the particle (its velocity is kept unless resetVelocity). Out of range: ignored.
    void SetParticlePosition(int index, Vector3 position, bool resetVelocity = false);

    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    Vector3 ParticlePosition(int index) const;
    float restSegmentLength() const { return _restLength; }
    /// Sum of the current segment lengths.
    float CurrentLength() const;
    /// Fills out with the particle positions, reusing its storage.
    void GetPositions(std::vector<Vector3>& out) const;

private:
    bool InRange(int index) const { return index >= 0 && index < particleCount(); }

    std::vector<Particle> _particles;
    float _restLength = 0.0f;
    float _particleInverseMass = 1.0f;
};

}  // namespace Engine
