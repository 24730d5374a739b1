// The terrain's trees: a copy of the prototype per tree instance. Copies of one prototype share
// its meshes and materials, so the renderer draws each part of a kind in one instanced call.

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/Renderer.h"
#include "engine/Rendering/Terrain.h"

namespace Engine {

Vector3 Terrain::TreeWorldPosition(const TreeInstance& tree) const {
    Vector3 size = terrainData ? terrainData->size : Vector3::zero();
    return transform()->position() + Vector3::Scale(size, tree.position);
}

void Terrain::PlantTrees() {
    for (const auto& tree : _plantedTrees)
        if (GameObject* go = tree.get()) Object::Destroy(go);
    _plantedTrees.clear();
    if (!terrainData || terrainData->treeInstances.empty()) return;
    Transform* root = transform()->Find("Trees");
    if (root == nullptr) root = GameObject::Create("Trees", transform())->transform();
    const auto& prototypes = terrainData->treePrototypes;
    int skipped = 0;
    _plantedTrees.reserve(terrainData->treeInstances.size());
    for (const TreeInstance& tree : terrainData->treeInstances) {
        const GameObject* prefab =
            tree.prototypeIndex >= 0 && tree.prototypeIndex < static_cast<int>(prototypes.size())
                ? prototypes[static_cast<size_t>(tree.prototypeIndex)].prefab.get()
                : nullptr;
        if (prefab == nullptr) {
            ++skipped;
            continue;
        }
        Quaternion turn = Quaternion::Euler(0.0f, tree.rotation * Mathf::Rad2Deg, 0.0f);
        GameObject* copy = Object::Instantiate(prefab, TreeWorldPosition(tree), turn, root);
        Vector3 scale = prefab->transform()->localScale();
        copy->transform()->SetLocalScale(
            Vector3::Scale(scale, {tree.widthScale, tree.heightScale, tree.widthScale}));
        if (tree.color != Color::white()) {
            for (Renderer* r : copy->GetComponentsInChildren<Renderer>(true)) {
                MaterialPropertyBlock block;
                r->GetPropertyBlock(block);
                if (!block.hasColor) continue;
                block.color = block.color * tree.color;
                r->SetPropertyBlock(block);
            }
        }
        copy->SetActive(true);
        _plantedTrees.emplace_back(copy);
    }
    if (skipped > 0)
        Debug::LogWarning("[Terrain] " + std::to_string(skipped) +
                          " tree instances name no prototype with an object; not planted");
}

}  // namespace Engine
