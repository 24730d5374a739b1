/*
 * Turns the two level resources into linked level and universe objects. FromJson reads the levels
 * first, then resolves the scene paths in the universe and VIP lists to those same objects through
 * Find. Load keeps the parsed catalogue in a static and returns a DeepCopy of it, so changes a
 * caller makes to its levels never reach the cached ones.
 */
#include "Game/Content/Levels/LevelCatalog.h"

#include <optional>
#include <string>
#include <unordered_map>

#include "Game/Utils/Serialization/JsonFields.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"

namespace Game::Content::Levels {

namespace {

using Json = nlohmann::ordered_json;

void Warn(const std::string& text) {
    Engine::Debug::LogWarning("[LevelCatalog] " + text);
}

std::vector<std::shared_ptr<Data::LevelData>> LevelList(const LevelCatalog& catalog, const Json& paths,
                                                        const std::string& where) {
    std::vector<std::shared_ptr<Data::LevelData>> list;
    if (!paths.is_array()) return list;
    for (const Json& path : paths) {
        // An entry that is not a string is treated like an unknown path: it is logged and left
        // out, and the rest of the list keeps its order.
        auto level = path.is_string() ? catalog.Find(path.get<std::string>()) : nullptr;
        if (!level) {
            Warn(where + " names " + path.dump() + ", which is no level; skipped");
            continue;
        }
        list.push_back(level);
    }
    return list;
}

// Converts by writing the JSON out and parsing it again. A missing resource becomes a null value,
// which FromJson takes as no entries.
Json ToOrdered(const std::optional<nlohmann::json>& json) {
    return json ? Json::parse(json->dump()) : Json();
}

}  // namespace

std::shared_ptr<Data::LevelData> LevelCatalog::Find(std::string_view scenePath) const {
    // A linear search that dereferences each entry, so allLevels must hold no null pointers.
    for (const auto& level : allLevels)
        if (level->scenePath == scenePath) return level;
    return nullptr;
}

LevelCatalog LevelCatalog::Load() {
    struct Read {
        uint64_t generation;
        LevelCatalog catalog;
    };
    static std::optional<Read> read;
    const uint64_t generation = Engine::Resources::generation();
    // Parses again only when the resource generation has changed. A failed load is cached too, so
    // its error is logged once per generation and not on every call.
    if (!read || read->generation != generation) {
        auto levels = Engine::Resources::Load(LevelsResource);
        auto universes = Engine::Resources::Load(UniversesResource);
        if (!levels || !universes)
            Engine::Debug::LogError("[LevelCatalog] the built-in levels are missing: no levels");
        read = Read{generation, FromJson(ToOrdered(levels), ToOrdered(universes))};
    }
    return read->catalog.DeepCopy();
}

LevelCatalog LevelCatalog::DeepCopy() const {
    LevelCatalog copy;
    // Maps each original level to its one copy, so a level listed in several places is still a
    // single object in the copy, and a mark set through one list shows in the others.
    std::unordered_map<const Data::LevelData*, std::shared_ptr<Data::LevelData>> copies;
    auto same = [&copies](const std::shared_ptr<Data::LevelData>& level) {
        if (!level) return level;
        // A reference into the map: a level seen for the first time gives a null slot, which the
        // next line fills.
        auto& made = copies[level.get()];
        if (!made) made = std::make_shared<Data::LevelData>(*level);
        return made;
    };
    auto list = [&same](const std::vector<std::shared_ptr<Data::LevelData>>& levels) {
        std::vector<std::shared_ptr<Data::LevelData>> out;
        out.reserve(levels.size());
        for (const auto& level : levels) out.push_back(same(level));
        return out;
    };
    copy.allLevels = list(allLevels);
    for (const auto& universe : universes) {
        auto u = universe ? std::make_shared<Data::UniverseData>(*universe) : nullptr;
        // Copying the universe copied only its pointers to the original levels, so the list is
        // replaced with the copied ones.
        if (u) u->levelDatasList = list(universe->levelDatasList);
        copy.universes.push_back(std::move(u));
    }
    copy.vipLevels = list(vipLevels);
    copy.universe3VipLevels = list(universe3VipLevels);
    return copy;
}

LevelCatalog LevelCatalog::FromJson(const Json& levels, const Json& universes) {
    LevelCatalog catalog;
    if (levels.is_object() && levels.contains("levels") && levels["levels"].is_array()) {
        // Counts positions in the file, skipped entries included, so that a logged "levels[3]"
        // points at the fourth entry there.
        int index = 0;
        for (const Json& item : levels["levels"]) {
            auto level = std::make_shared<Data::LevelData>();
            // Caught per entry, so one unreadable level does not cost the others.
            try {
                Utils::Serialization::JsonFields::Read(item, *level, "levels[" + std::to_string(index) + "]");
            } catch (const std::exception& error) {
                Warn(std::string(error.what()) + "; level skipped");
                ++index;
                continue;
            }
            ++index;
            // The first level with a given scene path wins. Find could never return a second one,
            // since it stops at the first match.
            if (level->scenePath.empty() || catalog.Find(level->scenePath)) {
                Warn("level '" + level->levelName + "' has no scene path of its own; skipped");
                continue;
            }
            catalog.allLevels.push_back(std::move(level));
        }
    }
    if (universes.is_object() && universes.contains("universes") && universes["universes"].is_array()) {
        int index = 0;
        for (const Json& item : universes["universes"]) {
            // Added even when it has no "levels" member, so the universes after it keep their
            // positions.
            auto universe = std::make_shared<Data::UniverseData>();
            if (item.is_object() && item.contains("levels"))
                universe->levelDatasList =
                    LevelList(catalog, item["levels"], "universe " + std::to_string(index));
            catalog.universes.push_back(std::move(universe));
            ++index;
        }
        // The VIP lists are read only when the "universes" array is present. The contains check
        // must come first, because operator[] on a const object requires the key to exist.
        if (universes.contains("vipLevels"))
            catalog.vipLevels = LevelList(catalog, universes["vipLevels"], "vipLevels");
        if (universes.contains("universe3VipLevels"))
            catalog.universe3VipLevels =
                LevelList(catalog, universes["universe3VipLevels"], "universe3VipLevels");
    }
    return catalog;
}

}  // namespace Game::Content::Levels
