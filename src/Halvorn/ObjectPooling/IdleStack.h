#pragma once

#include <algorithm>
#include <vector>

#include "engine/Core/Ref.h"

namespace Halvorn::ObjectPooling {

/// Last in, first out stack of idle pooled instances. It holds weak handles: an idle instance that
/// something else destroyed is skipped, never handed out.
template <class T>
class IdleStack {
public:
    void Push(T* instance) { _items.emplace_back(instance); }
    /// The top live instance, removed from the stack; nullptr when none is left.
    T* PopLive() {
        while (!_items.empty()) {
            T* top = _items.back().get();
            _items.pop_back();
            if (top != nullptr) return top;
        }
        return nullptr;
    }
    bool Contains(const T* instance) const {
        return std::any_of(_items.begin(), _items.end(),
                           [instance](const Engine::Ref<T>& r) { return r.get() == instance; });
    }
    /// Live idle instances.
    int Count() const {
        return static_cast<int>(std::count_if(_items.begin(), _items.end(),
                                              [](const Engine::Ref<T>& r) { return r.get() != nullptr; }));
    }
    bool Empty() const { return _items.empty(); }
    void Clear() { _items.clear(); }

private:
    std::vector<Engine::Ref<T>> _items;
};

}  // namespace Halvorn::ObjectPooling
