/*
 * Lays a flat decal under each tree of the listed terrains, then fades and hides the decals by
 * camera distance. CreateDecals measures each tree template once with Footprint, places a scaled
 * copy of the decal template per tree and registers its renderers through AddDecal. LateUpdate
 * then works only on those records, whose centre and radius are measured once, so the decals are
 * expected to stay put. Creation starts from Start or, when the level turns light while running,
 * from SabanaLevelOptimizer::EnableDecalShadows; the created flag keeps the two from doing it
 * twice.
 */
#include "Game/OGOptimization/TerrainStaticDecalShadows.h"

#include <algorithm>
#include <cmath>

#include "Game/OGOptimization/SabanaLevelOptimizer.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Math/Mathf.h"
#include "engine/Math/Matrix4x4.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/Renderer.h"
#include "engine/Rendering/Terrain.h"

namespace Game::OGOptimization {

using Engine::Mathf;
using Engine::Vector2;
using Engine::Vector3;

// Measures the corners of each mesh's bounding box, not its vertices, so a turned mesh can come
// out larger than its outline: a unit cube turned 45 degrees about y measures about 1.41 by 1.41.
Vector2 TerrainStaticDecalShadows::Footprint(const Engine::GameObject& treeTemplate) {
    const Engine::Transform* root = treeTemplate.transform();
    bool found = false;
    Vector3 lo, hi;
    for (Engine::MeshFilter* filter : treeTemplate.GetComponentsInChildren<Engine::MeshFilter>(true)) {
        if (!filter->sharedMesh) continue;
        // Into the template's own space: each local pose up to, not including, the root.
        Engine::Matrix4x4 toTemplate = Engine::Matrix4x4::identity();
        // The root's own scale must stay out, because CreateDecals multiplies it in later and it
        // would count twice.
        for (const Engine::Transform* t = filter->transform(); t != nullptr && t != root; t = t->parent())
            toTemplate =
                Engine::Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()) * toTemplate;
        const Engine::Bounds& b = filter->sharedMesh->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of corner choose max or min per axis: 5 (binary 101) takes max x, min
            // y, max z.
            Vector3 p{(corner & 1) ? b.max().x : b.min().x, (corner & 2) ? b.max().y : b.min().y,
                      (corner & 4) ? b.max().z : b.min().z};
            p = toTemplate.MultiplyPoint3x4(p);
            // The first point seeds both ends; starting from zero would pull the origin into the
            // box.
            lo = found ? Vector3::Min(lo, p) : p;
            hi = found ? Vector3::Max(hi, p) : p;
            found = true;
        }
    }
    if (!found) return {1.0f, 1.0f};
    return {Mathf::Abs(hi.x - lo.x), Mathf::Abs(hi.z - lo.z)};
}

// Takes the assigned parent, else a child with the generated name, else creates one. CreateDecals
// destroys every child of the result, so an assigned parent must hold nothing but decals.
Engine::Transform* TerrainStaticDecalShadows::ResolveParent() {
    if (Engine::Transform* p = decalsParent.get()) return p;
    if (Engine::Transform* p = transform()->Find(GeneratedParentName)) return p;
    Engine::GameObject* created = Engine::GameObject::Create(GeneratedParentName, transform());
    created->transform()->SetLocalPositionAndRotation(Vector3::zero(), Engine::Quaternion::identity());
    return created->transform();
}

void TerrainStaticDecalShadows::CreateDecals() {
    const Engine::GameObject* decal = decalTemplate.get();
    if (decal == nullptr) {
        Engine::Debug::LogWarning("[DecalShadows] " + gameObject()->name() +
                                  ": no decal template assigned; trees get no shadows");
        return;
    }
    // Set only after the template check, so a call without a template can be repeated later.
    _created = true;
    Engine::Transform* parent = ResolveParent();
    // Backwards, so the remaining indices hold even if a child leaves the list at once.
    for (int i = parent->childCount() - 1; i >= 0; --i)
        Engine::Object::Destroy(parent->GetChild(i)->gameObject());
    _decals.clear();
    _footprints.clear();
    _createdDecals.clear();
    for (const auto& ref : terrains) {
        Engine::Terrain* terrain = ref.get();
        if (terrain == nullptr || !terrain->terrainData) continue;
        const Engine::TerrainData& data = *terrain->terrainData;
        // The planted copies follow the instances, skipping the same ones: a copy switched off
        // (a tree the lighter level leaves out) leaves no shadow behind.
        const auto& planted = terrain->plantedTrees();
        size_t copy = 0;
        for (const Engine::TreeInstance& tree : data.treeInstances) {
            if (tree.prototypeIndex < 0 ||
                tree.prototypeIndex >= static_cast<int>(data.treePrototypes.size()))
                continue;
            const Engine::GameObject* prefab =
                data.treePrototypes[static_cast<size_t>(tree.prototypeIndex)].prefab.get();
            if (prefab == nullptr) continue;
            const Engine::GameObject* plantedCopy = copy < planted.size() ? planted[copy].get() : nullptr;
            // Counts each tree with a usable prefab and must advance before the skip below, or
            // later trees would read a neighbour's copy. With prototypes 0, -1, 0 the third tree
            // reads planted[1].
            ++copy;
            // Only a copy that exists and is switched off loses its shadow; a tree without a
            // planted copy still gets one.
            if (plantedCopy != nullptr && !plantedCopy->activeSelf()) continue;
            auto cached = _footprints.find(prefab);
            if (cached == _footprints.end()) cached = _footprints.emplace(prefab, Footprint(*prefab)).first;
            Vector2 f = cached->second;
            Vector3 templateScale = prefab->transform()->localScale();
            float w = tree.widthScale;
            // Turned with the tree so width and length line up; the tree's rotation is in radians.
            // The name hides the counter above, which has already moved on.
            Engine::GameObject* copy = Engine::Object::Instantiate(
                decal, terrain->TreeWorldPosition(tree),
                Engine::Quaternion::Euler(0.0f, tree.rotation * Mathf::Rad2Deg, 0.0f), parent);
            // Padding is added after scaling, so every tree gets the same margin: footprint 4,
            // template scale 1.5 and tree width 2 give 12 + 5 = 17.
            float x = w * Mathf::Abs(f.x * templateScale.x) + decalSizePadding;
            float z = w * Mathf::Abs(f.y * templateScale.z) + decalSizePadding;
            // Height is half the mean of width and length: 17 and 13 give 7.5. The floor keeps
            // each scale above zero.
            copy->transform()->SetLocalScale(
                {Mathf::Max(x, 0.0001f), Mathf::Max((x + z) / 4.0f, 0.0001f), Mathf::Max(z, 0.0001f)});
            copy->SetActive(true);
            _createdDecals.emplace_back(copy);
            AddDecal(copy->GetComponentsInChildren<Engine::Renderer>(true));
        }
    }
}

void TerrainStaticDecalShadows::Start() {
    if (!_created && SabanaLevelOptimizer::AreDecalShadowsEnabled()) CreateDecals();
}

// Expects the decal to be posed and scaled already, since its world bounds are read here once. The
// radius is that of the sphere around the box: extents 3, 0, 4 give 5.
bool TerrainStaticDecalShadows::AddDecal(const std::vector<Engine::Renderer*>& renderers) {
    if (renderers.empty()) return false;
    DecalData data;
    Engine::Bounds bounds = renderers.front()->bounds();
    for (Engine::Renderer* r : renderers) {
        bounds.Encapsulate(r->bounds());
        data.renderers.emplace_back(r);
    }
    data.centerWS = bounds.center;
    data.radiusWS = bounds.extents.magnitude();
    SetAlpha(data, Mathf::Clamp01(shadowAlpha));
    // No real alpha is near -1, so the first UpdateDecals that finds the decal in range writes its
    // faded value.
    data.lastAppliedAlpha = -1.0f;
    _decals.push_back(std::move(data));
    return true;
}

void TerrainStaticDecalShadows::SetAlpha(DecalData& decal, float alpha) {
    decal.mpb.SetFloat("_Alpha", alpha);
    for (const auto& ref : decal.renderers)
        if (Engine::Renderer* r = ref.get()) r->SetPropertyBlock(decal.mpb);
    decal.lastAppliedAlpha = alpha;
}

void TerrainStaticDecalShadows::UpdateDecals(Engine::Vector3 cameraPosition) {
    // Sorted, so the two distances may be given in either order.
    float s = std::min(shadowFadeStartDistance, shadowFadeEndDistance);
    float e = std::max(shadowFadeStartDistance, shadowFadeEndDistance);
    float h = shadowCullHysteresis;
    for (DecalData& decal : _decals) {
        // Distance to the edge of the decal's sphere, 0 when the camera is inside it.
        float d = std::max(0.0f, (decal.centerWS - cameraPosition).magnitude() - decal.radiusWS);
        if (d >= e + h) {
            if (!decal.culled) {
                for (const auto& ref : decal.renderers)
                    if (Engine::Renderer* r = ref.get()) r->SetEnabled(false);
                decal.culled = true;
            }
            continue;
        }
        if (decal.culled) {
            // With the defaults a decal hides at 83 and returns at 77; in between it keeps its
            // present state.
            if (d > e - h) continue;
            for (const auto& ref : decal.renderers)
                if (Engine::Renderer* r = ref.get()) r->SetEnabled(true);
            decal.culled = false;
            decal.lastAppliedAlpha = -1.0f;
        }
        // At distance 70 the defaults give t = 0.5 and alpha 0.25. Equal start and end would
        // divide by zero, so the shadow then stays at full strength until it is hidden.
        float t = s == e ? 0.0f : Mathf::Clamp01((d - s) / (e - s));
        float alpha = shadowAlpha * (1.0f - t);
        if (std::fabs(alpha - decal.lastAppliedAlpha) > 0.001f) SetAlpha(decal, alpha);
    }
}

void TerrainStaticDecalShadows::LateUpdate() {
    // An assigned camera goes before the main one; with neither, the shadows keep their last
    // state.
    Engine::Camera* camera = targetCamera ? targetCamera.get() : Engine::Camera::main();
    if (camera == nullptr || _decals.empty()) return;
    UpdateDecals(camera->transform()->position());
}

}  // namespace Game::OGOptimization
