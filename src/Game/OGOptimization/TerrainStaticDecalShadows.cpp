#include "Game/OGOptimization/TerrainStaticDecalShadows.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Math/Mathf.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Renderer.h"

namespace Game::OGOptimization {

using Engine::Mathf;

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
    float s = std::min(shadowFadeStartDistance, shadowFadeEndDistance);
    float e = std::max(shadowFadeStartDistance, shadowFadeEndDistance);
    float h = shadowCullHysteresis;
    for (DecalData& decal : _decals) {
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
            if (d > e - h) continue;
            for (const auto& ref : decal.renderers)
                if (Engine::Renderer* r = ref.get()) r->SetEnabled(true);
            decal.culled = false;
            decal.lastAppliedAlpha = -1.0f;
        }
        float t = s == e ? 0.0f : Mathf::Clamp01((d - s) / (e - s));
        float alpha = shadowAlpha * (1.0f - t);
        if (std::fabs(alpha - decal.lastAppliedAlpha) > 0.001f) SetAlpha(decal, alpha);
    }
}

void TerrainStaticDecalShadows::LateUpdate() {
    Engine::Camera* camera = targetCamera ? targetCamera.get() : Engine::Camera::main();
    if (camera == nullptr || _decals.empty()) return;
    UpdateDecals(camera->transform()->position());
}

}  // namespace Game::OGOptimization
