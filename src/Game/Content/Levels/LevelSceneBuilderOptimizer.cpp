// The level's low-end optimiser: the terrain to turn into a plain mesh, the water surfaces to give
// an opaque material (no blending over the sea) and the sun.

#include "Game/Content/ContentColor.h"
#include "Game/Content/Levels/LevelSceneBuilder.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/Handlers/LevelPrewarmHandler.h"
#include "Game/OGOptimization/DecalShadowManager.h"
#include "Game/OGOptimization/SabanaLevelOptimizer.h"
#include "Game/OGOptimization/TerrainScatterGrass.h"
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
    // The blob shadows' rays: the ground, the props and the structures, never the plane itself.
    auto* shadows = _refs->gameObject()->AddComponent<OGOptimization::DecalShadowManager>();
    int planeLayer = Engine::LayerMask::NameToLayer("Plane");
    if (planeLayer >= 0) shadows->layers &= ~(1 << planeLayer);
    int waterLayer = Engine::LayerMask::NameToLayer("Water");
    if (waterLayer >= 0) shadows->layers &= ~(1 << waterLayer);
}

void LevelSceneBuilder::WireLowFrameRatePath() {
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
