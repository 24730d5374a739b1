#pragma once
// JSON form of an animation curve: its keys in order and its wrap modes before the first and after
// the last key, as the engine's wrap-mode numbers (Default 0, Once/Clamp 1, Loop 2, PingPong 4,
// ClampForever 8).

#include <cstdint>
#include <optional>
#include <vector>

#include "Game/Utils/Serialization/SerializableKeyframe.h"

namespace Game::Utils::Serialization {

struct SerializableAnimationCurve {
    /// Missing when the JSON has no "keys" member (that curve reads as an empty default curve).
    std::optional<std::vector<SerializableKeyframe>> keys;
    int32_t preWrapMode = 0;
    int32_t postWrapMode = 0;

    static void Fields(auto& self, auto& v) {
        v("keys", self.keys);
        v("preWrapMode", self.preWrapMode);
        v("postWrapMode", self.postWrapMode);
    }
};

}  // namespace Game::Utils::Serialization
