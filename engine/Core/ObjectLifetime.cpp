// Activation, per-frame lists and destruction of objects.
#include "engine/Core/ObjectLifetime.h"

#include <algorithm>
#include <vector>

#include "engine/Core/ActivationBatch.h"
#include "engine/Core/CancellationToken.h"
#include "engine/Core/Debug.h"
#include "engine/Core/ScratchCopy.h"
#include "engine/Core/Time.h"

namespace Engine {

namespace {

// The value is both the index into the lists and the bit number in _tickMask.
enum ListKind { FixedList = 0, UpdateList = 1, LateList = 2 };

// Removal leaves a null entry instead of shifting the rest, so stored indices and a running pass
// stay valid. holes counts those entries until CompactList closes them.
struct TickList {
    std::vector<Behaviour*> items;
    int holes = 0;
    bool iterating = false;
};

struct LifecycleState {
    TickList lists[3];
    // Enabled behaviours waiting for their first Start, each knowing its position through
    // _startIndex; null marks one that was withdrawn.
    std::vector<Behaviour*> starts;
    int batchDepth = 0;
    // Weak references, as a behaviour may be destroyed before the batch ends.
    std::vector<Ref<Behaviour>> batched;
    struct PendingDestroy {
        Ref<Object> target;
        // Absolute time on the Time::timeAsDouble clock, not a remaining delay.
        double due;
    };
    std::vector<PendingDestroy> destroys;
};

LifecycleState& S() {
    static LifecycleState state;
    return state;
}

// Runs one callback and logs what it throws, so a failing behaviour does not stop the others or
// leave the caller's bookkeeping half done.
template <class Fn>
void Guarded(Behaviour* b, Fn&& fn) {
    try {
        fn();
    } catch (...) {
        Debug::LogException(std::current_exception(), b);
    }
}

}  // namespace

// ---- activation -------------------------------------------------------------------------------

void ObjectLifetime::Refresh(Behaviour* b, bool immediate) {
    // Compares what the behaviour should be with what it is and runs only the callbacks that close
    // the gap, so calling it again on a settled behaviour does nothing.
    GameObject* go = b->gameObject();
    if (go == nullptr) return;
    LifecycleState& s = S();
    // DestroyNow passes immediate because its objects are gone before a batch could end.
    if (s.batchDepth > 0 && !immediate) {
        s.batched.emplace_back(b);
        return;
    }
    bool alive = b->_destroyState != Object::DestroyState::Destroying &&
                 go->_destroyState != Object::DestroyState::Destroying;
    if (!b->_awakeCalled && alive && go->activeInHierarchy()) {
        // Set before the call: an Awake that leads back into Refresh must not be run again.
        b->_awakeCalled = true;
        Guarded(b, [b] { b->Awake(); });
    }
    // Enabled and active flags are read after Awake, so a behaviour that disables itself there
    // gets no OnEnable.
    bool want = b->_awakeCalled && alive && b->_enabled && go->activeInHierarchy();
    if (want && !b->_lifeEnabled) {
        b->_lifeEnabled = true;
        Guarded(b, [b] { b->OnEnable(); });
        // OnEnable may have switched the behaviour off again through a nested Refresh; it must not
        // be listed then.
        if (b->_lifeEnabled) {
            // One that has started ticks again at once; a new one waits for RunStarts, so its
            // updates never come before its Start. The index test keeps it from being queued
            // twice.
            if (b->_startCalled) {
                RegisterTicks(b);
            } else if (b->_startIndex < 0) {
                b->_startIndex = static_cast<int>(s.starts.size());
                s.starts.push_back(b);
            }
        }
    } else if (!want && b->_lifeEnabled) {
        b->_lifeEnabled = false;
        // Taken off the lists before OnDisable, so a handler that enables it again registers
        // afresh.
        UnregisterTicks(b);
        RemoveFromStarts(b);
        Guarded(b, [b] { b->OnDisable(); });
        // Routines are kept if OnDisable turned the behaviour back on.
        if (!b->_lifeEnabled && b->_routines) b->_routines->StopAll();
    }
}

void ObjectLifetime::RefreshActive(GameObject* root) {
    // First settle every flag of the subtree, then run callbacks object by object. A pooled effect
    // is switched on and off mid-flight: the lists reuse their buffers.
    struct ChangedSite;
    struct BehavioursSite;
    ScratchList<Ref<GameObject>, ChangedSite> changedList;
    std::vector<Ref<GameObject>>& changed = changedList.list();
    // The lambda takes itself as a parameter in order to recurse. Parents are settled before their
    // children, which read the parent's new flag. Only objects whose flag flipped are recorded.
    auto update = [&changed](GameObject* go, auto& self) -> void {
        bool parentActive = go->_parent == nullptr || go->_parent->_activeInHierarchy;
        bool now = parentActive && go->_activeSelf;
        if (now != go->_activeInHierarchy) {
            go->_activeInHierarchy = now;
            changed.emplace_back(go);
        }
        for (auto& child : go->_children) self(child.get(), self);
    };
    update(root, update);
    for (auto& ref : changed) {
        // An earlier callback may have destroyed this object, so the reference is checked again.
        GameObject* go = ref.get();
        if (go == nullptr) continue;
        // A snapshot of the behaviours, since callbacks may add or remove components while it is
        // walked.
        ScratchList<Ref<Behaviour>, BehavioursSite> behavioursList;
        std::vector<Ref<Behaviour>>& behaviours = behavioursList.list();
        for (auto& c : go->_components)
            if (Behaviour* b = c->AsBehaviour()) behaviours.emplace_back(b);
        for (auto& br : behaviours)
            if (Behaviour* b = br.get()) Refresh(b);
    }
}

void ObjectLifetime::BeginBatch() {
    ++S().batchDepth;
}

void ObjectLifetime::EndBatch() {
    LifecycleState& s = S();
    // Only the outermost batch flushes; nested ones just lower the count.
    if (--s.batchDepth > 0) return;
    // Taken out before the walk, because a callback may open a batch of its own and fill s.batched
    // again. A behaviour queued twice does no harm: the second Refresh finds it settled.
    std::vector<Ref<Behaviour>> pending = std::move(s.batched);
    s.batched.clear();
    for (auto& ref : pending)
        if (Behaviour* b = ref.get()) Refresh(b);
}

bool ObjectLifetime::batching() {
    return S().batchDepth > 0;
}

// Ties the batch to a scope, so it is also closed when an exception leaves that scope.
ActivationBatch::ActivationBatch() {
    ObjectLifetime::BeginBatch();
}
ActivationBatch::~ActivationBatch() {
    ObjectLifetime::EndBatch();
}
bool ActivationBatch::active() {
    return ObjectLifetime::batching();
}

// ---- per-frame lists ------------------------------------------------------------------------

void ObjectLifetime::RegisterTicks(Behaviour* b) {
    LifecycleState& s = S();
    for (int k = 0; k < 3; ++k) {
        // A mask of 5 (binary 101) selects the fixed and late lists. An index of 0 or more means
        // already listed.
        if ((b->_tickMask & (1 << k)) == 0 || b->_tickIndex[k] >= 0) continue;
        b->_tickIndex[k] = static_cast<int>(s.lists[k].items.size());
        s.lists[k].items.push_back(b);
    }
}

void ObjectLifetime::UnregisterTicks(Behaviour* b) {
    LifecycleState& s = S();
    for (int k = 0; k < 3; ++k) {
        int i = b->_tickIndex[k];
        if (i < 0) continue;
        // Nulled rather than erased, as RunList may be walking this list right now.
        s.lists[k].items[static_cast<size_t>(i)] = nullptr;
        s.lists[k].holes++;
        b->_tickIndex[k] = -1;
    }
}

void ObjectLifetime::RemoveFromStarts(Behaviour* b) {
    if (b->_startIndex < 0) return;
    S().starts[static_cast<size_t>(b->_startIndex)] = nullptr;
    b->_startIndex = -1;
}

void ObjectLifetime::RunStarts() {
    // Indexes the list and reads its size each turn, since a Start may append to it and move its
    // storage.
    LifecycleState& s = S();
    // Starts may add behaviours (which also start in this pass).
    for (size_t i = 0; i < s.starts.size(); ++i) {
        Behaviour* b = s.starts[i];
        if (b == nullptr) continue;
        // The entry is cleared before Start runs, so a Start that disables its behaviour does not
        // touch this slot again.
        s.starts[i] = nullptr;
        b->_startIndex = -1;
        if (!b->_lifeEnabled || b->_startCalled) continue;
        b->_startCalled = true;
        Guarded(b, [b] { b->Start(); });
        // Ticking begins only if Start left the behaviour enabled.
        if (b->_lifeEnabled) RegisterTicks(b);
    }
    s.starts.clear();
}

void ObjectLifetime::CompactList(int kind) {
    TickList& list = S().lists[kind];
    // Moving entries during a pass would make it skip or repeat some; RunList compacts again when
    // done.
    if (list.holes == 0 || list.iterating) return;
    size_t out = 0;
    for (Behaviour* b : list.items) {
        if (b == nullptr) continue;
        // The write position never passes the read position. A list of A, null, C becomes A, C,
        // and C's stored index goes from 2 to 1.
        list.items[out] = b;
        b->_tickIndex[kind] = static_cast<int>(out);
        ++out;
    }
    list.items.resize(out);
    list.holes = 0;
}

template <int Kind>
void ObjectLifetime::RunList() {
    TickList& list = S().lists[Kind];
    CompactList(Kind);
    list.iterating = true;
    const size_t count = list.items.size();  // added during the pass: next frame
    size_t i = 0;
    while (i < count) {
        // The try encloses the inner loop, so a pass without errors enters it once. After a throw,
        // i still names the failing entry; it is logged and stepped over, and the outer loop
        // resumes with the next.
        try {
            for (; i < count; ++i) {
                Behaviour* b = list.items[i];
                if (b == nullptr) continue;
                if constexpr (Kind == FixedList) b->FixedUpdate();
                if constexpr (Kind == UpdateList) b->Update();
                if constexpr (Kind == LateList) b->LateUpdate();
            }
        } catch (...) {
            Debug::LogException(std::current_exception(), list.items[i]);
            ++i;
        }
    }
    list.iterating = false;
    CompactList(Kind);
}

void ObjectLifetime::RunFixedUpdate() {
    RunList<FixedList>();
}
void ObjectLifetime::RunUpdate() {
    RunList<UpdateList>();
}
void ObjectLifetime::RunLateUpdate() {
    RunList<LateList>();
}

int ObjectLifetime::listCount(int kind) {
    const TickList& list = S().lists[kind];
    // Five entries with two holes count as 3.
    return static_cast<int>(list.items.size()) - list.holes;
}

void ObjectLifetime::ClearLists() {
    // Forgets registrations without running callbacks. Indices go back to -1 so that a surviving
    // behaviour can be listed again. No ActivationBatch may be open here, as its destructor would
    // lower a count already reset to 0.
    LifecycleState& s = S();
    for (int k = 0; k < 3; ++k) {
        for (Behaviour* b : s.lists[k].items)
            if (b != nullptr) b->_tickIndex[k] = -1;
        s.lists[k].items.clear();
        s.lists[k].holes = 0;
    }
    for (Behaviour* b : s.starts)
        if (b != nullptr) b->_startIndex = -1;
    s.starts.clear();
    s.batched.clear();
    s.batchDepth = 0;
}

// ---- destruction ------------------------------------------------------------------------------

void ObjectLifetime::QueueDestroy(Object* obj, float delaySeconds) {
    if (obj->_destroyState == Object::DestroyState::Destroying) return;
    if (dynamic_cast<Transform*>(obj) != nullptr) {
        Debug::LogError(
            "Destroying the Transform of " + obj->name() + " is not allowed; destroy its game object instead",
            obj);
        return;
    }
    // Only a destroy without delay marks the object as pending. A delayed one leaves it alive
    // until due, so a sooner request still gets through, and the older entry is dropped once its
    // target is gone.
    if (delaySeconds <= 0.0f) {
        if (obj->_destroyState == Object::DestroyState::Pending) return;
        obj->_destroyState = Object::DestroyState::Pending;
    }
    // A delay of 2.5 requested at time 10 is due at 12.5; a negative delay counts as 0.
    S().destroys.push_back({Ref<Object>(obj), Time::timeAsDouble() + std::max(0.0f, delaySeconds)});
}

namespace {

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (auto& child : go->children()) CollectSubtree(child.get(), out);
}

// Callers first check that a state exists, because DestroyCancelState would create one. The local
// copy keeps the state alive while its callbacks run.
void CancelDestroyToken(Object* obj) {
    // The token's callbacks run while the object still exists.
    if (auto state = obj->DestroyCancelState(); state && !state->cancelled) state->Cancel();
}

}  // namespace

// Runs OnDisable, then OnDestroy, then the cancellation callbacks, and frees the memory last. For
// a game object each stage covers the whole subtree before the next begins.
void ObjectLifetime::DestroyNow(Object* obj) {
    // Also stops recursion when a callback destroys an object that is already on its way out.
    if (obj->_destroyState == Object::DestroyState::Destroying) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // A pickup taken in flight is destroyed mid-game: the lists reuse their buffers.
        struct SubtreeSite;
        struct BehavioursSite;
        ScratchList<GameObject*, SubtreeSite> subtreeList;
        std::vector<GameObject*>& subtree = subtreeList.list();
        CollectSubtree(go, subtree);
        // Everything is marked before the first callback. From then on DestroyNow returns early
        // for these objects and Reparent refuses them, which keeps the raw pointers in the lists
        // valid.
        for (GameObject* g : subtree) {
            g->_destroyState = Object::DestroyState::Destroying;
            for (auto& c : g->_components) c->_destroyState = Object::DestroyState::Destroying;
        }
        ScratchList<Behaviour*, BehavioursSite> behavioursList;
        std::vector<Behaviour*>& behaviours = behavioursList.list();
        for (GameObject* g : subtree)
            for (auto& c : g->_components)
                if (Behaviour* b = c->AsBehaviour()) behaviours.push_back(b);
        for (Behaviour* b : behaviours) Refresh(b, true);  // OnDisable where enabled
        for (Behaviour* b : behaviours) {
            // A behaviour that was never awake gets no OnDestroy.
            if (b->_awakeCalled && !b->_destroyCalled) {
                b->_destroyCalled = true;
                Guarded(b, [b] { b->OnDestroy(); });
            }
        }
        for (GameObject* g : subtree) {
            for (auto& c : g->_components) {
                if (c->_destroyCancel) CancelDestroyToken(c.get());
            }
            if (g->_destroyCancel) CancelDestroyToken(g);
        }
        // Objects made under go during the callbacks go with it, without callbacks.
        Transform* oldParent = go->_parent != nullptr ? go->_parent->_transform : nullptr;
        // Ownership of the children hangs on go, so freeing it frees the whole subtree.
        std::unique_ptr<GameObject> owned = Detach(go);
        owned.reset();
        if (oldParent != nullptr && oldParent->_destroyState != Object::DestroyState::Destroying)
            oldParent->OnChildrenChanged();
        return;
    }
    auto* component = dynamic_cast<Component*>(obj);
    if (component == nullptr) return;
    // Checked before the state changes, so a refused transform stays alive.
    if (dynamic_cast<Transform*>(component) != nullptr) {
        Debug::LogError("Destroying the Transform of " + obj->name() + " is not allowed", obj);
        return;
    }
    GameObject* go = component->gameObject();
    component->_destroyState = Object::DestroyState::Destroying;
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        // The state set above makes Refresh see the behaviour as unwanted, so it runs OnDisable if
        // it was enabled.
        Refresh(b, true);
        if (b->_awakeCalled && !b->_destroyCalled) {
            b->_destroyCalled = true;
            Guarded(b, [b] { b->OnDestroy(); });
        }
    }
    if (component->_destroyCancel) CancelDestroyToken(component);
    if (go == nullptr) return;
    auto& list = go->_components;
    auto it = std::find_if(list.begin(), list.end(), [component](auto& p) { return p.get() == component; });
    if (it == list.end()) return;
    // Moved out and erased first, so the component's destructor runs when the list no longer holds
    // it.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    owned.reset();
}

void ObjectLifetime::ProcessPendingDestroys() {
    LifecycleState& s = S();
    // Read once, so all rounds of this call judge by the same time.
    const double now = Time::timeAsDouble();
    // Destroys requested by OnDestroy callbacks are handled in the same pass.
    size_t guard = 0;
    // At most 64 rounds, so callbacks that keep requesting destroys cannot hold up the frame; what
    // is left waits for the next call.
    while (!s.destroys.empty() && guard++ < 64) {
        // Most frames nothing is due: the list is left as it is (no copy made each frame).
        if (std::none_of(s.destroys.begin(), s.destroys.end(),
                         [now](auto& e) { return e.due <= now || e.target.get() == nullptr; }))
            break;
        // Swapped with lists that keep their buffers, so a due destroy allocates nothing.
        struct BatchSite;
        struct LaterSite;
        ScratchList<LifecycleState::PendingDestroy, BatchSite> batchList;
        ScratchList<LifecycleState::PendingDestroy, LaterSite> laterList;
        std::vector<LifecycleState::PendingDestroy>& batch = batchList.list();
        std::vector<LifecycleState::PendingDestroy>& later = laterList.list();
        // Requests made by callbacks land in the emptied s.destroys and not in the list being
        // walked.
        batch.swap(s.destroys);
        bool any = false;
        for (auto& entry : batch) {
            Object* target = entry.target.get();
            // Already destroyed some other way: the entry is dropped.
            if (target == nullptr) continue;
            if (entry.due <= now) {
                any = true;
                DestroyNow(target);
            } else {
                later.push_back(std::move(entry));
            }
        }
        // Checked before the postponed entries return, so it looks only at requests made during
        // this round.
        bool newDue =
            std::any_of(s.destroys.begin(), s.destroys.end(), [now](auto& e) { return e.due <= now; });
        s.destroys.insert(s.destroys.end(), later.begin(), later.end());
        if (!any || !newDue) break;
    }
}

void ObjectLifetime::ClearPendingDestroys() {
    S().destroys.clear();
}

void ObjectLifetime::DestroySceneObjects(Detail::SceneData* scene) {
    // Roots are destroyed last first; a root destroyed by another's callback is skipped.
    while (!scene->roots.empty()) {
        // Read anew each turn, since callbacks may add or remove roots. DestroyNow detaches the
        // root, which is what shortens the list.
        GameObject* root = scene->roots.back().get();
        if (root->_destroyState == Object::DestroyState::Destroying) {
            scene->roots.pop_back();
            continue;
        }
        DestroyNow(root);
    }
}

}  // namespace Engine
