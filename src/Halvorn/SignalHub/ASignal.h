#pragma once
// ASignal<Args...>: the base of every signal, with no payload (ASignal<>) or one to four payload
// values. A game signal is an empty class on it, and its one instance comes from the hub:
//
//   class GameStateChangedSignal : public ASignal<GameState, GameState> {};
//
//   void OnEnable() override  { SignalHub::Get<GameStateChangedSignal>().AddListener(this,
//   &Hud::OnStateChanged); } void OnDisable() override {
//   SignalHub::Get<GameStateChangedSignal>().RemoveListener(this, &Hud::OnStateChanged); }
//   SignalHub::Get<GameStateChangedSignal>().Dispatch(previous, next);
//
// What stays true:
// - Listeners run one after the other in the order they were added; the same handler added twice
//   runs twice. Payload values reach every listener unchanged.
// - A dispatch works on the listener list as it was when it started: a listener added during it is
//   first called by the next dispatch, one removed during it is still called by it when it comes
//   later. The list is never changed in place (adding or removing replaces it), so a dispatch costs
//   one reference count and allocates nothing.
// - Every listener has an owner (usually the listening component). Once an owner that is an engine
//   object is destroyed its listeners are never called again, and the next dispatch of any signal
//   (or the next listener addition) removes them. Handlers bound to a destroyed engine object are
//   never called either.
// - A listener that throws is reported ("Signal listener '...' failed for '...'.") and the others
//   still run; the dispatching code sees nothing. Cancellations are never reported.
// - An awaitable listener (returning Engine::Task<>) that has not finished holds the rest of the
//   dispatch until its task completes, possibly frames later; Dispatch returns to its caller at that
//   point and the remaining listeners run afterwards, in order. DispatchAsync returns a task that
//   completes once every listener has run.
// - A listener may add or remove listeners, or dispatch any signal (this one included) while it
//   runs; the nested dispatch runs on its own snapshot before the outer one goes on.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "Halvorn/SignalHub/ABaseSignal.h"
#include "Halvorn/SignalHub/Handler.h"
#include "Halvorn/SignalHub/SignalDiagnostics.h"
#include "Halvorn/SignalHub/SignalHubSelfDestroy.h"
#include "engine/Core/Task.h"

namespace Halvorn::SignalHub {

/// One addition of a plain listener; RemoveListener(id) removes exactly that addition.
struct ListenerId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const ListenerId&) const = default;
};

namespace Detail {

template <class... Args>
class ListenerList final : public ListenerSetBase {
public:
    using Listener = Handler<void, Args...>;
    using AsyncListener = Handler<Engine::Task<>, Args...>;

    struct Entry {
        uint64_t id = 0;
        OwnerKey owner;
        std::variant<Listener, AsyncListener> handler;

        /// Neither its owner nor its handler's target has been destroyed.
        bool Callable() const {
            if (owner.IsGone()) return false;
            const Listener* plain = std::get_if<0>(&handler);
            return plain != nullptr ? plain->TargetAlive() : std::get<1>(handler).TargetAlive();
        }
    };
    using Chain = std::vector<Entry>;
    using ChainPtr = std::shared_ptr<const Chain>;

    /// The current listeners; null when there are none.
    ChainPtr chain;

    void Append(Entry entry) {
        auto next = std::make_shared<Chain>();
        next->reserve((chain ? chain->size() : 0) + 1);
        if (chain) next->insert(next->end(), chain->begin(), chain->end());
        next->push_back(std::move(entry));
        chain = std::move(next);
    }

    /// Removes the last entry that matches; returns its owner and id.
    template <class Pred>
    std::optional<std::pair<OwnerKey, uint64_t>> RemoveLast(Pred matches) {
        if (!chain) return std::nullopt;
        size_t index = chain->size();
        while (index > 0 && !matches((*chain)[index - 1])) --index;
        if (index == 0) return std::nullopt;
        const Entry& found = (*chain)[index - 1];
        std::pair<OwnerKey, uint64_t> removed{found.owner, found.id};
        if (chain->size() == 1) {
            chain.reset();
        } else {
            auto next = std::make_shared<Chain>();
            next->reserve(chain->size() - 1);
            next->insert(next->end(), chain->begin(),
                         chain->begin() + static_cast<std::ptrdiff_t>(index - 1));
            next->insert(next->end(), chain->begin() + static_cast<std::ptrdiff_t>(index), chain->end());
            chain = std::move(next);
        }
        return removed;
    }

    void RemoveEntry(uint64_t entryId) override {
        RemoveLast([entryId](const Entry& e) { return e.id == entryId; });
    }
};

/// Stands in for a signal in reports once a dispatch outlives the call that started it.
class FixedHash final : public ISignal {
public:
    explicit FixedHash(std::string hash) : _hash(std::move(hash)) {}
    const std::string& Hash() const override { return _hash; }

private:
    std::string _hash;
};

}  // namespace Detail

template <class... Args>
class ASignal : public ABaseSignal {
    static_assert(sizeof...(Args) <= 4, "a signal carries at most four payload values");

    using List = Detail::ListenerList<Args...>;
    using Entry = typename List::Entry;
    using ChainPtr = typename List::ChainPtr;

public:
    /// A listener that returns nothing.
    using Listener = Handler<void, Args...>;
    /// A listener that returns a task; the dispatch waits for it before calling the next one.
    using AsyncListener = Handler<Engine::Task<>, Args...>;

    // --- adding -------------------------------------------------------------------------------

    /// Adds a plain listener for owner (an engine object ties it to the object's life, anything
    /// else only identifies it for RemoveAllListeners). Returns the id of this addition; an empty id
    /// and no change for a missing handler.
    template <class O>
    ListenerId AddListener(const O* owner, Listener handler) {
        return AddPlain(Detail::OwnerKey::Of(owner), std::move(handler));
    }
    /// A listener without owner: it stays until it is removed explicitly.
    ListenerId AddListener(std::nullptr_t, Listener handler) { return AddPlain({}, std::move(handler)); }

    /// Adds an awaitable listener for owner; nothing happens for a missing handler.
    template <class O>
    void AddListener(const O* owner, AsyncListener handler) {
        AddAwaitable(Detail::OwnerKey::Of(owner), std::move(handler));
    }
    void AddListener(std::nullptr_t, AsyncListener handler) { AddAwaitable({}, std::move(handler)); }

    /// self->method with self as owner, the usual form: AddListener(this, &Hud::OnCrashed).
    /// A method returning Engine::Task<> is added as an awaitable listener.
    /// methodName (a literal) names the listener in failure reports: AddListener(this,
    /// &Hud::OnCrashed, "OnCrashed") is reported as "Game.UI.Hud.OnCrashed", without it "unknown".
    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    auto AddListener(C* self, M method, std::string_view methodName = {}) {
        if constexpr (Detail::ReturnsFor<void, M, C*, const Args&...>) {
            return AddPlain(Detail::OwnerKey::Of(self), Listener(self, method).SetName(methodName));
        } else {
            AddAwaitable(Detail::OwnerKey::Of(self), AsyncListener(self, method).SetName(methodName));
        }
    }

    // --- removing -----------------------------------------------------------------------------

    /// Removes the latest addition of an equal plain handler; nothing when there is none.
    void RemoveListener(const Listener& handler) {
        if (!handler) return;
        Forget(_listeners->RemoveLast([&](const Entry& e) {
            const Listener* plain = std::get_if<0>(&e.handler);
            return plain != nullptr && *plain == handler;
        }));
    }
    /// Removes the latest addition of an equal awaitable handler; nothing when there is none.
    void RemoveListener(const AsyncListener& handler) {
        if (!handler) return;
        Forget(_listeners->RemoveLast([&](const Entry& e) {
            const AsyncListener* awaitable = std::get_if<1>(&e.handler);
            return awaitable != nullptr && *awaitable == handler;
        }));
    }
    /// RemoveListener(this, &Hud::OnCrashed): removes the latest addition of that method on self.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    void RemoveListener(C* self, M method) {
        if constexpr (Detail::ReturnsFor<void, M, C*, const Args&...>) {
            RemoveListener(Listener(self, method));
        } else {
            RemoveListener(AsyncListener(self, method));
        }
    }
    /// Removes the addition that returned id; nothing when it is gone already.
    void RemoveListener(ListenerId id) {
        if (!id) return;
        Forget(_listeners->RemoveLast([&](const Entry& e) { return e.id == id.value; }));
    }

    // --- dispatching --------------------------------------------------------------------------

    /// Runs the listeners in order; returns when all have run or one is waiting on its task (the
    /// rest then run when it completes). Never throws.
    void Dispatch(const Args&... args) {
        try {
            SignalHubSelfDestroy::Instance().RemoveDestroyedListeners();
            if (!_listeners->chain) return;
            ChainPtr chain = _listeners->chain;
            Engine::Task<> pending;
            size_t index = Run(*chain, 0, *this, pending, args...);
            if (index >= chain->size()) return;
            std::string hash = Hash();
            Continue(std::move(chain), index, std::move(pending), hash, Payload(args...))
                .Forget([hash](std::exception_ptr failure) {
                    SignalDiagnostics::LogDispatchException(hash, failure);
                });
        } catch (...) {
            SignalDiagnostics::LogDispatchException(Hash(), std::current_exception());
        }
    }

    /// Runs the listeners in order; the task completes once every one has run. It fails only when
    /// the dispatch itself does (never because of a listener).
    Engine::Task<> DispatchAsync(const Args&... args) {
        try {
            SignalHubSelfDestroy::Instance().RemoveDestroyedListeners();
            if (!_listeners->chain) return Engine::Tasks::CompletedTask();
            ChainPtr chain = _listeners->chain;
            Engine::Task<> pending;
            size_t index = Run(*chain, 0, *this, pending, args...);
            if (index >= chain->size()) return Engine::Tasks::CompletedTask();
            return Continue(std::move(chain), index, std::move(pending), Hash(), Payload(args...));
        } catch (...) {
            return Engine::Tasks::FromException(std::current_exception());
        }
    }

    /// Listeners currently added (those of destroyed owners count until the next purge).
    size_t ListenerCount() const { return _listeners->chain ? _listeners->chain->size() : 0; }

protected:
    ASignal() : _listeners(std::make_shared<List>()) {}

private:
    using PayloadTuple = std::tuple<std::decay_t<Args>...>;
    static PayloadTuple Payload(const Args&... args) { return PayloadTuple(args...); }

    ListenerId AddPlain(Detail::OwnerKey owner, Listener handler) {
        if (!handler) return {};
        uint64_t id = Detail::NextListenerEntryId();
        _listeners->Append(Entry{id, owner, std::move(handler)});
        SignalHubSelfDestroy::Instance().Add(owner, _listeners, id);
        return ListenerId{id};
    }
    void AddAwaitable(Detail::OwnerKey owner, AsyncListener handler) {
        if (!handler) return;
        uint64_t id = Detail::NextListenerEntryId();
        _listeners->Append(Entry{id, owner, std::move(handler)});
        SignalHubSelfDestroy::Instance().Add(owner, _listeners, id);
    }
    static void Forget(const std::optional<std::pair<Detail::OwnerKey, uint64_t>>& removed) {
        if (removed) SignalHubSelfDestroy::Instance().Unbind(removed->first, removed->second);
    }

    /// Calls chain[index...] until one returns an unfinished task (left in pending); returns the
    /// index of that listener, or the chain's size when all have run.
    static size_t Run(const typename List::Chain& chain, size_t index, const ISignal& signal,
                      Engine::Task<>& pending, const Args&... args) {
        for (; index < chain.size(); ++index) {
            const Entry& entry = chain[index];
            if (!entry.Callable()) continue;
            if (const Listener* plain = std::get_if<0>(&entry.handler)) {
                try {
                    (*plain)(args...);
                } catch (...) {
                    SignalDiagnostics::LogHandlerException(signal.Hash(), plain->Name(),
                                                           std::current_exception());
                }
                continue;
            }
            const AsyncListener& awaitable = std::get<1>(entry.handler);
            try {
                Engine::Task<> task = awaitable(args...);
                if (!task.IsCompleted()) {
                    pending = std::move(task);
                    return index;
                }
                if (task.IsFaulted())
                    SignalDiagnostics::LogHandlerException(signal.Hash(), awaitable.Name(), task.exception());
            } catch (...) {
                SignalDiagnostics::LogHandlerException(signal.Hash(), awaitable.Name(),
                                                       std::current_exception());
            }
        }
        return index;
    }

    /// The rest of a dispatch that met an unfinished task at chain[index].
    static Engine::Task<> Continue(ChainPtr chain, size_t index, Engine::Task<> pending, std::string hash,
                                   PayloadTuple payload) {
        Detail::FixedHash signal(std::move(hash));
        while (index < chain->size()) {
            std::exception_ptr failure;
            try {
                co_await pending;
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure) {
                SignalDiagnostics::LogHandlerException(signal.Hash(),
                                                       std::get<1>((*chain)[index].handler).Name(), failure);
            }
            Engine::Task<> next;
            index = std::apply(
                [&](const auto&... args) { return Run(*chain, index + 1, signal, next, args...); }, payload);
            pending = std::move(next);
        }
    }

    std::shared_ptr<List> _listeners;
};

}  // namespace Halvorn::SignalHub
