#pragma once
// Behaviour: a component with a lifecycle and per-frame callbacks, in the usual order:
//   Awake      once, when the object is first active in the hierarchy (even if disabled);
//              other components added in the same build step may not be awake yet.
//   OnEnable   right after Awake, and every time the behaviour becomes active and enabled.
//   Start      once, before the first FixedUpdate/Update of the behaviour (in the frame's start
//              phase, so a behaviour created mid-frame starts in the next one).
//   FixedUpdate, Update, LateUpdate  each frame while active and enabled; a type that does not
//              override one costs nothing for it.
//   OnDisable  when it stops being active and enabled (also before destruction); its routines stop.
//   OnDestroy  once, when destroyed, if Awake ran.
// Disabled during a frame: no further callbacks that frame. Re-enabled during a phase: called from
// the next phase that has not started yet (a behaviour that never started waits for its Start).
// Awake and OnEnable of objects built by a scene builder, a template or Instantiate run once the
// whole hierarchy exists (see ActivationBatch).

#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"

namespace Engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    Behaviour* AsBehaviour() final { return this; }

    bool enabled() const { return _enabled; }
    /// Runs OnEnable/OnDisable as the effective state changes.
    void SetEnabled(bool value);
    /// Enabled and its object active in the hierarchy (and OnEnable has run).
    bool isActiveAndEnabled() const { return _lifeEnabled; }

    /// Starts a routine owned by this behaviour; refused with an error while inactive.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine coroutine);
    void StopAllCoroutines();

protected:
    Behaviour();
    /// A clone starts unawakened and keeps the enabled flag; routines are not copied.
    Behaviour(const Behaviour& other);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

    // Physics reports, sent after each fixed step by the physics system (through
    // BehaviourMessages); also sent to disabled behaviours, so they can enable themselves.
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerStay(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    virtual void OnJointBreak(float breakForce) { (void)breakForce; }

    /// The object's transform got a new parent / its children changed.
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

private:
    friend struct Detail::TickTraits;
    friend struct BehaviourMessages;
    friend struct ObjectLifetime;
    friend class FrameLoop;
    friend void Detail::SetTickMask(Behaviour*, uint8_t);

    RoutineRunner& routines();

    std::unique_ptr<RoutineRunner> _routines;  // created on first StartCoroutine
    int _tickIndex[3] = {-1, -1, -1};          // slots in the frame loop's lists
    int _startIndex = -1;
    uint8_t _tickMask = TickNone;
    bool _enabled = true;
    bool _awakeCalled = false;
    bool _startCalled = false;
    bool _lifeEnabled = false;  // OnEnable ran without a matching OnDisable
    bool _destroyCalled = false;
};

/// Sends the engine's messages to behaviours; used by the physics system and the application.
struct BehaviourMessages {
    static void TriggerEnter(Behaviour* b, Collider* other) { b->OnTriggerEnter(other); }
    static void TriggerStay(Behaviour* b, Collider* other) { b->OnTriggerStay(other); }
    static void TriggerExit(Behaviour* b, Collider* other) { b->OnTriggerExit(other); }
    static void CollisionEnter(Behaviour* b, const Collision& c) { b->OnCollisionEnter(c); }
    static void CollisionStay(Behaviour* b, const Collision& c) { b->OnCollisionStay(c); }
    static void CollisionExit(Behaviour* b, const Collision& c) { b->OnCollisionExit(c); }
    static void JointBreak(Behaviour* b, float breakForce) { b->OnJointBreak(breakForce); }
    static void ApplicationPause(Behaviour* b, bool paused) { b->OnApplicationPause(paused); }
    static void ApplicationFocus(Behaviour* b, bool focused) { b->OnApplicationFocus(focused); }
    static void ApplicationQuit(Behaviour* b) { b->OnApplicationQuit(); }
    static void TransformParentChanged(Behaviour* b) { b->OnTransformParentChanged(); }
    static void TransformChildrenChanged(Behaviour* b) { b->OnTransformChildrenChanged(); }

    /// Calls fn on every awake behaviour of go (enabled or not), robust to changes made by fn.
    template <class Fn>
    static void ForEachBehaviour(GameObject* go, Fn&& fn);
};

namespace Detail {
/// The snapshot list of one ForEachBehaviour call. Lists are pooled by nesting depth (a message
/// may send messages) and reused, so messages sent every physics step allocate nothing.
class MessageTargets {
public:
    MessageTargets() {
        auto& pool = Pool();
        if (pool.size() <= Depth()) pool.push_back(std::make_unique<std::vector<Ref<Behaviour>>>());
        _list = pool[Depth()++].get();
        _list->clear();
    }
    ~MessageTargets() {
        _list->clear();
        --Depth();
    }
    MessageTargets(const MessageTargets&) = delete;
    MessageTargets& operator=(const MessageTargets&) = delete;
    std::vector<Ref<Behaviour>>& list() { return *_list; }

private:
    static std::vector<std::unique_ptr<std::vector<Ref<Behaviour>>>>& Pool() {
        static std::vector<std::unique_ptr<std::vector<Ref<Behaviour>>>> pool;
        return pool;
    }
    static size_t& Depth() {
        static size_t depth = 0;
        return depth;
    }
    std::vector<Ref<Behaviour>>* _list;
};
}  // namespace Detail

template <class Fn>
void BehaviourMessages::ForEachBehaviour(GameObject* go, Fn&& fn) {
    Detail::MessageTargets targets;
    for (int i = 0, n = go->componentCount(); i < n; ++i)
        if (Behaviour* b = go->GetComponentAtIndex(i)->AsBehaviour(); b != nullptr && b->_awakeCalled)
            targets.list().emplace_back(b);
    for (size_t i = 0; i < targets.list().size(); ++i)
        if (Behaviour* b = targets.list()[i].get()) fn(b);
}

}  // namespace Engine
