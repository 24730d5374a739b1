// The level's trees belong to its terrain: each tree is a tree instance (position, size, turn,
// leaf colour) of a prototype kept in an inactive holder, planted by the terrain. Trees of a
// switchable object set belong to a tree terrain of their own inside the set, so they show and
// hide with it. Their still shadows for the decal-shadow mode come from the same instances.

#include "Game/Content/Levels/LevelSceneBuilder.h"
#include "Game/Content/Levels/LevelSceneReferences.h"
#include "Game/OGOptimization/SabanaLevelOptimizer.h"
#include "Game/OGOptimization/TerrainStaticDecalShadows.h"
#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Rendering/MeshFactory.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Primitives.h"
#include "engine/Rendering/Terrain.h"

namespace Game::Content::Levels {

using Engine::Color;
using Engine::GameObject;
using Engine::Mathf;
using Engine::Vector3;

namespace {

constexpr const char* kHolderName = "TreePrototypes";

/// A leaf part takes the tree's colour through its "_Color" (lighter parts a little above it).
void Tintable(GameObject* part, float lighten) {
    if (auto* r = part->GetComponent<Engine::MeshRenderer>()) {
        Engine::MaterialPropertyBlock block;
        block.SetColor("_Color", Color(lighten, lighten, lighten, 1.0f));
        r->SetPropertyBlock(block);
    }
}

/// The inactive holder of the level's templates (its children never draw nor collide).
Engine::Transform* Holder(GameObject* level) {
    if (Engine::Transform* t = level->transform()->Find(kHolderName)) return t;
    GameObject* holder = GameObject::Create(kHolderName, level->transform());
    holder->SetActive(false);
    return holder->transform();
}

}  // namespace

int LevelSceneBuilder::TreePrototypeIndex(const std::string& kind,
                                          const std::function<void(GameObject*)>& build) {
    Engine::Terrain* terrain = _refs->drawnTerrain.get();
    if (terrain == nullptr || !terrain->terrainData) return -1;
    auto& prototypes = terrain->terrainData->treePrototypes;
    for (size_t i = 0; i < prototypes.size(); ++i)
        if (GameObject* p = prototypes[i].prefab.get(); p != nullptr && p->name() == kind)
            return static_cast<int>(i);
    GameObject* prefab = GameObject::Create(kind, Holder(_refs->gameObject()));
    build(prefab);
    prototypes.push_back({Engine::Ref<GameObject>(prefab)});
    return static_cast<int>(prototypes.size()) - 1;
}

int LevelSceneBuilder::BuiltInTreePrototypeIndex(const std::string& kind, Color trunkColour) {
    return TreePrototypeIndex(kind, [&](GameObject* prefab) {
        Engine::Transform* t = prefab->transform();
        auto leaves = _materials.Lit(Color::white(), 0.05f);
        auto trunk = _materials.Lit(trunkColour, 0.05f);
        if (kind == "PineTree") {
            Part("Trunk", ContentShape::Cylinder, t, {0.0f, 1.1f, 0.0f}, {0.55f, 2.2f, 0.55f}, trunk);
            Tintable(Part("Crown", ContentShape::Cone, t, {0.0f, 3.9f, 0.0f}, {4.4f, 4.6f, 4.4f}, leaves),
                     1.0f);
            Tintable(Part("CrownTop", ContentShape::Cone, t, {0.0f, 6.3f, 0.0f}, {3.1f, 3.6f, 3.1f}, leaves),
                     1.15f);
            prefab->AddComponent<Engine::BoxCollider>(Vector3{0.0f, 4.0f, 0.0f}, Vector3{2.4f, 8.0f, 2.4f});
        } else {
            Part("Trunk", ContentShape::Cylinder, t, {0.0f, 1.4f, 0.0f}, {0.6f, 2.8f, 0.6f}, trunk);
            Tintable(
                Part("Crown", ContentShape::IcoSphere, t, {0.0f, 4.4f, 0.0f}, {4.6f, 4.0f, 4.6f}, leaves),
                1.0f);
            Tintable(
                Part("CrownSide", ContentShape::IcoSphere, t, {1.3f, 5.3f, 0.6f}, {2.6f, 2.4f, 2.6f}, leaves),
                1.18f);
            prefab->AddComponent<Engine::BoxCollider>(Vector3{0.0f, 3.6f, 0.0f}, Vector3{3.6f, 7.0f, 3.6f});
        }
    });
}

void LevelSceneBuilder::AddTreeInstance(int prototype, Vector3 foot, Engine::Vector2 scale, float yawDegrees,
                                        Color leaves, Engine::Terrain* terrain) {
    if (terrain == nullptr) terrain = _refs->drawnTerrain.get();
    if (terrain == nullptr || !terrain->terrainData || prototype < 0) return;
    Engine::TerrainData& data = *terrain->terrainData;
    Vector3 local = foot - terrain->transform()->position();
    Engine::TreeInstance tree;
    tree.position = {local.x / data.size.x, local.y / data.size.y, local.z / data.size.z};
    tree.widthScale = scale.x;
    tree.heightScale = scale.y;
    tree.rotation = yawDegrees * Mathf::Deg2Rad;
    tree.color = leaves;
    tree.prototypeIndex = prototype;
    data.treeInstances.push_back(tree);
}

Engine::Terrain* LevelSceneBuilder::SetTreeTerrain(Engine::Transform* group) {
    Engine::Terrain* level = _refs->drawnTerrain.get();
    if (level == nullptr || !level->terrainData) return nullptr;
    if (auto* existing = group->gameObject()->GetComponent<Engine::Terrain>()) return existing;
    // No heightmap and no detail: it only holds and plants the set's trees. Its prototypes are the
    // level's, copied as it plants.
    auto* terrain = group->gameObject()->AddComponent<Engine::Terrain>();
    terrain->terrainData = std::make_shared<Engine::TerrainData>();
    terrain->terrainData->size = level->terrainData->size;
    terrain->terrainData->seed = level->terrainData->seed;
    terrain->detailObjectDistance = 0.0f;
    return terrain;
}

void LevelSceneBuilder::PlantTrees() {
    Engine::Terrain* level = _refs->drawnTerrain.get();
    if (level == nullptr || !level->terrainData) return;
    std::vector<std::pair<Engine::Terrain*, GameObject*>> planted;
    if (!level->terrainData->treeInstances.empty()) planted.emplace_back(level, _refs->gameObject());
    for (const auto* set : {&_refs->usualObjects, &_refs->alternativeObjects, &_refs->sabanaSideObjects})
        for (const auto& root : *set) {
            if (!root) continue;
            for (Engine::Terrain* terrain : root->GetComponentsInChildren<Engine::Terrain>(true)) {
                if (terrain == level || terrain->terrainData->treeInstances.empty()) continue;
                terrain->terrainData->treePrototypes = level->terrainData->treePrototypes;
                planted.emplace_back(terrain, terrain->gameObject());
            }
        }
    if (planted.empty()) return;
    // The still shadow under each tree: a soft blob a hair above its foot.
    GameObject* decal = GameObject::Create("TreeShadowDecal", Holder(_refs->gameObject()));
    GameObject* quad = Engine::Primitives::CreateWithMesh(
        "Blob", Engine::MeshFactory::Plane(1.0f, 1.0f, 1),
        OGOptimization::SabanaLevelOptimizer::BlobMaterial(), decal->transform());
    quad->transform()->SetLocalPosition({0.0f, 0.12f, 0.0f});
    if (auto* r = quad->GetComponent<Engine::MeshRenderer>()) {
        r->shadowCastingMode = Engine::ShadowCastingMode::Off;
        r->receiveShadows = false;
    }
    // Each terrain's shadows live beside it: a set's hide with the set.
    for (auto [terrain, host] : planted) {
        terrain->PlantTrees();
        auto* shadows = host->AddComponent<OGOptimization::TerrainStaticDecalShadows>();
        shadows->terrains.emplace_back(terrain);
        shadows->decalTemplate = decal;
    }
}

}  // namespace Game::Content::Levels
