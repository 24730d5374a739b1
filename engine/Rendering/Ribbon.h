#pragma once
// Camera-facing strips through a list of points: what trails and lines are drawn as. A ribbon is
// built per camera, since its sides turn to face the viewer.

#include <vector>

#include "engine/Math/AnimationCurve.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "engine/Rendering/Gradient.h"

namespace Engine {

struct RibbonPoint {
    /// World space.
    Vector3 position;
    /// Full width in metres.
    float width = 0.1f;
    Color color = Color::white();
};

struct RibbonVertex {
    Vector3 position;
    Color color;
    /// u along the ribbon (0 at the first point, 1 at the last), v across (0 or 1).
    Vector2 uv;
};

/// Appends two triangles per segment of points to vertices (three vertices each, clockwise from
/// the viewer at viewPosition). Fewer than two points add nothing.
void BuildRibbon(const std::vector<RibbonPoint>& points, Vector3 viewPosition,
                 std::vector<RibbonVertex>& vertices);

/// A trail's memory: points dropped as the emitter moves, each forgotten after `time` seconds.
/// Width and colour run from the head (0, newest) to the tail (1, oldest).
class TrailPath {
public:
    /// Seconds a point lives.
    float time = 1.0f;
    /// Metres the emitter must move before a new point is laid.
    float minVertexDistance = 0.1f;
    AnimationCurve widthCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    float widthMultiplier = 0.5f;
    Gradient colorGradient = Gradient::Between(Color::white(), Color::white().WithAlpha(0.0f));
    /// While false no new points are laid; old ones still fade out.
    bool emitting = true;

    /// Records the emitter at position at time now (seconds of game time).
    void Update(Vector3 position, float now);
    void Clear() { _points.clear(); }
    int positionCount() const { return static_cast<int>(_points.size()); }
    Vector3 GetPosition(int i) const { return _points[static_cast<size_t>(i)].position; }

    /// The points with widths and colours by age at time now, head first.
    void BuildPoints(float now, std::vector<RibbonPoint>& out) const;

private:
    struct Sample {
        Vector3 position;
        float time = 0.0f;
    };
    /// Oldest first; the last one follows the emitter between laid points.
    std::vector<Sample> _points;
};

/// The points of a polyline with width and colour along its length (0 at the first position).
void BuildLinePoints(const std::vector<Vector3>& positions, const AnimationCurve& widthCurve,
                     float widthMultiplier, const Gradient& colors, bool loop, std::vector<RibbonPoint>& out);

}  // namespace Engine
