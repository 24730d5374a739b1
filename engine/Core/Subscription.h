#pragma once
// Subscription: a move-only token for something registered somewhere (an event listener, a frame
// system). Destroying or resetting the token removes the registration; Release() keeps it for good.
// The token holds only a weak link, so it may outlive what it was registered with.

#include <cstdint>
#include <memory>

namespace Engine {

namespace Detail {
/// Something a Subscription can unregister from.
class SubscriptionSource {
public:
    virtual ~SubscriptionSource() = default;
    virtual void Unsubscribe(uint64_t id) = 0;
};
}  // namespace Detail

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<Detail::SubscriptionSource> source, uint64_t id)
        : _source(std::move(source)), _id(id) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept : _source(std::move(other._source)), _id(other._id) {
        other._id = 0;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _source = std::move(other._source);
            _id = other._id;
            other._id = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    /// Unregisters now (no-op when already done or when the source is gone).
    void Reset() {
        if (_id != 0) {
            if (auto source = _source.lock()) source->Unsubscribe(_id);
        }
        _source.reset();
        _id = 0;
    }
    /// Keeps the registration for the lifetime of its source; the token becomes empty.
    void Release() {
        _source.reset();
        _id = 0;
    }
    /// True while the token still controls a registration.
    bool active() const { return _id != 0 && !_source.expired(); }

private:
    std::weak_ptr<Detail::SubscriptionSource> _source;
    uint64_t _id = 0;
};

}  // namespace Engine
