/*
 * Keeps a process-wide table from names to shared sprites. Registering or looking up a name first
 * makes sure the built-in set is present. A lookup never returns null, because a failed one yields
 * a new placeholder.
 */
#include "engine/UI/SpriteLibrary.h"

#include <map>
#include <set>

#include "engine/Core/Debug.h"
#include "engine/UI/ProceduralSprites.h"

namespace Engine::UI {

namespace {

struct Library {
    // The transparent comparator lets a string_view be looked up without building a std::string.
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::set<std::string, std::less<>> warned;
    bool builtIns = false;
};

Library& Lib() {
    static Library lib;
    return lib;
}

void EnsureBuiltIns() {
    Library& lib = Lib();
    if (lib.builtIns) return;
    lib.builtIns = true;
    using Icon = ProceduralSprites::Icon;
    lib.sprites.emplace("UI/White", ProceduralSprites::White());
    lib.sprites.emplace("UI/RoundedRect", ProceduralSprites::RoundedRect(64, 64, 24.0f));
    lib.sprites.emplace("UI/Circle", ProceduralSprites::Circle(128));
    lib.sprites.emplace("UI/Ring", ProceduralSprites::Ring(128, 12.0f));
    const std::pair<const char*, Icon> icons[] = {
        {"UI/Check", Icon::Check},     {"UI/Cross", Icon::Cross},         {"UI/Plus", Icon::Plus},
        {"UI/Minus", Icon::Minus},     {"UI/ArrowLeft", Icon::ArrowLeft}, {"UI/ArrowRight", Icon::ArrowRight},
        {"UI/ArrowUp", Icon::ArrowUp}, {"UI/ArrowDown", Icon::ArrowDown}, {"UI/Star", Icon::Star},
        {"UI/Play", Icon::Play},       {"UI/Pause", Icon::Pause},
    };
    for (const auto& [name, icon] : icons) lib.sprites.emplace(name, ProceduralSprites::MakeIcon(icon, 96));
}

}  // namespace

void SpriteLibrary::Register(std::string name, std::shared_ptr<Sprite> sprite) {
    // The built-ins go in first, so assigning to one of their names replaces it; filling the table
    // lazily later couldn't undo that, as the flag is already set.
    EnsureBuiltIns();
    Lib().sprites[std::move(name)] = std::move(sprite);
}

std::shared_ptr<Sprite> SpriteLibrary::Get(std::string_view name) {
    EnsureBuiltIns();
    Library& lib = Lib();
    auto it = lib.sprites.find(name);
    // A name registered with a null sprite is treated like an unknown one.
    if (it != lib.sprites.end() && it->second) return it->second;
    // insert reports true only for a name not yet in the set, which limits the warning to its
    // first failure.
    if (lib.warned.insert(std::string(name)).second) {
        Debug::LogWarning("[UI] Unknown sprite \"" + std::string(name) + "\"");
    }
    return Sprite::Missing(std::string(name));
}

bool SpriteLibrary::Has(std::string_view name) {
    EnsureBuiltIns();
    return Lib().sprites.count(name) != 0;
}

void SpriteLibrary::Clear() {
    Library& lib = Lib();
    lib.sprites.clear();
    lib.warned.clear();
    // Lets the next use rebuild the built-ins. Sprites still held elsewhere survive the clearing
    // through their shared pointers.
    lib.builtIns = false;
}

}  // namespace Engine::UI
