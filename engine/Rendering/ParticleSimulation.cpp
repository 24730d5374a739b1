/*
 * Runs one particle system on the CPU: Update ages, moves and expires the live particles, then
 * emits new ones by time, by distance travelled and by bursts, all through EmitOne. Play resets
 * the clock, the start delay and the fractional carries that these steps share. Particles are
 * stored in world or local space according to main.simulationSpace, and CollectInstances,
 * AppendTo2D and WorldBounds each apply the pose to local ones when reading them.
 */
#include "engine/Rendering/ParticleSimulation.h"

#include <algorithm>
#include <array>

#include "engine/Rendering/Draw2DList.h"

namespace Engine {

namespace {

Vector3 Translation(const Matrix4x4& m) {
    return {m(0, 3), m(1, 3), m(2, 3)};
}

}  // namespace

ParticleSimulation::ParticleSimulation(int seed) : _random(seed) {}

void ParticleSimulation::ReserveRoom() {
    // Room for a steady stream up front, so a playing effect does not allocate as it grows.
    if (_particles.capacity() == 0)
        _particles.reserve(static_cast<size_t>(std::clamp(main.maxParticles, 0, 512)));
}

void ParticleSimulation::Play() {
    // Resuming from a pause while playing keeps the clock, carries and remaining delay; only a
    // system that was not playing goes on to a fresh start.
    if (_paused) {
        _paused = false;
        if (_playing) return;
    }
    // A system that has finished emitting but still has live particles passes this test and
    // restarts, keeping those particles.
    if (_playing && _emitting) return;
    _playing = true;
    _emitting = true;
    ReserveRoom();
    _time = 0.0f;
    _emitCarry = 0.0f;
    _distanceCarry = 0.0f;
    _hasLastPosition = false;
    _delay = Mathf::Max(0.0f, Pick(main.startDelay));
}

// Without the clear, live particles stay in the list and later Updates go on moving and expiring
// them.
void ParticleSimulation::Stop(ParticleStopBehavior behavior) {
    _playing = false;
    _emitting = false;
    _paused = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) _particles.clear();
}

void ParticleSimulation::Emit(int count) {
    // Uses the pose stored by the latest Update, as the caller gives none.
    for (int i = 0; i < count; ++i) EmitOne(_pose);
}

void ParticleSimulation::ShapePoint(Vector3& position, Vector3& direction) {
    position = Vector3::zero();
    direction = Vector3::forward();
    if (!shape.enabled) return;
    float thickness = Mathf::Clamp01(shape.radiusThickness);
    switch (shape.shapeType) {
        case ParticleShapeType::Cone: {
            float inner = 1.0f - thickness;
            // The square root spreads points evenly over the ring's area instead of crowding the
            // centre. Radius 2 and thickness 0.5 give inner 0.5, so rr runs from 2 * sqrt(0.25) =
            // 1 to 2.
            float rr = shape.radius * Mathf::Sqrt(Mathf::LerpUnclamped(inner * inner, 1.0f, Random01()));
            float theta = Random01() * Mathf::PI * 2.0f;
            float c = Mathf::Cos(theta), s = Mathf::Sin(theta);
            // Particles lean outwards in proportion to how far from the axis they start.
            float spread = shape.radius > 0.0f ? rr / shape.radius : Mathf::Sqrt(Random01());
            // With angle 30, a particle starting halfway out leans 15 degrees and one on the rim
            // 30. A zero radius has no offset to scale by, so its spread is random.
            float tilt = Mathf::Clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad * spread;
            position = {c * rr, s * rr, 0.0f};
            direction = Vector3{c * Mathf::Sin(tilt), s * Mathf::Sin(tilt), Mathf::Cos(tilt)}.normalized();
            break;
        }
        case ParticleShapeType::Sphere: {
            // A uniform z with a uniform angle around it gives directions spread evenly over the
            // sphere, without bunching at the poles.
            float z = Random01() * 2.0f - 1.0f;
            float theta = Random01() * Mathf::PI * 2.0f;
            float r = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - z * z));
            direction = {r * Mathf::Cos(theta), r * Mathf::Sin(theta), z};
            float inner = 1.0f - thickness;
            // The cube root does for volume what the cone's square root does for area; thickness 0
            // puts every point on the surface.
            float rr =
                shape.radius * std::cbrt(Mathf::LerpUnclamped(inner * inner * inner, 1.0f, Random01()));
            position = direction * rr;
            break;
        }
        case ParticleShapeType::Box: {
            Vector3 h = shape.boxSize * 0.5f;
            position = {Mathf::LerpUnclamped(-h.x, h.x, Random01()),
                        Mathf::LerpUnclamped(-h.y, h.y, Random01()),
                        Mathf::LerpUnclamped(-h.z, h.z, Random01())};
            break;
        }
    }
    position += shape.position;
}

void ParticleSimulation::EmitOne(const Matrix4x4& pose) {
    // At the limit the particle is dropped, not postponed: Update has already taken it off the
    // carry.
    if (static_cast<int>(_particles.size()) >= main.maxParticles) return;
    ReserveRoom();
    Vector3 pos, dir;
    ShapePoint(pos, dir);
    Particle p;
    float speed = Pick(main.startSpeed);
    // World particles take the pose once, at birth, and then ignore the emitter's movement; local
    // ones follow it. Normalizing the direction keeps the pose's scale out of the speed.
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        p.position = pose.MultiplyPoint3x4(pos);
        p.velocity = pose.MultiplyVector(dir).normalized() * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.startSize = p.size = Mathf::Max(0.0f, Pick(main.startSize));
    p.startColor = p.color = Color::LerpUnclamped(main.startColor.min, main.startColor.max, Random01());
    p.rotation = Pick(main.startRotation);
    // The floor keeps the division of age by lifetime in Update defined.
    p.startLifetime = Mathf::Max(1e-4f, Pick(main.startLifetime));
    p.age = 0.0f;
    // Update emits after its ageing pass, so a newborn needs its curves applied here or it would
    // show its unscaled size first.
    if (sizeOverLifetime.enabled) p.size = p.startSize * sizeOverLifetime.size.Evaluate(0.0f);
    if (colorOverLifetime.enabled) p.color = p.startColor * colorOverLifetime.color.Evaluate(0.0f);
    _particles.push_back(p);
}

// The window includes from and excludes to, so a burst on the border of two steps fires once. With
// time 0.5, interval 0.25 and 3 cycles, the window 0.7 to 1.0 fires only the one at 0.75. Cycles
// of zero or less repeat without limit, while an interval of zero or less fires once.
void ParticleSimulation::EmitBurstsBetween(float from, float to, const Matrix4x4& pose) {
    for (const ParticleBurst& b : emission.bursts) {
        for (int k = 0;; ++k) {
            if (b.cycles > 0 && k >= b.cycles) break;
            if (k > 0 && b.repeatInterval <= 0.0f) break;
            float t = b.time + static_cast<float>(k) * b.repeatInterval;
            if (t >= to) break;
            if (t >= from) {
                for (int i = 0; i < b.count; ++i) EmitOne(pose);
            }
        }
    }
}

void ParticleSimulation::Update(float dt, const Matrix4x4& pose, Vector3 gravity) {
    // Stored before the early return, so Emit uses the current pose even while paused.
    _pose = pose;
    if (_paused || dt <= 0.0f) return;
    dt *= main.simulationSpeed;

    // Age and move what lives.
    Vector3 g = gravity * main.gravityModifier;
    // Gravity arrives in world space, so it is turned into the emitter's space to pull the same
    // way once the pose is applied.
    if (main.simulationSpace == ParticleSimulationSpace::Local) g = pose.inverse().MultiplyVector(g);
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        float t = Mathf::Clamp01(p.age / p.startLifetime);
        p.size = sizeOverLifetime.enabled ? p.startSize * sizeOverLifetime.size.Evaluate(t) : p.startSize;
        p.color =
            colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.Evaluate(t) : p.startColor;
    }
    // Expiring before emission frees room under maxParticles for this step's new particles.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.startLifetime; });

    Vector3 here = Translation(pose);
    if (_playing && _emitting) {
        float step = dt;
        if (_delay > 0.0f) {
            // Only the time left after the delay emits: a delay of 0.1 and a step of 0.25 leave
            // 0.15.
            _delay -= step;
            step = _delay < 0.0f ? -_delay : 0.0f;
            if (_delay < 0.0f) _delay = 0.0f;
        }
        if (step > 0.0f && emission.enabled) {
            // The carry keeps the fraction between steps: rate 10 with steps of 0.25 gives 2.5,
            // emitting 2, then 0.5 + 2.5, emitting 3.
            _emitCarry += Mathf::Max(0.0f, emission.rateOverTime) * step;
            if (_hasLastPosition && emission.rateOverDistance > 0.0f) {
                _distanceCarry += Vector3::Distance(here, _lastPosition) * emission.rateOverDistance;
            }
            // A small allowance keeps a fixed step from losing a particle to rounding.
            int n = static_cast<int>(Mathf::Floor(_emitCarry + 1e-4f));
            _emitCarry = Mathf::Max(0.0f, _emitCarry - static_cast<float>(n));
            int d = static_cast<int>(Mathf::Floor(_distanceCarry + 1e-4f));
            _distanceCarry = Mathf::Max(0.0f, _distanceCarry - static_cast<float>(d));
            for (int i = 0; i < n + d; ++i) EmitOne(pose);
        }
        if (step > 0.0f) {
            float duration = Mathf::Max(main.duration, 1e-3f);
            float from = _time, to = _time + step;
            // Each pass finishes one cycle, so a long step misses no bursts. With duration 1, time
            // 0.9 and step 0.3, it covers 0.9 to 1, then wraps to cover 0 to 0.2.
            while (to >= duration) {
                if (emission.enabled) EmitBurstsBetween(from, duration, pose);
                if (!main.looping) {
                    // Clearing this also skips the burst call after the loop, whose window would
                    // be stale.
                    _emitting = false;
                    to = duration;
                    break;
                }
                from = 0.0f;
                to -= duration;
            }
            if (_emitting && emission.enabled) EmitBurstsBetween(from, to, pose);
            _time = to;
        }
    }
    // Recorded during the delay as well, so the first emitting step does not count the distance
    // covered while waiting.
    _lastPosition = here;
    _hasLastPosition = true;
    // A finished one-shot counts as playing until its last particle expires.
    if (_playing && !_emitting && _particles.empty()) _playing = false;
}

void ParticleSimulation::CollectInstances(const Matrix4x4& pose, std::vector<ParticleInstance>& out) const {
    bool local = main.simulationSpace == ParticleSimulationSpace::Local;
    out.reserve(out.size() + _particles.size());
    for (const Particle& p : _particles) {
        ParticleInstance i;
        i.position = local ? pose.MultiplyPoint3x4(p.position) : p.position;
        i.velocity = local ? pose.MultiplyVector(p.velocity) : p.velocity;
        i.size = p.size;
        i.color = p.color;
        i.rotation = p.rotation;
        out.push_back(i);
    }
}

void ParticleSimulation::AppendTo2D(const Matrix4x4& pose, Draw2DList& list, const Texture2D* texture,
                                    const Rect& clip, int sortingOrder) const {
    bool local = main.simulationSpace == ParticleSimulationSpace::Local;
    for (const Particle& p : _particles) {
        Vector3 c = local ? pose.MultiplyPoint3x4(p.position) : p.position;
        float h = p.size * 0.5f;
        float r = p.rotation * Mathf::Deg2Rad;
        Vector2 ax{Mathf::Cos(r) * h, Mathf::Sin(r) * h};
        // The second half-axis is the first turned a quarter turn, which keeps the quad square at
        // any rotation.
        Vector2 ay{-ax.y, ax.x};
        Vector2 centre{c.x, c.y};
        list.AddQuad(std::array<Vertex2D, 4>{Vertex2D{centre - ax - ay, {0, 0}, p.color},
                                             Vertex2D{centre - ax + ay, {0, 1}, p.color},
                                             Vertex2D{centre + ax + ay, {1, 1}, p.color},
                                             Vertex2D{centre + ax - ay, {1, 0}, p.color}},
                     texture, clip, sortingOrder);
    }
}

Bounds ParticleSimulation::WorldBounds(const Matrix4x4& pose) const {
    bool local = main.simulationSpace == ParticleSimulationSpace::Local;
    Bounds b(Translation(pose), Vector3::zero());
    // The first particle's box replaces the starting one, so the emitter's position widens the
    // result only when there are no particles and it is all there is.
    bool first = true;
    for (const Particle& p : _particles) {
        Vector3 w = local ? pose.MultiplyPoint3x4(p.position) : p.position;
        Bounds pb(w, Vector3::one() * p.size);
        if (first) {
            b = pb;
            first = false;
        } else {
            b.Encapsulate(pb);
        }
    }
    return b;
}

}  // namespace Engine
