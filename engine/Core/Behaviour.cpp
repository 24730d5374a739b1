/*
 * Connects a behaviour's enabled flag, destruction and coroutines to the shared lifetime
 * bookkeeping. The routine runner is made on first use, so stopping before any start does nothing.
 */
#include "engine/Core/Behaviour.h"

#include "engine/Core/Debug.h"
#include "engine/Core/ObjectLifetime.h"

namespace Engine {

namespace Detail {
void SetTickMask(Behaviour* behaviour, uint8_t mask) {
    behaviour->_tickMask = mask;
}
}  // namespace Detail

Behaviour::Behaviour() = default;

// Fields not listed take their in-class defaults, so a clone has list slots of -1 and does not
// claim the original's places.
Behaviour::Behaviour(const Behaviour& other)
    : Component(other), _tickMask(other._tickMask), _enabled(other._enabled) {}

Behaviour::~Behaviour() {
    ObjectLifetime::UnregisterTicks(this);
    ObjectLifetime::RemoveFromStarts(this);
    // Released while this behaviour's fields still exist, because the runner was given a pointer
    // to it.
    _routines.reset();
}

void Behaviour::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    if (gameObject() != nullptr) ObjectLifetime::Refresh(this);
}

RoutineRunner& Behaviour::routines() {
    if (!_routines) _routines = std::make_unique<RoutineRunner>(this);
    return *_routines;
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    GameObject* go = gameObject();
    if (!_enabled || go == nullptr || !go->activeInHierarchy() || IsDestroying()) {
        Debug::LogError("Coroutine couldn't be started because " + name() + " is inactive or disabled", this);
        return {};
    }
    return routines().Start(std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine coroutine) {
    if (_routines) _routines->Stop(coroutine);
}

void Behaviour::StopAllCoroutines() {
    if (_routines) _routines->StopAll();
}

}  // namespace Engine
