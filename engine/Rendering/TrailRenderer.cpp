/*
 * Draws a trail by feeding the object's position and the trail's settings into a TrailPath on
 * every Submit, then handing the points it builds to the scene as a ribbon. The public fields
 * overwrite the path's own settings each time. The bounds use the same path, so they reflect the
 * points recorded up to the last Submit.
 */
#include "engine/Rendering/TrailRenderer.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"

namespace Engine {

const std::shared_ptr<Material>& TrailRenderer::defaultMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = Material::Create(Color::white(), ShadingModel::Unlit, "Default-Line");
        m->SetRenderingMode(RenderingMode::Transparent);
        return m;
    }();
    return material;
}

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Clonable<TrailRenderer, Renderer>(other),
      time(other.time),
      minVertexDistance(other.minVertexDistance),
      widthCurve(other.widthCurve),
      widthMultiplier(other.widthMultiplier),
      colorGradient(other.colorGradient),
      emitting(other.emitting) {}

// Resets the multiplier to 1 so that the curve's values are the widths themselves.
void TrailRenderer::SetWidths(float start, float end) {
    widthCurve = AnimationCurve::Linear(0.0f, start, 1.0f, end);
    widthMultiplier = 1.0f;
}

Bounds TrailRenderer::bounds() const {
    Bounds b(transform()->position(), Vector3::zero());
    // The path gains points only in Submit, so the current position seeds the box separately.
    for (int i = 0; i < _path.positionCount(); ++i) b.Encapsulate(_path.GetPosition(i));
    b.Expand(widthMultiplier);
    return b;
}

void TrailRenderer::Submit(RenderScene& scene) {
    // Copied before Update and BuildPoints so that both work with this frame's settings.
    _path.time = time;
    _path.minVertexDistance = minVertexDistance;
    _path.widthCurve = widthCurve;
    _path.widthMultiplier = widthMultiplier;
    _path.colorGradient = colorGradient;
    _path.emitting = emitting;
    float now = Time::time();
    _path.Update(transform()->position(), now);
    _path.BuildPoints(now, _points);
    const std::shared_ptr<Material>& m = sharedMaterial() ? sharedMaterial() : defaultMaterial();
    scene.AddRibbon(*m, _points, layer());
}

}  // namespace Engine
