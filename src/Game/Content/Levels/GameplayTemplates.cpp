/*
 * Registers one factory per slingshot tier under the rope template names of
 * ProgressionManagersBuilder. Each factory, when run, creates a rope object with a
 * SlingshotConnection and a LineRenderer styled from the kRopes entry at the same index.
 */
#include "Game/Content/Levels/GameplayTemplates.h"

#include <string>

#include "Game/Content/Boot/ProgressionManagersBuilder.h"
#include "Game/Content/ContentMaterials.h"
#include "Game/Others/Others/SlingshotConnection.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Templates.h"
#include "engine/Rendering/LineRenderer.h"

namespace Game::Content::Levels {

namespace {

using Engine::Color;
using Engine::GameObject;

struct RopeLook {
    Color colour;
    float width;
    const char* name;
};

// Brown twine, red rubber, blue cord, gold cable: each tier looks stronger than the last.
constexpr RopeLook kRopes[] = {
    {Color(0.23f, 0.16f, 0.12f), 0.16f, "Rope"},
    {Color(0.78f, 0.18f, 0.14f), 0.19f, "Rubber"},
    {Color(0.16f, 0.38f, 0.85f), 0.22f, "Cord"},
    {Color(0.95f, 0.75f, 0.2f), 0.26f, "Cable"},
};

ContentMaterials& Materials() {
    // Created on first use and kept for the rest of the program, since the factories ask for it
    // long after RegisterAll has returned.
    static ContentMaterials materials;
    return materials;
}

}  // namespace

void GameplayTemplates::RegisterAll() {
    const auto& names = Boot::ProgressionManagersBuilder::RopeTemplates;
    // Stops at the shorter of the two tables, so a name without a look is not registered.
    for (size_t i = 0; i < std::size(names) && i < std::size(kRopes); ++i) {
        const RopeLook look = kRopes[i];
        // Captures the look by value because the factory runs after this loop iteration has ended.
        Engine::Templates::Register(names[i], [look] {
            GameObject* go = GameObject::Create("SlingshotRope");
            auto* rope = go->AddComponent<Others::Others::SlingshotConnection>();
            rope->slingshotName = look.name;
            auto* line = go->AddComponent<Engine::LineRenderer>();
            line->widthMultiplier = look.width;
            line->SetColors(look.colour, look.colour);
            // White, so that the line's own colours set the tint and all tiers can use the same
            // material colour.
            line->SetSharedMaterial(Materials().Unlit(Color::white()));
            rope->meshRenderer = line;
            return go;
        });
    }
}

}  // namespace Game::Content::Levels
