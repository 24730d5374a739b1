#pragma once
// LayerMask: the 32 physics layers by name and masks of them. Layer names are process-wide
// project settings: the engine names its built-in layers ("Default" 0, "TransparentFX" 1,
// "Ignore Raycast" 2, "Water" 4, "UI" 5) and the game names its own at start-up.

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

struct LayerMask {
    /// One bit per layer.
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}    // NOLINT: masks read like ints
    constexpr operator int() const { return value; }  // NOLINT

    /// The layer's index, or -1 for an unknown or empty name.
    static int NameToLayer(std::string_view name);
    /// Empty for an unnamed layer or an index outside 0..31.
    static std::string LayerToName(int layer);
    /// The mask of every named layer; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }

    /// Names a layer (8..31 are free for the game); an index outside 0..31 is refused with an error.
    static void SetLayerName(int layer, std::string name);
    /// Back to the built-in names only (tests).
    static void ResetLayerNames();
};

}  // namespace Engine
