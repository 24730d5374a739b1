/*
 * Announces every enable and disable through static events, and gives behaviours delayed actions
 * and self-removing copies. The delay methods wrap an action in one of the coroutines below and
 * start it on this behaviour through StartRoutine. The timed spawners build on the same path:
 * DestroyLater is itself a delayed action, so the clean-up of a copy runs on the behaviour that
 * spawned it.
 */
#include "Game/Core/GameBehaviour.h"

#include "engine/Core/GameObject.h"
#include "engine/Rendering/ParticleAutoDestroy.h"
#include "engine/Rendering/ParticleSystem.h"
#include "engine/UI/UIParticle.h"

namespace Game::Core {

namespace {

// The action is taken by value so that the coroutine owns it across the wait; a reference could
// dangle once the caller returns. An empty action still waits, then does nothing.
Engine::Routine InvokeActionAfterSecondsCoroutine(std::function<void()> action, float seconds,
                                                  bool useScaledTime) {
    if (useScaledTime)
        co_await Engine::WaitForSeconds(seconds);
    else
        co_await Engine::WaitForSecondsRealtime(seconds);
    if (action) action();
}

Engine::Routine InvokeActionAtTheEndOfTheFrameCoroutine(std::function<void()> action) {
    co_await Engine::WaitForEndOfFrame();
    if (action) action();
}

Engine::Routine InvokeActionAfterNextFixedUpdateCoroutine(std::function<void()> action) {
    co_await Engine::WaitForFixedUpdate();
    if (action) action();
}

Engine::Routine InvokeActionNextFrameCoroutine(std::function<void()> action) {
    co_await GameBehaviour::WaitOneFrameRoutine();
    if (action) action();
}

}  // namespace

// Drops the listeners of all subscribers at once, the scene injector's included; they hear nothing
// more until they subscribe again.
void GameBehaviour::ResetStaticEvents() {
    onEnabled.Clear();
    onDisabled.Clear();
}

// Injection at enable and event subscription both hang on this call, so a derived class with its
// own OnEnable must call this one too.
void GameBehaviour::OnEnable() {
    onEnabled.Invoke(this);
}

void GameBehaviour::OnDisable() {
    onDisabled.Invoke(this);
}

Engine::Coroutine GameBehaviour::StartRoutine(Engine::Routine routine) {
    return StartCoroutine(std::move(routine));
}

void GameBehaviour::StopRoutine(Engine::Coroutine routine) {
    // An empty handle is skipped, so callers may pass a routine that was never started.
    // StopRoutinesList relies on this for its entries.
    if (routine) StopCoroutine(routine);
}

void GameBehaviour::StopRoutinesList(const std::vector<Engine::Coroutine>& list) {
    for (Engine::Coroutine routine : list) StopRoutine(routine);
}

Engine::Coroutine GameBehaviour::InvokeActionAfterSeconds(std::function<void()> action, float seconds,
                                                          bool useScaledTime) {
    return StartRoutine(InvokeActionAfterSecondsCoroutine(std::move(action), seconds, useScaledTime));
}

Engine::Coroutine GameBehaviour::InvokeActionAtTheEndOfTheFrame(std::function<void()> action) {
    return StartRoutine(InvokeActionAtTheEndOfTheFrameCoroutine(std::move(action)));
}

Engine::Coroutine GameBehaviour::InvokeActionAfterNextFixedUpdate(std::function<void()> action) {
    return StartRoutine(InvokeActionAfterNextFixedUpdateCoroutine(std::move(action)));
}

Engine::Coroutine GameBehaviour::InvokeActionNextFrame(std::function<void()> action) {
    return StartRoutine(InvokeActionNextFrameCoroutine(std::move(action)));
}

Engine::GameObject* GameBehaviour::InstantiateAndDestroyAfterSeconds(const Engine::Template& original,
                                                                     Engine::Vector3 position,
                                                                     Engine::Quaternion rotation,
                                                                     Engine::Transform* parent,
                                                                     float seconds) {
    Engine::GameObject* copy = Engine::Object::Instantiate(original, position, rotation, parent);
    // The returned pointer is good only until the delay has run out; callers must not keep it
    // longer.
    if (copy != nullptr) DestroyLater(copy, seconds);
    return copy;
}

Engine::ParticleSystem* GameBehaviour::InstantiateParticleSystemAndDestroyAfterDone(
    const Engine::ParticleSystem* original, Engine::Vector3 position, Engine::Transform* parent) {
    if (original == nullptr) return nullptr;
    Engine::ParticleSystem* copy = Engine::Object::Instantiate(original, parent, true);
    if (copy == nullptr) return nullptr;
    // The pose is set after parenting: the position comes from the caller, the rotation from the
    // original.
    copy->transform()->SetPositionAndRotation(position, original->transform()->rotation());
    // The lifetime is the original's main duration, so a duration of 2 removes the copy after 2
    // scaled seconds.
    DestroyLater(copy->gameObject(), original->main().duration);
    return copy;
}

Engine::UI::UIParticle* GameBehaviour::InstantiateParticleSystemAndDestroyAfterDone(
    const Engine::UI::UIParticle* original, Engine::Vector3 position, Engine::Transform* parent) {
    if (original == nullptr) return nullptr;
    std::vector<Engine::ParticleSystem*> systems = original->particles();
    // The first system alone sets the lifetime: with durations 1.5 and 3 the copy goes after 1.5
    // seconds. With no systems the delay is 0.
    const float seconds = systems.empty() ? 0.0f : systems.front()->main().duration;
    Engine::UI::UIParticle* copy = Engine::Object::Instantiate(original, parent, true);
    if (copy == nullptr) return nullptr;
    copy->transform()->SetPositionAndRotation(position, original->transform()->rotation());
    DestroyLater(copy->gameObject(), seconds);
    return copy;
}

// Unlike the other two overloads this one sets no timer; removal is left to the
// ParticleAutoDestroy component on the copy.
Engine::GameObject* GameBehaviour::InstantiateParticleSystemAndDestroyAfterDone(
    const Engine::Template& original, Engine::Vector3 position, Engine::Quaternion rotation,
    Engine::Transform* parent) {
    Engine::GameObject* copy = Engine::Object::Instantiate(original, position, rotation, parent);
    if (copy == nullptr) return nullptr;
    // Systems already playing are left alone. Play(false) starts one system without its children,
    // since the loop reaches those itself.
    for (Engine::ParticleSystem* ps : copy->GetComponentsInChildren<Engine::ParticleSystem>())
        if (!ps->isPlaying()) ps->Play(false);
    // A template may already carry the component, and a second one is not added.
    if (copy->GetComponent<Engine::ParticleAutoDestroy>() == nullptr)
        copy->AddComponent<Engine::ParticleAutoDestroy>();
    return copy;
}

void GameBehaviour::DestroyLater(Engine::Object* copy, float seconds) {
    // The copy may be destroyed by other means during the wait. The Ref then yields null and the
    // action does nothing, where a captured raw pointer would dangle.
    Engine::Ref<Engine::Object> target(copy);
    InvokeActionAfterSeconds(
        [target] {
            if (Engine::Object* o = target.get()) Engine::Object::Destroy(o);
        },
        seconds, true);
}

}  // namespace Game::Core
