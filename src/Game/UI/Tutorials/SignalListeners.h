#pragma once
// SignalListeners: the hub listeners a service or component added, removed together. A service is
// no engine object, so nothing drops its listeners when it goes; Clear (and the destructor) does.

#include <functional>
#include <vector>

#include "Halvorn/SignalHub/SignalHub.h"

namespace Game::UI::Tutorials {

class SignalListeners {
public:
    SignalListeners() = default;
    SignalListeners(const SignalListeners&) = delete;
    SignalListeners& operator=(const SignalListeners&) = delete;
    ~SignalListeners() { Clear(); }

    /// self->method listens to signal S until Clear.
    template <class S, class C, class M>
    void Add(C* self, M method) {
        Halvorn::SignalHub::SignalHub::Get<S>().AddListener(self, method);
        _removers.push_back(
            [self, method] { Halvorn::SignalHub::SignalHub::Get<S>().RemoveListener(self, method); });
    }
    void Clear() {
        std::vector<std::function<void()>> removers;
        removers.swap(_removers);
        for (auto& remove : removers) remove();
    }
    bool empty() const { return _removers.empty(); }

private:
    std::vector<std::function<void()>> _removers;
};

}  // namespace Game::UI::Tutorials
