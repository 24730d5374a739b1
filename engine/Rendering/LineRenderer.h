#pragma once
// LineRenderer: a camera-facing ribbon through a list of points (ropes, aim lines), in world
// space or in its object's local space. Width and colour run along the line from 0 to 1.

#include <span>
#include <vector>

#include "engine/Rendering/Renderer.h"
#include "engine/Rendering/Ribbon.h"

namespace Engine {

class LineRenderer : public Clonable<LineRenderer, Renderer> {
public:
    /// Points are world positions; false: local to the object.
    bool useWorldSpace = true;
    /// Joins the last point back to the first.
    bool loop = false;
    AnimationCurve widthCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float widthMultiplier = 0.1f;
    Gradient colorGradient;

    int positionCount() const { return static_cast<int>(_positions.size()); }
    /// Grows with copies of the last point (or the origin), or drops points from the end.
    void SetPositionCount(int count);
    /// Out-of-range indices are ignored.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
    /// Copies into the points kept (no allocation while the count does not grow: per-frame use).
    void AssignPositions(std::span<const Vector3> positions) {
        _positions.assign(positions.begin(), positions.end());
    }
    const std::vector<Vector3>& positions() const { return _positions; }
    /// Full width at the first and the last point.
    void SetWidths(float start, float end);
    void SetColors(Color start, Color end) { colorGradient = Gradient::Between(start, end); }

    Bounds bounds() const override;

protected:
    void Submit(RenderScene& scene) override;

private:
    std::vector<Vector3> WorldPositions() const;

    std::vector<Vector3> _positions;
};

}  // namespace Engine
