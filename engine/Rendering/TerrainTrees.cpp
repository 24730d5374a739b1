// The terrain's trees: a copy of the prototype per tree instance. Copies of one prototype share
// its meshes and materials, so the renderer draws each part of a kind in one instanced call.

#include <optional>
#include <typeinfo>
#include <vector>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/Renderer.h"
#include "engine/Rendering/Terrain.h"

namespace Engine {

namespace {

/// A prototype's renderer that carries a colour: the child indices down to its object and its
/// place among that object's components. A copy has it at the same place.
struct TintedPart {
    std::vector<int> path;
    int component = 0;
};

void FindTinted(const GameObject* o, std::vector<int>& path, std::vector<TintedPart>& out) {
    for (int i = 0, n = o->componentCount(); i < n; ++i)
        if (const auto* r = dynamic_cast<const Renderer*>(o->GetComponentAtIndex(i))) {
            MaterialPropertyBlock block;
            r->GetPropertyBlock(block);
            if (block.hasColor) out.push_back({path, i});
        }
    const auto& children = o->children();
    for (size_t c = 0; c < children.size(); ++c) {
        path.push_back(static_cast<int>(c));
        FindTinted(children[c].get(), path, out);
        path.pop_back();
    }
}

/// The copy's renderer matching part, or null where the copy's shape differs from the prototype.
Renderer* CopyOf(const GameObject* prefab, const GameObject* copy, const TintedPart& part) {
    for (int c : part.path) {
        const auto index = static_cast<size_t>(c);
        if (index >= copy->children().size() || prefab->children().size() != copy->children().size())
            return nullptr;
        prefab = prefab->children()[index].get();
        copy = copy->children()[index].get();
    }
    if (copy->componentCount() != prefab->componentCount()) return nullptr;
    Component* mine = copy->GetComponentAtIndex(part.component);
    if (typeid(*mine) != typeid(*prefab->GetComponentAtIndex(part.component))) return nullptr;
    return static_cast<Renderer*>(mine);
}

/// A renderer that has a colour takes it times the tree's shade.
void Shade(Renderer* r, Color shade) {
    MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    if (!block.hasColor) return;
    block.color = block.color * shade;
    r->SetPropertyBlock(block);
}

/// Shades the copy's renderers through the prototype's coloured parts, found once per prototype;
/// a copy whose shape differs takes the full search.
void Tint(const GameObject* prefab, GameObject* copy, const std::vector<TintedPart>& parts, Color shade) {
    for (const TintedPart& part : parts)
        if (CopyOf(prefab, copy, part) == nullptr) {
            for (Renderer* any : copy->GetComponentsInChildren<Renderer>(true)) Shade(any, shade);
            return;
        }
    for (const TintedPart& part : parts) Shade(CopyOf(prefab, copy, part), shade);
}

}  // namespace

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
    std::vector<std::optional<std::vector<TintedPart>>> tinted(prototypes.size());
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
            auto& parts = tinted[static_cast<size_t>(tree.prototypeIndex)];
            if (!parts) {
                std::vector<int> path;
                FindTinted(prefab, path, parts.emplace());
            }
            Tint(prefab, copy, *parts, tree.color);
        }
        copy->SetActive(true);
        _plantedTrees.emplace_back(copy);
    }
    if (skipped > 0)
        Debug::LogWarning("[Terrain] " + std::to_string(skipped) +
                          " tree instances name no prototype with an object; not planted");
}

}  // namespace Engine
