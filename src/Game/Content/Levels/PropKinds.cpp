/*
 * Turns the prop kind JSON into a map by name and answers lookups from it. Parse does the reading
 * and checking and can be fed any text; All runs it once on the resource, and Find searches that
 * result. Errors are logged and never thrown on from Parse: a bad document gives an empty map, a
 * bad kind costs only itself.
 */
#include "Game/Content/Levels/PropKinds.h"

#include <nlohmann/json.hpp>

#include "Game/Content/ContentMeshes.h"
#include "Game/Utils/Serialization/JsonFields.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"

namespace Game::Content::Levels {

using Json = nlohmann::ordered_json;
using Game::Utils::Serialization::JsonFields;

std::map<std::string, PropKindDescription> PropKinds::Parse(const std::string& text,
                                                            const std::string& where) {
    std::map<std::string, PropKindDescription> kinds;
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        Engine::Debug::LogError("[Levels] prop kinds " + where + " are not JSON: " + e.what());
        return kinds;
    }
    if (!json.is_object()) {
        Engine::Debug::LogError("[Levels] prop kinds " + where + ": expected an object");
        return kinds;
    }
    for (const auto& [name, item] : json.items()) {
        PropKindDescription kind;
        try {
            JsonFields::Read(item, kind, name);
        } catch (const std::exception& e) {
            Engine::Debug::LogError("[Levels] prop kind \"" + name + "\" in " + where + ": " + e.what() +
                                    "; skipped");
            continue;
        }
        // One unknown shape rejects the whole kind, so a prop is never placed with a part missing.
        bool shapesKnown = true;
        for (const auto& part : kind.parts)
            if (!ContentMeshes::Parse(part.shape)) shapesKnown = false;
        if (kind.parts.empty() || !shapesKnown) {
            Engine::Debug::LogError("[Levels] prop kind \"" + name + "\" in " + where +
                                    " has no parts or an unknown shape; skipped");
            continue;
        }
        kinds.emplace(name, std::move(kind));
    }
    return kinds;
}

const std::map<std::string, PropKindDescription>& PropKinds::All() {
    // Built on the first call and kept for the whole run. A failed load is kept too, as an empty
    // map, and is not tried again.
    static const std::map<std::string, PropKindDescription> kinds = [] {
        std::optional<std::string> text = Engine::Resources::LoadText(Resource, ".json");
        if (!text) {
            Engine::Debug::LogError(std::string("[Levels] no prop kinds (") + Resource + ".json)");
            return std::map<std::string, PropKindDescription>();
        }
        return Parse(*text, std::string(Resource) + ".json");
    }();
    return kinds;
}

// The pointer leads into the map held by All, which never changes afterwards, so callers may keep
// it.
const PropKindDescription* PropKinds::Find(const std::string& name) {
    const auto& kinds = All();
    auto it = kinds.find(name);
    return it == kinds.end() ? nullptr : &it->second;
}

}  // namespace Game::Content::Levels
