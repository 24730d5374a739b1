#pragma once
// ParticleSystem: a particle emitter on an object. It simulates in LateUpdate on game time (or
// real time with useUnscaledTime) and is drawn by its object's ParticleSystemRenderer, or as soft
// round billboards when the object has none. playOnAwake starts it whenever it becomes active;
// deactivating its object stops and clears it. The "withChildren" operations also act on every
// particle system in the active children.

#include <functional>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Rendering/ParticleSimulation.h"

namespace Engine {

class ParticleSystem : public Clonable<ParticleSystem, Behaviour> {
public:
    ParticleSystem();
    /// A clone takes the settings, not the live particles.
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    ParticleMainModule& main() { return _simulation.main; }
    const ParticleMainModule& main() const { return _simulation.main; }
    ParticleEmissionModule& emission() { return _simulation.emission; }
    ParticleShapeModule& shape() { return _simulation.shape; }
    ParticleColorOverLifetime& colorOverLifetime() { return _simulation.colorOverLifetime; }
    ParticleSizeOverLifetime& sizeOverLifetime() { return _simulation.sizeOverLifetime; }

    bool playOnAwake = true;
    /// Simulate on real time, unaffected by the time scale.
    bool useUnscaledTime = false;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Emits count particles now, playing or not.
    void Emit(int count) { _simulation.Emit(count); }

    bool isPlaying() const { return _simulation.isPlaying(); }
    bool isEmitting() const { return _simulation.isEmitting(); }
    bool isStopped() const { return _simulation.isStopped(); }
    bool isPaused() const { return _simulation.isPaused(); }
    int particleCount() const { return _simulation.particleCount(); }
    float time() const { return _simulation.time(); }
    /// Live particles or more to come, here or (withChildren) in a child system.
    bool IsAlive(bool withChildren = true) const;

    const ParticleSimulation& simulation() const { return _simulation; }
    /// Advances the simulation by dt seconds now (what LateUpdate does each frame).
    void Simulate(float dt);

    /// Where particles read the world's gravity from; without a source, the physics world's gravity.
    static void SetGravitySource(std::function<Vector3()> source);
    static Vector3 gravity();

    /// Every live particle system (the render system draws those without a renderer).
    static const std::vector<ParticleSystem*>& all();

    void LateUpdate() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Fn>
    void ForSelfAndChildren(bool withChildren, Fn&& fn);
    void Register();

    ParticleSimulation _simulation;
    size_t _registryIndex = 0;
};

}  // namespace Engine
