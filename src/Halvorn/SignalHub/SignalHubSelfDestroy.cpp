/*
 * Records which listeners belong to which owner and takes them off their signals once the owner
 * goes. An engine object's destroy token merely queues its address; the removal waits for the next
 * purge, which checks that the object is really gone. Bindings hold signals weakly, so the table
 * keeps no signal alive. Before listeners are removed, their record leaves the table, so a signal
 * that calls back meets a consistent table.
 */
#include "Halvorn/SignalHub/SignalHubSelfDestroy.h"

#include <algorithm>

#include "Halvorn/SignalHub/SignalDiagnostics.h"
#include "engine/Core/CancellationToken.h"

namespace Halvorn::SignalHub {

namespace Detail {

uint64_t NextListenerEntryId() {
    static uint64_t next = 0;
    return ++next;
}

}  // namespace Detail

SignalHubSelfDestroy& SignalHubSelfDestroy::Instance() {
    static SignalHubSelfDestroy instance;
    return instance;
}

SignalHubSelfDestroy::SignalHubSelfDestroy() : _self(std::make_shared<SignalHubSelfDestroy*>(this)) {}

void SignalHubSelfDestroy::Add(const Detail::OwnerKey& owner,
                               const std::shared_ptr<Detail::ListenerSetBase>& signal, uint64_t entryId) {
    if (!signal || owner.IsAbsent() || owner.IsGone()) return;
    // The purge comes before the lookup: a new object may stand at a destroyed owner's address and
    // must not inherit that owner's record.
    RemoveDestroyedListeners();
    auto it = _owners.find(owner.identity);
    if (it != _owners.end() && it->second.key.isEngineObject && it->second.key.object != owner.object) {
        // The address belongs to a new object; the record is of one that is gone.
        std::vector<Binding> stale = std::move(it->second.bindings);
        Detail::OwnerKey staleKey = it->second.key;
        _owners.erase(it);
        InvokeRemoveActions(stale, staleKey);
        it = _owners.end();
    }
    if (it == _owners.end()) {
        it = _owners.emplace(owner.identity, OwnerRecord{owner, {}}).first;
        // A record gets its destroy watch when it is made. An Add after RemoveAllListeners
        // registers a second one; the extra report then finds no record and is skipped.
        if (owner.isEngineObject) WatchDestruction(owner);
    }
    it->second.bindings.push_back({signal, entryId});
}

// An unknown owner or id is ignored, so a removal started by this table may call back here after
// its record has gone.
void SignalHubSelfDestroy::Unbind(const Detail::OwnerKey& owner, uint64_t entryId) {
    if (owner.IsAbsent()) return;
    auto it = _owners.find(owner.identity);
    if (it == _owners.end()) return;
    auto& bindings = it->second.bindings;
    auto found = std::find_if(bindings.begin(), bindings.end(),
                              [&](const Binding& b) { return b.entryId == entryId; });
    if (found != bindings.end()) bindings.erase(found);
    // Engine owners keep their record (and its destroy watch) until they go; others leave now.
    if (bindings.empty() && !it->second.key.isEngineObject) _owners.erase(it);
}

void SignalHubSelfDestroy::RemoveAllListeners(const Detail::OwnerKey& owner) {
    if (owner.IsAbsent() || owner.IsGone()) return;
    auto it = _owners.find(owner.identity);
    if (it == _owners.end()) return;
    std::vector<Binding> bindings = std::move(it->second.bindings);
    Detail::OwnerKey key = it->second.key;
    _owners.erase(it);
    InvokeRemoveActions(bindings, key);
}

size_t SignalHubSelfDestroy::BindingCount(const Detail::OwnerKey& owner) const {
    auto it = _owners.find(owner.identity);
    return it != _owners.end() ? it->second.bindings.size() : 0;
}

void SignalHubSelfDestroy::Reset() {
    // No listener is taken off its signal here; the bindings are merely forgotten.
    _owners.clear();
    _reported.clear();
    _self = std::make_shared<SignalHubSelfDestroy*>(this);
}

void SignalHubSelfDestroy::PurgeReported() {
    // Take what is gone out of the table first, then run the removals: a removal may re-enter.
    std::vector<const void*> reported;
    reported.swap(_reported);
    std::vector<OwnerRecord> gone;
    // With A gone and B still being destroyed, A's record moves to gone and B returns to
    // _reported. The swap above gives the loop a list of its own, so that push_back neither
    // disturbs it nor brings B up again in this pass.
    for (const void* identity : reported) {
        auto it = _owners.find(identity);
        if (it == _owners.end()) continue;
        if (!it->second.key.IsGone()) {
            // Reported while its destruction was still running; look again next time.
            _reported.push_back(identity);
            continue;
        }
        gone.push_back(std::move(it->second));
        _owners.erase(it);
    }
    for (const OwnerRecord& record : gone) InvokeRemoveActions(record.bindings, record.key);
}

void SignalHubSelfDestroy::WatchDestruction(const Detail::OwnerKey& owner) {
    const Engine::Object* object = owner.object.get();
    if (object == nullptr) return;
    std::weak_ptr<SignalHubSelfDestroy*> table = _self;
    const void* identity = owner.identity;
    Engine::GetCancellationTokenOnDestroy(object).Register([table, identity] {
        if (auto self = table.lock()) (*self)->_reported.push_back(identity);
    });
}

void SignalHubSelfDestroy::InvokeRemoveActions(const std::vector<Binding>& bindings,
                                               const Detail::OwnerKey& owner) {
    // A signal that has died is passed over. The try stands inside the loop, so one failing
    // removal is logged and the remaining bindings are still handled.
    for (const Binding& binding : bindings) {
        try {
            if (auto signal = binding.signal.lock()) signal->RemoveEntry(binding.entryId);
        } catch (...) {
            SignalDiagnostics::LogRemoveListenerException(
                owner.type != nullptr ? Detail::FullName(*owner.type) : std::string(),
                std::current_exception());
        }
    }
}

}  // namespace Halvorn::SignalHub
