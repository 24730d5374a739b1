#pragma once
// Which per-frame callbacks a behaviour type overrides, found at compile time when the
// component is added, so behaviours that do not override Update, FixedUpdate or LateUpdate never
// enter the frame loop's lists. Protected overrides count like public ones; only a final class
// with a callback that is not public is assumed to override it.

#include <cstdint>
#include <type_traits>

namespace Engine {

class Behaviour;

enum TickMask : uint8_t {
    TickNone = 0,
    TickFixedUpdate = 1 << 0,
    TickUpdate = 1 << 1,
    TickLateUpdate = 1 << 2,
    TickAll = TickFixedUpdate | TickUpdate | TickLateUpdate,
};

namespace Detail {

/// Looks at T's callbacks from a class derived from it, where protected overrides are visible:
/// &Probe::Update names the class that declared the Update it reaches.
template <class T>
struct TickProbe : T {
    template <class Declared>
    static constexpr bool Overrides(Declared) {
        return !std::is_same_v<Declared, void (Behaviour::*)()>;
    }
    static constexpr uint8_t Mask() {
        uint8_t mask = TickNone;
        if constexpr (requires { &TickProbe::FixedUpdate; }) {
            if (Overrides(&TickProbe::FixedUpdate)) mask |= TickFixedUpdate;
        } else {
            mask |= TickFixedUpdate;
        }
        if constexpr (requires { &TickProbe::Update; }) {
            if (Overrides(&TickProbe::Update)) mask |= TickUpdate;
        } else {
            mask |= TickUpdate;
        }
        if constexpr (requires { &TickProbe::LateUpdate; }) {
            if (Overrides(&TickProbe::LateUpdate)) mask |= TickLateUpdate;
        } else {
            mask |= TickLateUpdate;
        }
        return mask;
    }
};

struct TickTraits {
    template <class T>
    static constexpr uint8_t MaskFor() {
        // A final class cannot be probed from below: only its public callbacks are seen, and a
        // callback that is not public is taken to be overridden.
        if constexpr (!std::is_final_v<T>) {
            return TickProbe<T>::Mask();
        } else {
            uint8_t mask = TickNone;
            if constexpr (requires { &T::FixedUpdate; }) {
                if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
                    mask |= TickFixedUpdate;
            } else {
                mask |= TickFixedUpdate;
            }
            if constexpr (requires { &T::Update; }) {
                if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= TickUpdate;
            } else {
                mask |= TickUpdate;
            }
            if constexpr (requires { &T::LateUpdate; }) {
                if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= TickLateUpdate;
            } else {
                mask |= TickLateUpdate;
            }
            return mask;
        }
    }
};

/// Records the mask on a freshly made behaviour (defined with Behaviour).
void SetTickMask(Behaviour* behaviour, uint8_t mask);

}  // namespace Detail
}  // namespace Engine
