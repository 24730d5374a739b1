#pragma once
// Event<Args...>: a typed multicast event. Listeners run in subscription order. Dispatch copies
// nothing and allocates nothing; a listener added during a dispatch is first called by the next
// one, a listener removed during a dispatch is not called if not yet reached, and Invoke may be
// re-entered from a listener. An exception from a listener propagates to the Invoke caller.
//
// Subscribe(fn) returns a Subscription token; Subscribe(owner, fn) ties the listener to an engine
// object instead, and it is never called once the owner is destroyed. Copying an Event gives an
// empty event (listeners belong to the instance they were added to, which matters for clones).

#include <array>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Core/Ref.h"
#include "engine/Core/Subscription.h"

namespace Engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    /// Adds a listener; it stays until the returned token is destroyed or reset.
    Subscription Subscribe(Listener fn) {
        State& s = EnsureState();
        uint64_t id = s.Add(std::move(fn), nullptr);
        return Subscription(std::weak_ptr<Detail::SubscriptionSource>(_state), id);
    }
    /// Adds a listener owned by owner: dropped when owner is destroyed or by Unsubscribe(owner).
    void Subscribe(const Object* owner, Listener fn) { EnsureState().Add(std::move(fn), owner); }
    /// Adds owner->method; Unsubscribe(owner, method) removes it again.
    template <class C>
    requires std::is_base_of_v<Object, C>
    void Subscribe(C* owner, void (C::*method)(Args...)) {
        State& s = EnsureState();
        s.Add([owner, method](Args... args) { (owner->*method)(args...); }, owner);
        s.slots.back().method = MethodKey(method);
    }
    /// Removes every listener owned by owner.
    void Unsubscribe(const Object* owner) {
        if (_state) _state->RemoveIf([owner](const Slot& s) { return s.owner == owner; });
    }
    template <class C>
    void Unsubscribe(C* owner, void (C::*method)(Args...)) {
        if (!_state) return;
        auto key = MethodKey(method);
        const Object* o = owner;
        _state->RemoveIf([&](const Slot& s) { return s.owner == o && s.method == key; });
    }

    /// Calls every listener present when the dispatch started, in subscription order. Arguments
    /// are passed on as they came (declare heavy payloads as const references).
    template <class... A>
    requires(sizeof...(A) == sizeof...(Args)) void Invoke(A&&... args) const {
        if (!_state || _state->slots.empty()) return;
        std::shared_ptr<State> keep = _state;  // a listener may destroy the event's holder
        State& s = *keep;
        size_t count = s.slots.size();
        ++s.dispatchDepth;
        struct Leave {
            State& s;
            ~Leave() {
                if (--s.dispatchDepth == 0 && s.dirty) s.Compact();
            }
        } leave{s};
        for (size_t i = 0; i < count; ++i) {
            Slot& slot = s.slots[i];
            if (slot.removed) continue;
            if (slot.owner != nullptr && !slot.ownerRef) {
                slot.removed = true;
                s.dirty = true;
                continue;
            }
            slot.fn(args...);
        }
    }
    template <class... A>
    requires(sizeof...(A) == sizeof...(Args)) void operator()(A&&... args) const {
        Invoke(std::forward<A>(args)...);
    }

    /// Removes every listener (those not yet reached by a running dispatch are skipped).
    void Clear() {
        if (_state) _state->RemoveIf([](const Slot&) { return true; });
    }
    /// Listeners still registered (owners destroyed but not yet swept may still count).
    size_t ListenerCount() const {
        if (!_state) return 0;
        size_t n = 0;
        for (const Slot& s : _state->slots)
            if (!s.removed && (s.owner == nullptr || s.ownerRef)) ++n;
        return n;
    }

private:
    using Key = std::array<unsigned char, 16>;
    struct Slot {
        uint64_t id = 0;
        Listener fn;
        const Object* owner = nullptr;
        Ref<const Object> ownerRef;
        Key method{};
        bool removed = false;
    };
    struct State final : Detail::SubscriptionSource {
        std::deque<Slot> slots;  // deque: appending never moves a listener that is running
        uint64_t nextId = 1;
        int dispatchDepth = 0;
        bool dirty = false;

        uint64_t Add(Listener fn, const Object* owner) {
            Slot slot;
            slot.id = nextId++;
            slot.fn = std::move(fn);
            slot.owner = owner;
            slot.ownerRef = owner;
            slots.push_back(std::move(slot));
            return slots.back().id;
        }
        template <class Pred>
        void RemoveIf(Pred pred) {
            for (Slot& s : slots)
                if (!s.removed && pred(s)) {
                    s.removed = true;
                    dirty = true;
                }
            if (dispatchDepth == 0 && dirty) Compact();
        }
        void Unsubscribe(uint64_t id) override {
            RemoveIf([id](const Slot& s) { return s.id == id; });
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return s.removed; });
            dirty = false;
        }
    };

    template <class M>
    static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member function pointer too large");
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    State& EnsureState() {
        if (!_state) _state = std::make_shared<State>();
        return *_state;
    }

    std::shared_ptr<State> _state;
};

}  // namespace Engine
