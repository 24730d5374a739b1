#pragma once
// Ref<T>: a weak handle on an engine object that reads as null once the object is destroyed.
// It is 16 bytes (pointer, slot, generation), trivially copyable, and checks the object table's generation on
// each access, so holding one costs nothing and "does it still exist" is a single comparison.

#include <cstddef>
#include <type_traits>

#include "engine/Core/Object.h"

namespace Engine {

template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
    Ref(T* object) {                  // NOLINT
        if (object != nullptr) {
            _ptr = object;
            _slot = static_cast<const Object*>(object)->refSlot();
            _generation = static_cast<const Object*>(object)->refGeneration();
        }
    }
    /// Ref<Derived> converts to Ref<Base>.
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)  // NOLINT
        : _ptr(other._ptr), _slot(other._slot), _generation(other._generation) {}

    /// The object, or nullptr once it is destroyed.
    T* get() const { return Detail::ObjectTable::IsAlive(_slot, _generation) ? _ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

    /// Two refs are equal when they name the same live object, or are both null.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(AsObject()) == static_cast<const void*>(other.AsObject());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    template <class U>
    friend class Ref;
    const Object* AsObject() const {
        T* p = get();
        return p != nullptr ? static_cast<const Object*>(p) : nullptr;
    }

    T* _ptr = nullptr;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

/// Ref<T> from a raw pointer with the type deduced.
template <class T>
Ref<T> MakeRef(T* object) {
    return Ref<T>(object);
}

}  // namespace Engine
