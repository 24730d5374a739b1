/*
 * Ties one particle simulation to a scene object and keeps a list of the live instances. Each
 * frame LateUpdate picks scaled or real time and hands it to Simulate, which adds the object's
 * pose and the current gravity and advances the simulation. The play controls share one walker
 * that reaches this system alone or those in its active children too. Constructors enter the
 * object in the shared list and the destructor takes it out, while enabling and disabling affect
 * only the simulation.
 */
#include "engine/Rendering/ParticleSystem.h"

#include "engine/Core/Time.h"
#include "engine/Physics/Physics.h"

namespace Engine {

namespace {

// A function-local static exists from the first call on, so a system constructed during static
// initialisation finds the list ready.
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> registry;
    return registry;
}

std::function<Vector3()>& GravitySource() {
    static std::function<Vector3()> source;
    return source;
}

}  // namespace

ParticleSystem::ParticleSystem() : _simulation(GetInstanceID()) {
    Register();
}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Clonable<ParticleSystem, Behaviour>(other),
      playOnAwake(other.playOnAwake),
      useUnscaledTime(other.useUnscaledTime),
      _simulation(other._simulation) {
    // The copied simulation brings the source's live particles and random state, so both are
    // replaced here; seeding from this object's own id keeps a clone from repeating the original's
    // sequence.
    _simulation.Stop(ParticleStopBehavior::StopEmittingAndClear);
    _simulation.SetRandomSeed(GetInstanceID());
    Register();
}

void ParticleSystem::Register() {
    _registryIndex = Registry().size();
    Registry().push_back(this);
}

ParticleSystem::~ParticleSystem() {
    auto& r = Registry();
    if (_registryIndex < r.size() && r[_registryIndex] == this) {
        // The last entry fills the gap, and its stored index must follow or its own removal would
        // fail. With A, B, C, removing A leaves C, B, so list order is not stable.
        r[_registryIndex] = r.back();
        r[_registryIndex]->_registryIndex = _registryIndex;
        r.pop_back();
    }
}

const std::vector<ParticleSystem*>& ParticleSystem::all() {
    return Registry();
}

void ParticleSystem::SetGravitySource(std::function<Vector3()> source) {
    GravitySource() = std::move(source);
}

Vector3 ParticleSystem::gravity() {
    // Particles fall with the physics world, whatever the game or a gravity volume made of it.
    return GravitySource() ? GravitySource()() : Physics::gravity();
}

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    // Walked in place: effects are switched every few frames, and a list would be a heap block.
    gameObject()->ForEachInHierarchy(
        [&fn](GameObject* go) {
            // The count is read once per object, so fn must not add or remove components.
            for (int i = 0, n = go->componentCount(); i < n; ++i)
                if (auto* p = dynamic_cast<ParticleSystem*>(go->GetComponentAtIndex(i))) fn(*p);
        },
        false);
    // An inactive owner still answers for itself.
    if (!gameObject()->activeInHierarchy()) fn(*this);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p._simulation.Play(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) { p._simulation.Stop(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p._simulation.Pause(); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p._simulation.Clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (_simulation.IsAlive()) return true;
    if (!withChildren) return false;
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>()) {
        if (p->_simulation.IsAlive()) return true;
    }
    return false;
}

void ParticleSystem::Simulate(float dt) {
    _simulation.Update(dt, transform()->localToWorldMatrix(), gravity());
}

void ParticleSystem::LateUpdate() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::OnEnable() {
    // Switched on with its object (mostly at a level's load): an effect first played in flight
    // then allocates nothing.
    _simulation.ReserveRoom();
    if (playOnAwake) _simulation.Play();
}

void ParticleSystem::OnDisable() {
    _simulation.Stop(ParticleStopBehavior::StopEmittingAndClear);
}

}  // namespace Engine
