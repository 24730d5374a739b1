#pragma once
// A sheet of inline sprites for rich text: <sprite=N> draws sprites[N] inside a line of text.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/UI/Sprite.h"

namespace Engine::UI {

class SpriteAsset {
public:
    std::string name;
    std::vector<std::shared_ptr<Sprite>> sprites;

    /// Index of the first sprite with this name, or -1.
    int IndexOf(std::string_view spriteName) const;

    /// The sheet texts use when they have none of their own (may be null).
    static std::shared_ptr<SpriteAsset> defaultAsset();
    static void SetDefaultAsset(std::shared_ptr<SpriteAsset> asset);
};

}  // namespace Engine::UI
