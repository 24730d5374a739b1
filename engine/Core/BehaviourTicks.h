#pragma once
// Which per-frame callbacks a behaviour type overrides, found at compile time when the
// component is added, so behaviours that do not override Update, FixedUpdate or LateUpdate never
// enter the frame loop's lists. A type whose override is not public is assumed to override.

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

struct TickTraits {
    template <class T>
    static constexpr uint8_t MaskFor() {
        uint8_t mask = TickNone;
        if constexpr (requires { &T::FixedUpdate; }) {
            if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) mask |= TickFixedUpdate;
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
};

/// Records the mask on a freshly made behaviour (defined with Behaviour).
void SetTickMask(Behaviour* behaviour, uint8_t mask);

}  // namespace Detail
}  // namespace Engine
