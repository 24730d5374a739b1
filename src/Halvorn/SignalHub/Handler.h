#pragma once
// Handler<R, Args...>: a callable bound to a target object and a method, as signals store their
// listeners. Two handlers made separately for the same method of the same object compare equal,
// which is how a listener is removed: RemoveListener(this, &Foo::OnCrashed) with a new handler.
//
// Three kinds:
//   Handler(target, &Class::Method)  equal to any handler of that method on that object; the target
//                                    is identified by its most derived address, so a pointer to a
//                                    base of the same object matches too;
//   Handler(&FreeFunction)           equal to any handler of that function;
//   Handler(lambda)                  equal only to copies of itself.
// When the target is an engine object, the handler knows whether it still exists (TargetAlive), and
// signals never call a handler whose target has been destroyed.
//
// R is void for plain listeners and Engine::Task<> for awaitable ones (see ASignal). Arguments
// arrive as const references; a method may take its parameters by value or by const reference.

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"

namespace Halvorn::SignalHub {

namespace Detail {

std::string TypeName(const std::type_info& type);
std::string FullName(const std::type_info& type);

/// The result of F called with Args is exactly what a handler of R must return.
template <class R, class F, class... Args>
concept ReturnsFor = std::is_invocable_v<F, Args...> &&
    (std::is_void_v<R> ? std::is_void_v<std::invoke_result_t<F, Args...>>
                       : std::is_convertible_v<std::invoke_result_t<F, Args...>, R>);

template <class M>
struct MemberClass;
template <class M, class C>
struct MemberClass<M C::*> {
    using type = C;
};

/// The most derived address of an object, so every base pointer of one object gives one identity.
template <class C>
const void* IdentityOf(const C* object) {
    if constexpr (std::is_polymorphic_v<C>) {
        return dynamic_cast<const void*>(object);
    } else {
        return static_cast<const void*>(object);
    }
}

/// The engine object behind a pointer, also when it is reached through an interface of a
/// component (a cross-cast); nullptr for anything that is not an engine object.
template <class C>
const Engine::Object* EngineObjectOf(const C* object) {
    if constexpr (std::is_base_of_v<Engine::Object, C>) {
        return static_cast<const Engine::Object*>(object);
    } else if constexpr (std::is_polymorphic_v<C>) {
        return dynamic_cast<const Engine::Object*>(object);
    } else {
        return nullptr;
    }
}

}  // namespace Detail

template <class R, class... Args>
class Handler {
public:
    /// A missing handler; signals ignore it.
    Handler() = default;

    /// target->method(args...).
    template <class C, class M>
    requires std::is_member_function_pointer_v<M> && Detail::ReturnsFor<R, M, C*, const Args&...> Handler(
        C* target, M method) {
        static_assert(sizeof(M) <= sizeof(_method), "member function pointer too large");
        if (target == nullptr || method == nullptr) return;
        _thunk = &CallMember<C, M>;
        _target = const_cast<std::remove_const_t<C>*>(target);
        _identity = Detail::IdentityOf(target);
        _methodType = &typeid(M);
        _declaringClass = &typeid(typename Detail::MemberClass<M>::type);
        std::memcpy(_method, &method, sizeof(M));
        if (const Engine::Object* object = Detail::EngineObjectOf(target)) {
            _targetObject = Engine::Ref<const Engine::Object>(object);
            _targetIsObject = true;
        }
    }

    /// fn(args...).
    template <class F>
    requires std::is_function_v<F> && Detail::ReturnsFor<R, F*, const Args&...> Handler(
        F* fn) {  // NOLINT: a function converts to a handler like to a std::function
        if (fn == nullptr) return;
        _thunk = &CallFunction<F>;
        _methodType = &typeid(F*);
        std::memcpy(_method, &fn, sizeof(F*));
    }

    /// Any other callable (a lambda); equal only to copies of this handler.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Handler> && !std::is_pointer_v<std::decay_t<F>> &&
             !std::is_null_pointer_v<std::decay_t<F>> &&
             Detail::ReturnsFor<R, std::decay_t<F>&, const Args&...>)
        Handler(F&& fn) {  // NOLINT: lambdas convert implicitly
        using Fn = std::decay_t<F>;
        _functor = std::make_shared<Fn>(std::forward<F>(fn));
        _thunk = &CallFunctor<Fn>;
        _methodType = &typeid(Fn);
        _declaringClass = &typeid(Fn);
    }

    explicit operator bool() const { return _thunk != nullptr; }

    R operator()(const Args&... args) const { return _thunk(*this, args...); }

    /// Same target object and same method (same function; same functor object).
    bool operator==(const Handler& other) const {
        if (_thunk == nullptr || other._thunk == nullptr) return _thunk == other._thunk;
        return _identity == other._identity && _functor == other._functor &&
               *_methodType == *other._methodType &&
               std::memcmp(_method, other._method, sizeof(_method)) == 0;
    }

    /// False once the target, an engine object, has been destroyed; true for other targets.
    bool TargetAlive() const { return !_targetIsObject || static_cast<bool>(_targetObject); }
    /// The target's identity (its most derived address), nullptr for functions and functors.
    const void* target() const { return _identity; }
    /// Names the listener for reports; methodName must outlive the handler (a literal). Takes no
    /// part in equality.
    Handler& SetName(std::string_view methodName) {
        _name = methodName;
        return *this;
    }
    /// For reports: "Namespace.Class.Method" for a named method, the given name for a named
    /// function or functor, "unknown" when no name was given (C++ keeps no method names).
    std::string Name() const {
        if (_name.empty()) return "unknown";
        if (_target != nullptr && _declaringClass != nullptr)
            return Detail::FullName(*_declaringClass) + "." + std::string(_name);
        return std::string(_name);
    }

private:
    using Thunk = R (*)(const Handler&, const Args&...);

    template <class C, class M>
    static R CallMember(const Handler& h, const Args&... args) {
        M method;
        std::memcpy(&method, h._method, sizeof(M));
        return (static_cast<std::remove_const_t<C>*>(h._target)->*method)(args...);
    }
    template <class F>
    static R CallFunction(const Handler& h, const Args&... args) {
        F* fn;
        std::memcpy(&fn, h._method, sizeof(F*));
        return fn(args...);
    }
    template <class Fn>
    static R CallFunctor(const Handler& h, const Args&... args) {
        return (*static_cast<Fn*>(h._functor.get()))(args...);
    }

    Thunk _thunk = nullptr;
    void* _target = nullptr;
    const void* _identity = nullptr;
    const std::type_info* _methodType = nullptr;
    const std::type_info* _declaringClass = nullptr;
    alignas(void*) unsigned char _method[2 * sizeof(void*)] = {};
    Engine::Ref<const Engine::Object> _targetObject;
    bool _targetIsObject = false;
    std::shared_ptr<void> _functor;
    std::string_view _name;
};

}  // namespace Halvorn::SignalHub
