// The level's low-end optimiser: the terrain to turn into a plain mesh, the water surfaces to give
// an opaque material (no blending over the sea) and the sun.

#include <tuple>
#include "Game/Content/ContentColor.h"
#include "Game/Content/Levels/LevelSceneBuilder.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Handlers/LevelPrewarmHandler.h"
#include "Game/OGOptimization/DecalShadowManager.h"
#include "Game/OGOptimization/SabanaLevelOptimizer.h"
#include "Game/OGOptimization/TerrainScatterGrass.h"
#include "Game/OGOptimization/UIOptimizer.h"
#include "Game/Others/ActionDoers/ActionDoer.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/LayerMask.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Terrain.h"

namespace Game::Content::Levels {

using Engine::GameObject;

void LevelSceneBuilder::BuildOptimizer() {
    auto* optimizer = _refs->gameObject()->AddComponent<OGOptimization::SabanaLevelOptimizer>();
    optimizer->terrains.emplace_back(_refs->drawnTerrain.get());
    for (const auto& body : _refs->waterObjects) {
        if (!body) continue;
        Engine::Transform* surface = body->transform()->Find("Surface");
        if (surface != nullptr)
            optimizer->water.emplace_back(surface->gameObject()->GetComponent<Engine::MeshRenderer>());
    }
    Engine::Color colour = Colour(_level->look.structures.waterColor, Engine::Color(0.25f, 0.66f, 0.91f),
                                  "look.structures.waterColor");
    // Invisible water (a cloud level's) stays invisible.
    if (_level->look.structures.waterAlpha > 0.05f) {
        colour.a = 1.0f;
        optimizer->replacementWaterMaterial = _materials.Lit(colour, 0.5f);
    }
    optimizer->directionalLight = _refs->sun;
    // The screens of the level, lighter too when the level is.
    _refs->gameObject()->AddComponent<OGOptimization::UIOptimizer>();
    // The blob shadows' rays: the ground, the props and the structures, never the plane itself.
    auto* shadows = _refs->gameObject()->AddComponent<OGOptimization::DecalShadowManager>();
    int planeLayer = Engine::LayerMask::NameToLayer("Plane");
    if (planeLayer >= 0) shadows->layers &= ~(1 << planeLayer);
    int waterLayer = Engine::LayerMask::NameToLayer("Water");
    if (waterLayer >= 0) shadows->layers &= ~(1 << waterLayer);
}

namespace {

/// A renderer's material lifted for a sun straight overhead (its sides would go dark).
std::shared_ptr<Engine::Material> LitFromAbove(const Engine::MeshRenderer& renderer) {
    const auto& source = renderer.sharedMaterial();
    if (!source) return nullptr;
    auto material = source->Clone();
    material->emissionColor = source->color * 0.25f;
    material->EnableKeyword("_EMISSION");
    return material;
}

}  // namespace

void LevelSceneBuilder::WireLowFrameRatePath() {
    // The deck and its skirt are what the blob-shadow sun lights worst: seen from the upgrade
    // camera they would be in full shade.
    auto* optimizer = _refs->gameObject()->GetComponent<OGOptimization::SabanaLevelOptimizer>();
    if (GameObject* deck = _refs->launchPlatform.get(); deck != nullptr && optimizer != nullptr) {
        for (auto [name, slot, material] :
             {std::tuple{"Deck", &optimizer->ramp, &optimizer->replaceRampMaterial},
              std::tuple{"Skirt", &optimizer->building, &optimizer->replaceBuildingMaterial}}) {
            Engine::Transform* part = deck->transform()->Find(name);
            auto* renderer =
                part != nullptr ? part->gameObject()->GetComponent<Engine::MeshRenderer>() : nullptr;
            if (renderer == nullptr) continue;
            *slot = renderer;
            *material = LitFromAbove(*renderer);
        }
    }

    GameObject* prewarm = _refs->levelPrewarmHandler ? _refs->levelPrewarmHandler->gameObject() : nullptr;
    auto* doer = prewarm != nullptr ? prewarm->GetComponent<Others::ActionDoers::OnDetectedLowFPSActionDoer>()
                                    : nullptr;
    if (doer == nullptr) return;
    // Below 30 frames a second at load the flight would judder: the level goes light.
    doer->lowFPSThreshold = static_cast<int>(OGOptimization::SabanaLevelOptimizer::MinimumFps);
    Engine::Ref<OGOptimization::TerrainScatterGrass> grass = _refs->terrainScatterGrass;
    doer->configuredEvent.Subscribe(_refs->gameObject(), [grass] {
        OGOptimization::SabanaLevelOptimizer::EnterLowEndMode();
        // The terrain stops drawing its detail; the instanced grass takes over.
        if (OGOptimization::TerrainScatterGrass* g = grass.get()) g->Setup();
    });
}

}  // namespace Game::Content::Levels
