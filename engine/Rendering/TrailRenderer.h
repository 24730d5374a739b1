#pragma once
// TrailRenderer: a fading ribbon behind its moving object. Each drawn frame it records where the
// object is (on game time) and forgets points older than `time`; width and colour run from the
// head (0) to the tail (1). Drawn unlit from both sides, alpha-blended unless its material says
// otherwise.

#include "engine/Rendering/Renderer.h"
#include "engine/Rendering/Ribbon.h"

namespace Engine {

class TrailRenderer : public Clonable<TrailRenderer, Renderer> {
public:
    TrailRenderer() = default;
    /// A clone takes the settings and starts without points.
    TrailRenderer(const TrailRenderer& other);

    /// Seconds a point lives.
    float time = 1.0f;
    /// Metres the object moves before a new point is laid.
    float minVertexDistance = 0.1f;
    AnimationCurve widthCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    float widthMultiplier = 0.5f;
    Gradient colorGradient = Gradient::Between(Color::white(), Color::white().WithAlpha(0.0f));
    /// While false no new points are laid; the old ones still fade out.
    bool emitting = true;

    /// Full width at the head and at the tail (a straight taper).
    void SetWidths(float start, float end);
    void SetColors(Color start, Color end) { colorGradient = Gradient::Between(start, end); }
    /// Forgets every point (after a teleport).
    void Clear() { _path.Clear(); }
    int positionCount() const { return _path.positionCount(); }
    Vector3 GetPosition(int index) const { return _path.GetPosition(index); }

    Bounds bounds() const override;
    /// The material of trails without one: white, unlit, alpha-blended.
    static const std::shared_ptr<Material>& defaultMaterial();

protected:
    void Submit(RenderScene& scene) override;

private:
    TrailPath _path;
    std::vector<RibbonPoint> _points;
};

}  // namespace Engine
