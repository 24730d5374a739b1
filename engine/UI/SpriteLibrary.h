#pragma once
// Sprites by name, for content that names its pictures. The built-in procedural set is made on
// first use: "UI/White", "UI/RoundedRect", "UI/Circle", "UI/Ring" and the icons "UI/Check",
// "UI/Cross", "UI/Plus", "UI/Minus", "UI/ArrowLeft", "UI/ArrowRight", "UI/ArrowUp",
// "UI/ArrowDown", "UI/Star", "UI/Play", "UI/Pause". An unknown name logs a warning (once per
// name) and gives a missing-sprite placeholder, which images draw as nothing.

#include <memory>
#include <string>
#include <string_view>

#include "engine/UI/Sprite.h"

namespace Engine::UI {

class SpriteLibrary {
public:
    static void Register(std::string name, std::shared_ptr<Sprite> sprite);
    static std::shared_ptr<Sprite> Get(std::string_view name);
    static bool Has(std::string_view name);
    /// Drops every registered sprite (the built-ins are made again on next use).
    static void Clear();
};

}  // namespace Engine::UI
