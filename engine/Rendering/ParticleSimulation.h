#pragma once
// A small CPU particle system: emission over time, over distance and in bursts, a cone, sphere or
// box shape, start values that are constants or random between two, colour and size over
// lifetime, gravity, and local or world simulation space. It runs on the caller's time step, so a
// fixed step gives the same particles every run (the random sequence is seeded).
// The ParticleSystem component wraps one of these and draws it as billboards.

#include <cstdint>
#include <vector>

#include "engine/Core/RandomStream.h"
#include "engine/Math/AnimationCurve.h"
#include "engine/Math/Bounds.h"
#include "engine/Math/Color.h"
#include "engine/Math/Matrix4x4.h"
#include "engine/Math/Rect.h"
#include "engine/Rendering/Gradient.h"

namespace Engine {

class Draw2DList;
class Texture2D;

/// A constant, or a random value between min and max picked per particle.
struct RandomRange {
    float min = 0.0f;
    float max = 0.0f;
    RandomRange() = default;
    RandomRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally
    RandomRange(float a, float b) : min(a), max(b) {}
};

/// A constant colour, or a random blend between two picked per particle.
struct RandomColor {
    Color min = Color::white();
    Color max = Color::white();
    RandomColor() = default;
    RandomColor(Color c) : min(c), max(c) {}  // NOLINT
    RandomColor(Color a, Color b) : min(a), max(b) {}
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShapeType { Cone, Sphere, Box };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleMainModule {
    /// Seconds of one emission cycle.
    float duration = 5.0f;
    bool looping = true;
    RandomRange startDelay = 0.0f;
    /// Seconds.
    RandomRange startLifetime = 5.0f;
    /// Metres per second along the shape's emission direction.
    RandomRange startSpeed = 5.0f;
    /// Metres across the billboard.
    RandomRange startSize = 1.0f;
    /// Degrees about the view direction.
    RandomRange startRotation = 0.0f;
    RandomColor startColor = Color::white();
    /// Multiplies the world gravity given to Update.
    float gravityModifier = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
};

struct ParticleBurst {
    /// Seconds into the cycle.
    float time = 0.0f;
    int count = 10;
    /// How many times it fires per cycle (0 = every interval for ever).
    int cycles = 1;
    float repeatInterval = 0.01f;
};

struct ParticleEmissionModule {
    bool enabled = true;
    /// Particles per second.
    float rateOverTime = 10.0f;
    /// Particles per metre the emitter moves (world space).
    float rateOverDistance = 0.0f;
    std::vector<ParticleBurst> bursts;
};

/// Shapes emit along the emitter's local +z (cone, box) or outwards (sphere).
struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    /// Cone opening half-angle, degrees.
    float angle = 25.0f;
    /// Metres; the cone's base disc or the sphere.
    float radius = 1.0f;
    /// 0 emits from the surface only, 1 from the whole volume.
    float radiusThickness = 1.0f;
    Vector3 boxSize = Vector3::one();
    /// Offset of the shape in the emitter's frame.
    Vector3 position;
};

struct ParticleColorOverLifetime {
    bool enabled = false;
    /// Multiplies the start colour, sampled by normalised age.
    Gradient color;
};

struct ParticleSizeOverLifetime {
    bool enabled = false;
    /// Multiplies the start size, sampled by normalised age.
    AnimationCurve size = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
};

struct Particle {
    /// In the simulation space.
    Vector3 position;
    Vector3 velocity;
    float startSize = 1.0f;
    float size = 1.0f;
    Color startColor = Color::white();
    Color color = Color::white();
    float rotation = 0.0f;
    float startLifetime = 1.0f;
    float age = 0.0f;
};

/// What the drawing backend needs of one particle, in world space.
struct ParticleInstance {
    Vector3 position;
    float size = 1.0f;
    Color color = Color::white();
    /// World velocity, for stretched billboards.
    Vector3 velocity;
    float rotation = 0.0f;
};

class ParticleSimulation {
public:
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleColorOverLifetime colorOverLifetime;
    ParticleSizeOverLifetime sizeOverLifetime;

    explicit ParticleSimulation(int seed = 1);

    /// Starts emitting from the beginning of a cycle; a playing system goes on untouched.
    void Play();
    /// Gives the particle list its room (once).
    void ReserveRoom();
    /// Stops emission; live particles finish their lives unless the behaviour clears them.
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause() { _paused = true; }
    /// Removes every live particle; the play state stays.
    void Clear() { _particles.clear(); }
    /// Emits count particles at once, playing or not.
    void Emit(int count);
    void SetRandomSeed(int seed) { _random.InitState(seed); }

    /// Advances dt seconds: emits, ages, moves and kills. localToWorld is the emitter's pose now;
    /// gravity is the world gravity (metres per second squared).
    void Update(float dt, const Matrix4x4& localToWorld, Vector3 gravity = Vector3{0.0f, -9.81f, 0.0f});

    /// Playing: emitting or waiting for the particles of a finished one-shot cycle to die.
    bool isPlaying() const { return _playing && !_paused; }
    bool isEmitting() const { return _playing && _emitting && !_paused; }
    bool isPaused() const { return _paused; }
    bool isStopped() const { return !_playing && !_paused; }
    /// Live particles, or more to come.
    bool IsAlive() const { return !_particles.empty() || isEmitting(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    /// Seconds into the current cycle.
    float time() const { return _time; }
    const std::vector<Particle>& particles() const { return _particles; }

    /// The live particles in world space (localToWorld is the emitter's pose for local space).
    void CollectInstances(const Matrix4x4& localToWorld, std::vector<ParticleInstance>& out) const;
    /// World box around the live particles (sizes included); empty box at the emitter when none.
    Bounds WorldBounds(const Matrix4x4& localToWorld) const;
    /// Screen-space particles: the live particles as quads of the 2D layer, x and y of their
    /// positions (after pose) read as game-screen pixels and sizes as pixels. A null texture
    /// draws plain squares; give a round sprite for dots.
    void AppendTo2D(const Matrix4x4& pose, Draw2DList& list, const Texture2D* texture, const Rect& clip,
                    int sortingOrder) const;

private:
    float Random01() { return _random.value(); }
    float Pick(const RandomRange& r) { return Mathf::LerpUnclamped(r.min, r.max, Random01()); }
    void EmitOne(const Matrix4x4& localToWorld);
    void EmitBurstsBetween(float from, float to, const Matrix4x4& localToWorld);
    void ShapePoint(Vector3& position, Vector3& direction);

    std::vector<Particle> _particles;
    RandomStream _random;
    bool _playing = false;
    bool _emitting = false;
    bool _paused = false;
    float _time = 0.0f;
    float _delay = 0.0f;
    float _emitCarry = 0.0f;
    float _distanceCarry = 0.0f;
    bool _hasLastPosition = false;
    Vector3 _lastPosition;
    /// Pose of the current Update, used by Emit() outside one.
    Matrix4x4 _pose = Matrix4x4::identity();
};

}  // namespace Engine
