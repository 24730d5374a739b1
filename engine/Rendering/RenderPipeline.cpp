#include "engine/Rendering/RenderPipeline.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace Engine {

namespace {

// Shadow casters up to this far behind the visible slice (towards the sun) still cast into it.
constexpr float ShadowCasterReach = 150.0f;
/// Steps per radius the shadow map's box moves by.
constexpr float ShadowBoxSteps = 12.0f;

struct Visible {
    const DrawItem* item;
    float distance;
    /// The item's mesh, or the coarser stand-in its size in the picture calls for.
    const Mesh* mesh;
    /// Receives the sun's shadow: it asks to and stands inside the shadow map's box.
    bool receiveShadows;
};

/// How tall things stand on the camera's screen.
struct ScreenScale {
    /// Screen pixels per metre of height at one metre's distance (perspective), or at any
    /// (orthographic).
    float pixelsPerMetre = 0.0f;
    bool orthographic = false;

    static ScreenScale Of(const CameraView& view) {
        ScreenScale s;
        s.orthographic = view.orthographic;
        if (view.orthographic) {
            s.pixelsPerMetre = view.pixelRect.height / Mathf::Max(2.0f * view.orthographicSize, 1e-4f);
        } else {
            float halfFov = Mathf::Clamp(view.fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
            s.pixelsPerMetre = view.pixelRect.height / (2.0f * Mathf::Tan(halfFov));
        }
        return s;
    }

    /// Screen pixels tall of bounds at that squared distance (their bounding sphere; inside
    /// them, huge).
    float Pixels(const Bounds& bounds, float sqrDistance) const {
        float diameter = 2.0f * bounds.extents.magnitude();
        if (orthographic) return diameter * pixelsPerMetre;
        if (sqrDistance <= 1e-6f) return 1e9f;
        return diameter * pixelsPerMetre / Mathf::Sqrt(sqrDistance);
    }
};

/// The mesh to draw at a size on the screen: down the stand-in chain while it is small enough
/// (and the stand-in has the sub-mesh drawn).
const Mesh* LodFor(const Mesh* mesh, int submesh, float pixels) {
    for (int step = 0; step < 8; ++step) {
        const Mesh* coarser = mesh->lod();
        if (coarser == nullptr || pixels >= mesh->lodPixels() || submesh >= coarser->subMeshCount() ||
            coarser->vertexCount() == 0)
            break;
        mesh = coarser;
    }
    return mesh;
}

bool LayerVisible(uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

InstanceData ToInstance(const DrawItem& item) {
    return {item.localToWorld, item.color, item.emission};
}

// Key of a batch: queue, material, mesh, sub-mesh and shadow receiving; materials without
// instancing get one batch per item.
auto BatchKey(const Visible& v, size_t uniqueIndex) {
    const DrawItem& d = *v.item;
    size_t unique = d.material->enableInstancing ? 0 : uniqueIndex + 1;
    return std::make_tuple(d.material->renderQueue, d.material->id(), v.mesh->id(), d.submesh,
                           v.receiveShadows, unique);
}

void AppendBatched(const std::vector<Visible>& items, std::vector<MeshBatch>& out) {
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& d = *items[i].item;
        const Mesh* mesh = items[i].mesh;
        const bool receives = items[i].receiveShadows;
        bool join = !out.empty() && d.material->enableInstancing && out.back().mesh == mesh &&
                    out.back().submesh == d.submesh && out.back().material == d.material &&
                    out.back().receiveShadows == receives;
        if (!join) out.push_back({mesh, d.submesh, d.material, receives, {}});
        out.back().instances.push_back(ToInstance(d));
    }
}

}  // namespace

FrameLighting FrameLighting::FromSettings(const SunLight& sun) {
    FrameLighting l;
    l.ambientMode = RenderSettings::ambientMode;
    float k = RenderSettings::ambientIntensity;
    l.ambientSky = RenderSettings::ambientLight * k;
    l.ambientEquator =
        (RenderSettings::ambientMode == AmbientMode::Flat ? RenderSettings::ambientLight
                                                          : RenderSettings::ambientEquatorColor) *
        k;
    l.ambientGround =
        (RenderSettings::ambientMode == AmbientMode::Flat ? RenderSettings::ambientLight
                                                          : RenderSettings::ambientGroundColor) *
        k;
    l.fog = RenderSettings::fog;
    l.fogColor = RenderSettings::fogColor;
    l.fogStart = RenderSettings::fogStartDistance;
    l.fogEnd = Mathf::Max(RenderSettings::fogEndDistance, RenderSettings::fogStartDistance + 0.01f);
    l.skyTop = RenderSettings::skyTopColor;
    l.skyHorizon = RenderSettings::skyHorizonColor;
    l.skyBottom = RenderSettings::skyBottomColor;
    l.skyExponent = Mathf::Max(RenderSettings::skyExponent, 0.01f);
    l.skySunDisc = RenderSettings::skySunDisc;
    l.sun = sun;
    if (l.sun.direction.sqrMagnitude() < 1e-8f) l.sun.direction = Vector3::down();
    l.sun.direction = l.sun.direction.normalized();
    return l;
}

RenderPipeline::RenderPipeline(std::unique_ptr<RenderBackend> backend) : _backend(std::move(backend)) {}

Matrix4x4 RenderPipeline::ShadowMatrix(const CameraView& view, Vector3 sunDirection, float distance,
                                       int resolution) {
    float n = view.nearClipPlane;
    float f = Mathf::Clamp(distance, n + 1.0f, Mathf::Max(view.farClipPlane, n + 1.0f));
    // Bounding sphere of the view slice [n, f]; its centre sits on the view axis.
    std::array<Vector3, 8> corners;
    int k = 0;
    for (float d : {n, f}) {
        for (float vx : {0.0f, 1.0f}) {
            for (float vy : {0.0f, 1.0f}) corners[k++] = view.ViewportToWorldPoint({vx, vy, d});
        }
    }
    Vector3 centre = Vector3::zero();
    for (const Vector3& c : corners) centre += c;
    centre /= 8.0f;
    float radius = 0.0f;
    for (const Vector3& c : corners) radius = Mathf::Max(radius, Vector3::Distance(c, centre));
    radius = Mathf::Ceil(radius * 4.0f) / 4.0f;

    Vector3 dir = sunDirection.normalized();
    if (dir.sqrMagnitude() == 0.0f) dir = Vector3::down();
    Vector3 up = Mathf::Abs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
    Quaternion rot = Quaternion::LookRotation(dir, up);
    Quaternion inv = Quaternion::Inverse(rot);
    // The box moves in steps of a twelfth of its radius in the light's frame (a whole number of
    // texels), and grows by the most the slice can stray from it between steps: the map stays
    // the same over several frames of a moving camera, so its still casters need no redrawing.
    const float coarse = radius / ShadowBoxSteps;
    radius += coarse * 0.9f;  // half a step (and a texel) along each of three axes
    float texel = 2.0f * radius / static_cast<float>(Mathf::Max(resolution, 16));
    float step = Mathf::Max(Mathf::Round(coarse / texel), 1.0f) * texel;
    Vector3 ls = inv * centre;
    ls.x = Mathf::Round(ls.x / step) * step;
    ls.y = Mathf::Round(ls.y / step) * step;
    ls.z = Mathf::Round(ls.z / step) * step;
    centre = rot * ls;

    Vector3 eye = centre - dir * (radius + ShadowCasterReach);
    CameraView light;
    light.position = eye;
    light.rotation = rot;
    Matrix4x4 proj =
        Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + ShadowCasterReach);
    return proj * light.worldToCameraMatrix();
}

CameraPass RenderPipeline::BuildPass(const RenderScene& scene, const CameraDraw& camera,
                                     RenderStats* counters) {
    CameraPass pass;
    pass.view = camera.view;
    pass.clearFlags = camera.clearFlags;
    pass.backgroundColor = camera.backgroundColor;
    pass.lighting = FrameLighting::FromSettings(scene.sun);
    Frustum frustum = camera.view.frustum();
    Vector3 eye = camera.view.position;

    // Stand-ins and the smallest things go by pixels of the picture actually drawn: a smaller
    // picture, scaled up, has no finer detail to show than its own pixels hold.
    ScreenScale screen = ScreenScale::Of(camera.view);
    const float pictureShare = Mathf::Clamp(QualitySettings::renderScale, 0.25f, 1.0f);
    const float smallest = Mathf::Max(QualitySettings::smallObjectPixels, 0.0f);
    const float lodScale =
        (QualitySettings::lodScale > 0.0f ? Mathf::Min(QualitySettings::lodScale, 1.0f) : 1.0f) *
        pictureShare;

    // The sun's shadow map: its box is worked out first, as only what stands in it can be shaded.
    const SunLight& sun = pass.lighting.sun;
    pass.shadows = QualitySettings::shadows && sun.enabled && sun.shadows && camera.renderShadows &&
                   sun.intensity > 0.0f && sun.shadowStrength > 0.0f;
    Frustum lightFrustum;
    if (pass.shadows) {
        pass.worldToShadow = ShadowMatrix(camera.view, sun.direction, QualitySettings::shadowDistance,
                                          QualitySettings::shadowResolution);
        lightFrustum = Frustum::FromMatrix(pass.worldToShadow);
    }

    std::vector<Visible> opaque, transparent;
    int culled = 0;
    for (const DrawItem& d : scene.meshes) {
        if (d.mesh == nullptr || d.material == nullptr || d.mesh->vertexCount() == 0) continue;
        if (!LayerVisible(camera.cullingMask, d.layer) || !frustum.Intersects(d.worldBounds)) {
            ++culled;
            continue;
        }
        float sqrDistance = d.worldBounds.SqrDistance(eye);
        float pixels = screen.Pixels(d.worldBounds, sqrDistance);
        if (pixels * pictureShare < smallest) {
            ++culled;
            continue;
        }
        // Outside the box the lookup finds the full sun, so it is skipped for the whole draw.
        const bool receives = d.receiveShadows && (!pass.shadows || lightFrustum.Intersects(d.worldBounds));
        Visible v{&d, sqrDistance, LodFor(d.mesh, d.submesh, pixels * lodScale), receives};
        (d.material->renderQueue >= RenderQueue::Transparent ? transparent : opaque).push_back(v);
    }
    // Opaque: grouped by key; transparent: by queue, then far to near.
    std::vector<size_t> order(opaque.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return BatchKey(opaque[a], a) < BatchKey(opaque[b], b); });
    std::vector<Visible> sortedOpaque;
    sortedOpaque.reserve(opaque.size());
    for (size_t i : order) sortedOpaque.push_back(opaque[i]);
    AppendBatched(sortedOpaque, pass.opaque);

    std::stable_sort(transparent.begin(), transparent.end(), [](const Visible& a, const Visible& b) {
        if (a.item->material->renderQueue != b.item->material->renderQueue)
            return a.item->material->renderQueue < b.item->material->renderQueue;
        return a.distance > b.distance;
    });
    AppendBatched(transparent, pass.transparent);

    // Shadow casters: opaque meshes inside the sun's box, grouped by mesh only.
    if (pass.shadows) {
        // Casters take the stand-in the camera sees (a shadow needs no more detail than its caster).
        std::vector<std::pair<const Mesh*, const DrawItem*>> casters;
        for (const DrawItem& d : scene.meshes) {
            if (d.mesh == nullptr || d.material == nullptr || !d.castShadows || d.material->isTransparent())
                continue;
            if (d.mesh->vertexCount() == 0 || !LayerVisible(camera.cullingMask, d.layer)) continue;
            if (!lightFrustum.Intersects(d.worldBounds)) continue;
            casters.emplace_back(
                LodFor(d.mesh, d.submesh,
                       screen.Pixels(d.worldBounds, d.worldBounds.SqrDistance(eye)) * lodScale),
                &d);
        }
        auto twoSided = [](const DrawItem& d) { return d.material->cullMode != CullMode::Back; };
        std::stable_sort(casters.begin(), casters.end(), [&](const auto& a, const auto& b) {
            return std::make_tuple(a.first->id(), a.second->submesh, twoSided(*a.second)) <
                   std::make_tuple(b.first->id(), b.second->submesh, twoSided(*b.second));
        });
        for (const auto& [mesh, d] : casters) {
            if (pass.shadowCasters.empty() || pass.shadowCasters.back().mesh != mesh ||
                pass.shadowCasters.back().submesh != d->submesh ||
                pass.shadowCasters.back().twoSided != twoSided(*d)) {
                pass.shadowCasters.push_back({mesh, d->submesh, nullptr, false, {}, twoSided(*d)});
            }
            pass.shadowCasters.back().instances.push_back(ToInstance(*d));
        }
    }

    for (const ProceduralDraw& p : scene.procedural) {
        if (p.mesh == nullptr || p.material == nullptr || p.arguments == nullptr) continue;
        if (!LayerVisible(camera.cullingMask, p.layer) || !frustum.Intersects(p.worldBounds)) continue;
        pass.procedural.push_back(&p);
    }

    // Particles and ribbons: culled like meshes, far to near.
    std::vector<std::pair<float, const ParticleDraw*>> particles;
    for (const ParticleDraw& p : scene.particles) {
        if (p.material == nullptr || p.instances.empty()) continue;
        if (!LayerVisible(camera.cullingMask, p.layer) || !frustum.Intersects(p.worldBounds)) continue;
        particles.emplace_back(p.worldBounds.SqrDistance(eye), &p);
    }
    std::stable_sort(particles.begin(), particles.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& p : particles) pass.particles.push_back(p.second);

    std::vector<std::pair<float, const RibbonDraw*>> ribbons;
    for (const RibbonDraw& r : scene.ribbons) {
        if (r.material == nullptr || r.points.size() < 2) continue;
        if (!LayerVisible(camera.cullingMask, r.layer) || !frustum.Intersects(r.worldBounds)) continue;
        ribbons.emplace_back(r.worldBounds.SqrDistance(eye), &r);
    }
    std::stable_sort(ribbons.begin(), ribbons.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [distance, r] : ribbons) {
        auto first = static_cast<uint32_t>(pass.ribbonVertices.size());
        BuildRibbon(r->points, eye, pass.ribbonVertices);
        auto count = static_cast<uint32_t>(pass.ribbonVertices.size()) - first;
        if (count == 0) continue;
        if (!pass.ribbons.empty() && pass.ribbons.back().material == r->material) {
            pass.ribbons.back().vertexCount += count;
        } else {
            pass.ribbons.push_back({r->material, first, count});
        }
    }

    if (counters != nullptr) {
        counters->visibleMeshes += static_cast<int>(opaque.size() + transparent.size());
        counters->culledMeshes += culled;
    }
    return pass;
}

void RenderPipeline::Render(const RenderScene& scene, std::vector<CameraDraw> cameras,
                            const FrameTarget& target) {
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const CameraDraw& a, const CameraDraw& b) { return a.depth < b.depth; });
    RenderStats culling;
    _backend->BeginFrame(target);
    for (const CameraDraw& camera : cameras) {
        CameraPass pass = BuildPass(scene, camera, &culling);
        _backend->DrawCamera(pass);
    }
    _backend->DrawOverlay(scene.overlay);
    _backend->EndFrame();
    _stats = _backend->stats();
    _stats.visibleMeshes = culling.visibleMeshes;
    _stats.culledMeshes = culling.culledMeshes;
}

}  // namespace Engine
