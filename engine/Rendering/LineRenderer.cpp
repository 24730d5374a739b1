/*
 * Holds a line's points and turns them into a ribbon for the scene. Both bounds and Submit go
 * through WorldPositions, so culling and drawing see the same points, whether these are stored in
 * world or local space.
 */
#include "engine/Rendering/LineRenderer.h"

#include "engine/Core/GameObject.h"
#include "engine/Rendering/TrailRenderer.h"

namespace Engine {

void LineRenderer::SetPositionCount(int count) {
    count = Mathf::Max(count, 0);
    // Taken as a copy before the resize, which may move the storage. It matters only when growing:
    // 2 points resized to 4 repeat the second one twice.
    Vector3 fill = _positions.empty() ? Vector3::zero() : _positions.back();
    _positions.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) _positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? _positions[static_cast<size_t>(index)] : Vector3::zero();
}

void LineRenderer::SetWidths(float start, float end) {
    // Called as the camera moves: a two-key curve over [0, 1] takes the new widths in place.
    if (widthCurve.length() == 2 && widthCurve[0].time == 0.0f && widthCurve[1].time == 1.0f) {
        // The keys are one time unit apart, so the tangent of a straight line is just the
        // difference: widths 0.2 to 0.5 give 0.3.
        const float slope = end - start;
        widthCurve.MoveKey(0, Keyframe(0.0f, start, slope, slope));
        widthCurve.MoveKey(1, Keyframe(1.0f, end, slope, slope));
    } else {
        widthCurve = AnimationCurve::Linear(0.0f, start, 1.0f, end);
    }
    // The curve now holds the full widths, so a multiplier left at its default 0.1 would shrink
    // them tenfold.
    widthMultiplier = 1.0f;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return _positions;
    std::vector<Vector3> world;
    world.reserve(_positions.size());
    // Transformed anew on each call, so the line follows its object while _positions stays local.
    for (const Vector3& p : _positions) world.push_back(transform()->TransformPoint(p));
    return world;
}

Bounds LineRenderer::bounds() const {
    std::vector<Vector3> world = WorldPositions();
    // Without points there is nothing to enclose, so a zero-size box at the object stands in.
    if (world.empty()) return Bounds(transform()->position(), Vector3::zero());
    Bounds b(world.front(), Vector3::zero());
    for (const Vector3& p : world) b.Encapsulate(p);
    b.Expand(widthMultiplier);
    return b;
}

void LineRenderer::Submit(RenderScene& scene) {
    std::vector<RibbonPoint> points;
    BuildLinePoints(WorldPositions(), widthCurve, widthMultiplier, colorGradient, loop, points);
    // A line without its own material borrows the default one of trails.
    const std::shared_ptr<Material>& m =
        sharedMaterial() ? sharedMaterial() : TrailRenderer::defaultMaterial();
    scene.AddRibbon(*m, std::move(points), layer());
}

}  // namespace Engine
