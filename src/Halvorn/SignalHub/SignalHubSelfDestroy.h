#pragma once
// SignalHubSelfDestroy: the process-wide owner table that ties every signal listener to the life
// of the object it was added with. When an owner that is an engine object is destroyed, all its
// listeners on all signals are removed by the next purge; the purge runs at the start of every
// dispatch and before every binding to a live owner. Owners that are not engine objects (services)
// never count as gone: only RemoveAllListeners or explicit removal takes their listeners away.
//
// Owners are compared by identity (their most derived address), never by their own equality.
// The table learns of destructions from the engine (each engine owner's destroy token), so a purge
// with nothing destroyed since the last one is a single check. Main thread only, like the whole
// signal library: the table is never touched while a listener runs on another thread, and no
// listener or removal runs while the table is being changed.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "Halvorn/SignalHub/Handler.h"
#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"

namespace Halvorn::SignalHub {

namespace Detail {

/// A listener's owner: identity, and liveness when it is an engine object.
struct OwnerKey {
    const void* identity = nullptr;
    Engine::Ref<const Engine::Object> object;
    bool isEngineObject = false;
    const std::type_info* type = nullptr;

    /// An engine object that has been destroyed. Absent owners and other objects are never gone.
    bool IsGone() const { return isEngineObject && !object; }
    bool IsAbsent() const { return identity == nullptr; }

    template <class O>
    static OwnerKey Of(const O* owner) {
        OwnerKey key;
        if (owner == nullptr) return key;
        key.identity = IdentityOf(owner);
        if constexpr (std::is_polymorphic_v<O>) {
            key.type = &typeid(*owner);
        } else {
            key.type = &typeid(O);
        }
        if (const Engine::Object* object = EngineObjectOf(owner)) {
            key.object = Engine::Ref<const Engine::Object>(object);
            key.isEngineObject = true;
        }
        return key;
    }
    static OwnerKey Of(std::nullptr_t) { return {}; }
};

/// What the owner table can remove listeners from: one signal's listener list.
class ListenerSetBase {
public:
    virtual ~ListenerSetBase() = default;
    /// Removes the listener with this id, if it is still there.
    virtual void RemoveEntry(uint64_t entryId) = 0;
};

/// Ids of listener entries: unique over the run, 0 never used.
uint64_t NextListenerEntryId();

}  // namespace Detail

class SignalHubSelfDestroy {
public:
    static SignalHubSelfDestroy& Instance();

    /// Binds the listener entryId of signal to owner. Nothing is recorded for an absent owner.
    void Add(const Detail::OwnerKey& owner, const std::shared_ptr<Detail::ListenerSetBase>& signal,
             uint64_t entryId);
    /// Forgets one binding (the listener was removed explicitly).
    void Unbind(const Detail::OwnerKey& owner, uint64_t entryId);
    /// Removes every listener bound to owner, on every signal.
    void RemoveAllListeners(const Detail::OwnerKey& owner);
    /// The purge: removes the listeners of every owner destroyed since the last purge.
    void RemoveDestroyedListeners() {
        if (!_reported.empty()) PurgeReported();
    }

    /// Owners in the table (those with no listener left included until they are destroyed).
    size_t ownerCount() const { return _owners.size(); }
    /// Bindings recorded for owner.
    size_t BindingCount(const Detail::OwnerKey& owner) const;

    /// Forgets every owner and binding; for tests, with the hub's reset.
    void Reset();

private:
    struct Binding {
        std::weak_ptr<Detail::ListenerSetBase> signal;
        uint64_t entryId = 0;
    };
    struct OwnerRecord {
        Detail::OwnerKey key;
        std::vector<Binding> bindings;
    };

    SignalHubSelfDestroy();
    void PurgeReported();
    /// Asks the engine to report owner's destruction to this table.
    void WatchDestruction(const Detail::OwnerKey& owner);
    static void InvokeRemoveActions(const std::vector<Binding>& bindings, const Detail::OwnerKey& owner);

    std::unordered_map<const void*, OwnerRecord> _owners;
    /// Owners whose destruction the engine reported and that the next purge must look at.
    std::vector<const void*> _reported;
    /// Destroy callbacks hold a weak link to this: a reset table ignores reports of earlier owners.
    std::shared_ptr<SignalHubSelfDestroy*> _self;
};

}  // namespace Halvorn::SignalHub
