#pragma once
// GameBehaviour: the base of the game's components. Every enable and disable is announced through
// the static events onEnabled and onDisabled; the scene injector hears the enable first and
// injects the component, the event subscriber second and subscribes it. A subclass that
// overrides OnEnable calls GameBehaviour::OnEnable first, so it is injected before it uses its
// services.
//
// The delayed-call helpers start routines on this component: they stop when it is disabled or
// destroyed, so a delayed action never runs on a component that is gone.

#include <functional>
#include <vector>

#include "engine/Core/Behaviour.h"
#include "engine/Core/Event.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Templates.h"

namespace Engine {
class ParticleSystem;
namespace UI {
class UIParticle;
}  // namespace UI
}  // namespace Engine

namespace Game::Core {

class GameBehaviour : public Engine::Behaviour {
public:
    static constexpr float INSTANTIATE_AND_DESTROY_AFTER_SECONDS_DEFAULT_SECONDS = 3.0f;

    static inline Engine::Event<GameBehaviour*> onEnabled;
    static inline Engine::Event<GameBehaviour*> onDisabled;
    /// Drops every listener of the two static events (tests).
    static void ResetStaticEvents();

    /// Starts the routine on this component; the result is its handle.
    Engine::Coroutine StartRoutine(Engine::Routine routine);
    /// Stops it; an empty handle is ignored.
    void StopRoutine(Engine::Coroutine routine);
    /// Stops every non-empty handle, in list order.
    void StopRoutinesList(const std::vector<Engine::Coroutine>& list);

    /// Runs action after seconds of game time (scaled, standing still at time scale 0) when
    /// useScaledTime, else of real time.
    Engine::Coroutine InvokeActionAfterSeconds(std::function<void()> action, float seconds,
                                               bool useScaledTime = true);
    Engine::Coroutine InvokeActionAtTheEndOfTheFrame(std::function<void()> action);
    Engine::Coroutine InvokeActionAfterNextFixedUpdate(std::function<void()> action);
    Engine::Coroutine InvokeActionNextFrame(std::function<void()> action);
    /// A wait of exactly one frame, for use inside a routine: co_await WaitOneFrameRoutine();
    static Engine::NextFrame WaitOneFrameRoutine() { return {}; }

    /// Copies the component's object at the pose under parent and destroys that copied component
    /// (only it) after seconds of game time.
    template <class T>
    T* InstantiateAndDestroyAfterSeconds(
        const T* original, Engine::Vector3 position, Engine::Quaternion rotation, Engine::Transform* parent,
        float seconds = INSTANTIATE_AND_DESTROY_AFTER_SECONDS_DEFAULT_SECONDS);
    /// The same for a whole template object: the copied object goes.
    Engine::GameObject* InstantiateAndDestroyAfterSeconds(
        const Engine::Template& original, Engine::Vector3 position, Engine::Quaternion rotation,
        Engine::Transform* parent, float seconds = INSTANTIATE_AND_DESTROY_AFTER_SECONDS_DEFAULT_SECONDS);

    /// Copies the particle system's whole object at position, with the template's rotation, under
    /// parent; the copied object goes after the system's main duration in game time.
    Engine::ParticleSystem* InstantiateParticleSystemAndDestroyAfterDone(
        const Engine::ParticleSystem* original, Engine::Vector3 position, Engine::Transform* parent);
    /// The same for an on-screen effect, timed by the first particle system of its list.
    Engine::UI::UIParticle* InstantiateParticleSystemAndDestroyAfterDone(
        const Engine::UI::UIParticle* original, Engine::Vector3 position, Engine::Transform* parent);
    /// The engine's deferred destruction (the game never runs inside an editor).
    static void Destroy(Engine::Object* object) { Engine::Object::Destroy(object); }
    /// Copies a particle effect template at the pose under parent and plays it; the copy destroys
    /// itself once its particles are done (whatever becomes of this component). Null for an
    /// unknown template.
    static Engine::GameObject* InstantiateParticleSystemAndDestroyAfterDone(
        const Engine::Template& original, Engine::Vector3 position,
        Engine::Quaternion rotation = Engine::Quaternion::identity(), Engine::Transform* parent = nullptr);

protected:
    /// Editor validation hook; nothing runs it in the game.
    virtual void OnValidate() {}
    void OnEnable() override;
    void OnDisable() override;

private:
    void DestroyLater(Engine::Object* copy, float seconds);
};

template <class T>
T* GameBehaviour::InstantiateAndDestroyAfterSeconds(const T* original, Engine::Vector3 position,
                                                    Engine::Quaternion rotation, Engine::Transform* parent,
                                                    float seconds) {
    if (original == nullptr) return nullptr;
    T* copy = Engine::Object::Instantiate(original, parent, true);
    if (copy == nullptr) return nullptr;
    copy->transform()->SetPositionAndRotation(position, rotation);
    DestroyLater(copy, seconds);
    return copy;
}

}  // namespace Game::Core
